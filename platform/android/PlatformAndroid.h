// TPlatformAndroid: the platform object on Android. Takes the glue's commands and input, keeps
// the device's description, drives frames and draws the main form into the native window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AndroidStandIn.h"
#include "platform/android/ApplicationGlue.h"
#include "platform/ui/PlatformServices.h"

class TForm;
class TFormWindow;

class TPlatformAndroid final : public TPlatformServices, public TAndroidCommandListener {
public:
    explicit TPlatformAndroid(TAndroidApplicationGlue* glue);
    ~TPlatformAndroid() override;

    // TPlatformServices
    TDeviceInfo Device() const override { return FDevice; }
    int64_t Now() const override { return ASystemClock_uptimeNanos(); }
    void RequestFrame() override;
    void PostDelayed(uint32_t delayMs, std::function<void()> call) override;

    // TAndroidCommandListener
    void HandleCommand(TAndroidCommand command) override;
    void HandleInput(AInputEvent* event) override;
    bool HandleDump(const char* what, int fd) override;

    bool Running() const { return FRunning; }

    // The platform modules' entries: create the platform object and bind it to the glue; unbind.
    static void Initialization();
    static void Finalization();
    static TPlatformAndroid* Current();

private:
    void ReadDevice();
    void AttachMainForm();
    void Frame(int64_t frameTime);
    static void FrameCallback(int64_t frameTimeNanos, void* data);

    TAndroidApplicationGlue* FGlue;  // back link; the glue outlives the binding
    TDeviceInfo FDevice;
    bool FRunning = false;
    bool FStarted = false;
    bool FFramePosted = false;
    std::unique_ptr<TFormWindow> FWindow;
};
