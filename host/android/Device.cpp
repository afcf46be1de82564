// The device state behind the stand-in Android library, and the host's controls over it.
#include "Device.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "Objects.h"

TDevice& TDevice::Instance() {
    // Never destroyed: the app may still call in while the process exits from inside a callback.
    static TDevice* device = new TDevice;
    return *device;
}

AAssetManager* TDevice::AssetManager() const {
    static AAssetManager assets;
    return &assets;
}

void TDevice::SetDisplay(const TDisplayState& display) { FDisplay = display; }

int32_t TDevice::UnitsToPixels(double units) const {
    return static_cast<int32_t>(std::lround(units * FDisplay.Dpi / 160.0));
}

int32_t TDevice::StatusBarPixels() const { return UnitsToPixels(StatusBarUnits); }

// ---- Window

ANativeWindow* TDevice::CreateWindow() {
    DestroyWindow();
    FWindow = new ANativeWindow;
    ResizeWindow();
    return FWindow;
}

bool TDevice::ResizeWindow() {
    if (!FWindow) return false;
    int32_t width = WindowWidthPixels(), height = std::max(WindowHeightPixels(), 1);
    if (width == FWindow->Width && height == FWindow->Height) return false;
    // A new surface size brings a new, cleared buffer; the app is asked to redraw it whole.
    FWindow->Width = width;
    FWindow->Height = height;
    FWindow->Pixels = TPixelMemory(static_cast<size_t>(width) * height);
    FWindow->Dirty = {0, 0, width, height};
    return true;
}

void TDevice::DestroyWindow() {
    if (!FWindow) return;
    FWindow->Alive = false;
    ANativeWindow_release(FWindow);
    FWindow = nullptr;
}

const uint32_t* TDevice::Pixels() const { return FWindow ? FWindow->Pixels.data() : nullptr; }

ARect TDevice::TakeDirty() {
    if (!FWindow) return {0, 0, 0, 0};
    ARect dirty = FWindow->Dirty;
    FWindow->Dirty = {0, 0, 0, 0};
    return dirty;
}

int32_t TDevice::Stride() const { return FWindow ? FWindow->Width : 0; }

// ---- Input

AInputQueue* TDevice::CreateInputQueue() {
    DestroyInputQueue();
    FQueue = new AInputQueue;
    return FQueue;
}

void TDevice::DestroyInputQueue() {
    delete FQueue;
    FQueue = nullptr;
}

void TDevice::PushMotion(int32_t action, float xPixels, float yPixels) {
    if (!FQueue) return;
    auto event = std::make_unique<AInputEvent>();
    event->Action = action;
    event->Time = Now();
    event->X[0] = xPixels;
    event->Y[0] = yPixels;
    FQueue->Pending.push_back(std::move(event));
}

void TDevice::DeliverInput() {
    // Like a looper: call while events wait, stop when a call takes none (the app is not reading)
    // or returns 0 (the app unregisters).
    while (FQueue && FQueue->Callback && !FQueue->Pending.empty()) {
        size_t before = FQueue->Pending.size();
        int keep = FQueue->Callback(-1, ALOOPER_EVENT_INPUT, FQueue->Data);
        if (!FQueue) break;
        if (!keep) FQueue->Callback = nullptr;
        if (FQueue->Pending.size() >= before) break;
    }
}

// ---- Clock

void TDevice::UseVirtualClock(int64_t startNanos) {
    FVirtual = true;
    FVirtualNow = startNanos;
}

void TDevice::UseRealClock() { FVirtual = false; }

int64_t TDevice::Now() const {
    if (FVirtual) return FVirtualNow;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void TDevice::SetNow(int64_t nanos) {
    if (FVirtual) FVirtualNow = std::max(FVirtualNow, nanos);
}

// ---- Choreographer

void TDevice::PostFrame(AChoreographer_frameCallback64 callback, void* data) {
    if (callback) FFrameCallbacks.push_back({callback, data, 0, FOrder++});
}

void TDevice::PostDelayed(AChoreographer_frameCallback64 callback, void* data, uint32_t delayMillis) {
    if (!callback) return;
    // No delay means the next frame, as on Android; it also keeps a callback that reposts itself
    // from running again and again at one instant.
    if (delayMillis == 0) return PostFrame(callback, data);
    FDelayedCallbacks.push_back({callback, data, Now() + int64_t{delayMillis} * 1'000'000, FOrder++});
}

std::optional<int64_t> TDevice::NextDelayedDue() const {
    if (FDelayedCallbacks.empty()) return std::nullopt;
    return std::min_element(FDelayedCallbacks.begin(), FDelayedCallbacks.end(),
                            [](const TCallback& a, const TCallback& b) { return a.Due < b.Due; })
        ->Due;
}

void TDevice::RunFrame(int64_t frameTimeNanos) {
    std::vector<TCallback> callbacks;
    callbacks.swap(FFrameCallbacks);
    for (const TCallback& callback : callbacks) callback.Function(frameTimeNanos, callback.Data);
}

void TDevice::RunDelayed(int64_t nowNanos) {
    // One at a time, earliest (then first posted) first, since each may post more.
    for (;;) {
        auto next = std::min_element(
            FDelayedCallbacks.begin(), FDelayedCallbacks.end(),
            [](const TCallback& a, const TCallback& b) { return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order; });
        if (next == FDelayedCallbacks.end() || next->Due > nowNanos) return;
        TCallback callback = *next;
        FDelayedCallbacks.erase(next);
        callback.Function(callback.Due, callback.Data);
    }
}
