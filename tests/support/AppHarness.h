// The app in one process without the host: a fake platform with a virtual clock, the application
// object, the main window and a window in memory. For tests, benchmarks and the random-use run
// that need thousands of touches and frames quickly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/controls/ErrorDialog.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/PlatformServices.h"

class TForm1;

// A window surface over a buffer in memory that keeps its pixels between frames.
class TMemorySurface final : public TWindowSurface {
public:
    void Resize(int width, int height);
    bool Lock(const TPixelRect& dirty, TPixelBuffer& out) override;
    void Post() override { ++FPosts; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const std::vector<uint32_t>& Pixels() const { return FPixels; }
    uint32_t Pixel(int x, int y) const { return FPixels[size_t(y) * size_t(FWidth) + size_t(x)]; }
    int Posts() const { return FPosts; }
    TPixelRect LastDirty() const { return FLastDirty; }

private:
    int FWidth = 0, FHeight = 0;
    std::vector<uint32_t> FPixels;
    int FPosts = 0;
    TPixelRect FLastDirty;
};

struct THarnessDevice {
    int WidthPixels = 1080, HeightPixels = 2400, Dpi = 420;
    bool Telephony = true, Watch = false;
    TScreenOrientation Orientation = TScreenOrientation::Portrait;
    // For a failing test's row: the device as its initializer reads.
    friend void PrintTo(const THarnessDevice& d, std::ostream* os) {
        *os << '{' << d.WidthPixels << ", " << d.HeightPixels << ", " << d.Dpi << ", "
            << (d.Telephony ? "true" : "false") << ", " << (d.Watch ? "true" : "false") << ", " << int(d.Orientation)
            << '}';
    }
};

class TAppHarness final : public TPlatformServices {
public:
    explicit TAppHarness(const THarnessDevice& device = {});
    ~TAppHarness() override;
    TAppHarness(const TAppHarness&) = delete;
    TAppHarness& operator=(const TAppHarness&) = delete;

    // TPlatformServices
    TDeviceInfo Device() const override { return FDevice; }
    int64_t Now() const override { return FNow; }
    void RequestFrame() override { FFrameRequested = true; }
    void PostDelayed(uint32_t delayMs, std::function<void()> call) override;

    TForm1& MainWindow() const;
    TFormWindow& Window() const { return *FWindow; }
    // The error message dialog over the window, as the platform puts it there.
    const TErrorDialog& Dialog() const;
    TMemorySurface& Surface() const { return *FSurface; }

    // Advances the clock, running due delayed calls and a frame every 1/60 s and at the end.
    void Wait(double milliseconds);
    // Told after each delayed call that Wait runs (a press held long enough acts in one).
    void SetDelayedCallObserver(std::function<void()> observer) { FDelayedCallObserver = std::move(observer); }
    // Runs a frame now when one was asked for.
    void Frame();
    bool FrameRequested() const { return FFrameRequested; }
    // Frames that ran while started with damage inside the window but posted nothing (none should).
    int UnpostedFrames() const { return FUnpostedFrames; }

    // Touches in window units; Tap is a press and, 50 ms later, a release.
    void Down(float x, float y, int pointer = 0);
    void Move(float x, float y, int pointer = 0);
    void Up(int pointer = 0);
    void Cancel();
    void Tap(float x, float y);
    // Where the finger `pointer` is down now; nothing when it is up.
    std::optional<TPointF> Finger(int pointer = 0) const;

    // Turns the device or resizes its window (units), as a configuration change does.
    void Rotate(TScreenOrientation orientation);
    void ResizeWindow(float width, float height);
    // Stop and Start as Android sends them when the app leaves and comes back.
    void Stop();
    void Start();

private:
    void ApplyDisplay();

    THarnessDevice FSpec;
    TDeviceInfo FDevice;
    int64_t FNow = 0;
    bool FFrameRequested = false;
    bool FStarted = true;
    int FUnpostedFrames = 0;
    std::multimap<int64_t, std::function<void()>> FDelayed;
    std::function<void()> FDelayedCallObserver;
    std::unique_ptr<TMemorySurface> FOwnedSurface;
    TMemorySurface* FSurface = nullptr;
    std::unique_ptr<TFormWindow> FWindow;
    std::map<int, TPointF> FFingers;
    float FWindowWidth = 0, FWindowHeight = 0;  // units, 0: the screen less the status bar
};
