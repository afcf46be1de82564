// The host's side of the stand-in Android library: the device state that the C functions of
// AndroidStandIn.h answer from, and the controls the device host drives it with.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "AndroidStandIn.h"

// What the app sees of the physical display and the system.
struct TDisplayState {
    int32_t WidthPixels = 0;  // the whole screen as turned now, status bar included
    int32_t HeightPixels = 0;
    int32_t Dpi = 160;
    int32_t Rotation = ADISPLAY_ROTATION_0;
    int32_t UiModeType = ACONFIGURATION_UI_MODE_TYPE_NORMAL;
    bool Telephony = false;
};

// One device per process, like the one Android runs on. Not thread-safe: everything happens on
// the host's main thread, which is also the activity's.
class TDevice {
public:
    static TDevice& Instance();

    // ---- Display and configuration
    void SetDisplay(const TDisplayState& display);
    const TDisplayState& Display() const { return FDisplay; }
    static constexpr int StatusBarUnits = 24;
    int32_t StatusBarPixels() const;
    int32_t UnitsToPixels(double units) const;
    // The app's window: the screen less the status bar, in pixels.
    int32_t WindowWidthPixels() const { return FDisplay.WidthPixels; }
    int32_t WindowHeightPixels() const { return FDisplay.HeightPixels - StatusBarPixels(); }
    // The handle the host puts into ANativeActivity::assetManager.
    AAssetManager* AssetManager() const;

    // ---- Window: one surface whose pixels keep their content between frames
    ANativeWindow* CreateWindow();  // sized from the display
    bool ResizeWindow();            // to the display's size now; true when the size changed
    void DestroyWindow();
    ANativeWindow* Window() const { return FWindow; }
    // The pixels as last drawn (BGRA premultiplied, `Stride` pixels a row); null without a window.
    const uint32_t* Pixels() const;
    int32_t Stride() const;
    // Counts ANativeWindow_unlockAndPost calls, so a presenter knows when there is something new.
    uint64_t PostCount() const { return FPostCount; }
    // The bounds of what the app drew (as it told ANativeWindow_lock) since the last call; empty
    // when nothing. A presenter copies only that.
    ARect TakeDirty();

    // ---- Input: one queue; the app attaches a looper callback that the host calls while events wait
    AInputQueue* CreateInputQueue();
    void DestroyInputQueue();
    AInputQueue* InputQueue() const { return FQueue; }
    // Queues a one-pointer motion event at window pixels, stamped with `Now()`.
    void PushMotion(int32_t action, float xPixels, float yPixels);
    // Calls the attached callback until the queue is empty or the app stops taking events.
    void DeliverInput();

    // ---- Clock: virtual (headless, deterministic) or the real monotonic clock
    void UseVirtualClock(int64_t startNanos);
    void UseRealClock();
    bool VirtualClock() const { return FVirtual; }
    int64_t Now() const;
    void SetNow(int64_t nanos);  // virtual clock only; never goes back

    // ---- Choreographer
    bool FramePending() const { return !FFrameCallbacks.empty(); }
    std::optional<int64_t> NextDelayedDue() const;
    // Runs the frame callbacks posted before this call with `frameTimeNanos`; those they post wait
    // for the next frame.
    void RunFrame(int64_t frameTimeNanos);
    // Runs the delayed callbacks due at or before `nowNanos`, earliest first, each with its due time.
    void RunDelayed(int64_t nowNanos);

    // ---- Called by the C functions
    struct TCallback {
        AChoreographer_frameCallback64 Function;
        void* Data;
        int64_t Due;
        uint64_t Order;
    };
    void PostFrame(AChoreographer_frameCallback64 callback, void* data);
    void PostDelayed(AChoreographer_frameCallback64 callback, void* data, uint32_t delayMillis);
    void CountPost() { ++FPostCount; }

private:
    TDevice() = default;

    TDisplayState FDisplay{1080, 2400, 420, ADISPLAY_ROTATION_0, ACONFIGURATION_UI_MODE_TYPE_NORMAL, true};
    ANativeWindow* FWindow = nullptr;
    AInputQueue* FQueue = nullptr;
    uint64_t FPostCount = 0;
    bool FVirtual = false;
    int64_t FVirtualNow = 0;
    std::vector<TCallback> FFrameCallbacks;
    std::vector<TCallback> FDelayedCallbacks;
    uint64_t FOrder = 0;
};
