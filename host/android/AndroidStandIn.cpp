// The C functions of the stand-in Android library, each answered from the one TDevice.
#include "AndroidStandIn.h"

#include <algorithm>
#include <cstring>

#include "Device.h"
#include "Objects.h"

namespace {

TDevice& Device() { return TDevice::Instance(); }

// Gives null for a missing event or one of another type, so the motion getters below can answer
// with a neutral value instead of reading fields that do not apply.
const AInputEvent* Motion(const AInputEvent* event) {
    return event && event->Type == AINPUT_EVENT_TYPE_MOTION ? event : nullptr;
}

}  // namespace

extern "C" {

// ---- Configuration and display

AConfiguration* AConfiguration_new(void) { return new AConfiguration; }

void AConfiguration_delete(AConfiguration* config) { delete config; }

// Copies the display's present state. A later SetDisplay does not reach this configuration until
// the function is called on it again.
void AConfiguration_fromAssetManager(AConfiguration* out, AAssetManager*) {
    if (!out) return;
    const TDisplayState& display = Device().Display();
    // A square display counts as portrait.
    out->Orientation =
        display.WidthPixels > display.HeightPixels ? ACONFIGURATION_ORIENTATION_LAND : ACONFIGURATION_ORIENTATION_PORT;
    out->Density = display.Dpi;
    out->UiModeType = display.UiModeType;
    // A dp is one pixel at 160 dpi, so 1080 pixels at 480 dpi give 1080 * 160 / 480 = 360. Dpi
    // must not be zero.
    out->ScreenWidthDp = display.WidthPixels * 160 / display.Dpi;
    out->ScreenHeightDp = display.HeightPixels * 160 / display.Dpi;
}

// This getter and the four after it answer 0 for a null configuration.
int32_t AConfiguration_getOrientation(AConfiguration* config) { return config ? config->Orientation : 0; }
int32_t AConfiguration_getDensity(AConfiguration* config) { return config ? config->Density : 0; }
int32_t AConfiguration_getUiModeType(AConfiguration* config) { return config ? config->UiModeType : 0; }
int32_t AConfiguration_getScreenWidthDp(AConfiguration* config) { return config ? config->ScreenWidthDp : 0; }
int32_t AConfiguration_getScreenHeightDp(AConfiguration* config) { return config ? config->ScreenHeightDp : 0; }

int ADisplay_getInfo(ADisplayInfo* out) {
    if (!out) return -1;
    const TDisplayState& display = Device().Display();
    out->widthPixels = display.WidthPixels;
    out->heightPixels = display.HeightPixels;
    out->densityDpi = display.Dpi;
    out->rotation = display.Rotation;
    out->statusBarPixels = Device().StatusBarPixels();
    return 0;
}

// Features other than these two are reported as absent. Being a watch follows from the UI mode, so
// it agrees with what AConfiguration_getUiModeType reports.
int ASystemFeature_has(const char* name) {
    if (!name) return 0;
    const TDisplayState& display = Device().Display();
    if (std::strcmp(name, "android.hardware.telephony") == 0) return display.Telephony;
    if (std::strcmp(name, "android.hardware.type.watch") == 0)
        return display.UiModeType == ACONFIGURATION_UI_MODE_TYPE_WATCH;
    return 0;
}

// ---- Window

int32_t ANativeWindow_getWidth(ANativeWindow* window) { return window && window->Alive ? window->Width : -1; }
int32_t ANativeWindow_getHeight(ANativeWindow* window) { return window && window->Alive ? window->Height : -1; }
int32_t ANativeWindow_getFormat(ANativeWindow* window) {
    return window && window->Alive ? WINDOW_FORMAT_BGRA_8888 : -1;
}

int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format) {
    // The surface has one buffer in one format at the window's size; asking for that (or for the
    // defaults, 0) succeeds, anything else is refused rather than scaled.
    if (!window || !window->Alive) return -1;
    // Zero means the default only when both sides are zero: 0 by 500 is refused in a window 1080
    // wide.
    bool defaultSize = width == 0 && height == 0;
    bool windowSize = width == window->Width && height == window->Height;
    if (!(defaultSize || windowSize) || !(format == 0 || format == WINDOW_FORMAT_BGRA_8888)) return -1;
    return 0;
}

// Hands out the window's own pixel memory, not a copy, and allows one lock at a time: a second
// call fails until ANativeWindow_unlockAndPost. ResizeWindow replaces that memory, so bits must
// not be used after a resize.
int32_t ANativeWindow_lock(ANativeWindow* window, ANativeWindow_Buffer* outBuffer, ARect* inOutDirtyBounds) {
    if (!window || !window->Alive || window->Locked || !outBuffer) return -1;
    window->Locked = true;
    outBuffer->width = window->Width;
    outBuffer->height = window->Height;
    // Counted in pixels, not bytes; rows follow each other without padding.
    outBuffer->stride = window->Width;
    outBuffer->format = WINDOW_FORMAT_BGRA_8888;
    outBuffer->bits = window->Pixels.data();
    std::fill(std::begin(outBuffer->reserved), std::end(outBuffer->reserved), 0u);
    // Without bounds from the caller the whole window counts as drawn.
    ARect drawn{0, 0, window->Width, window->Height};
    if (inOutDirtyBounds) {
        // The buffer keeps its content, so the caller need draw only what it asked for, within the window.
        ARect& r = *inOutDirtyBounds;
        // Left is clamped before right, and right against the new left, so the rectangle is never
        // inverted. In a window 1080 wide, -20 to 50 becomes 0 to 50, and 1200 to 1300 becomes the
        // empty 1080 to 1080.
        r.left = std::clamp(r.left, 0, window->Width);
        r.right = std::clamp(r.right, r.left, window->Width);
        r.top = std::clamp(r.top, 0, window->Height);
        r.bottom = std::clamp(r.bottom, r.top, window->Height);
        drawn = r;
    }
    // Collects what was drawn over several locks until TakeDirty empties it. Areas 0,0,10,10 and
    // 50,50,60,60 join to 0,0,60,60. An empty area is replaced rather than joined, since its zeros
    // would stretch the result to the window's corner.
    ARect& dirty = window->Dirty;
    if (dirty.right <= dirty.left || dirty.bottom <= dirty.top)
        dirty = drawn;
    else if (drawn.right > drawn.left && drawn.bottom > drawn.top)
        dirty = {std::min(dirty.left, drawn.left), std::min(dirty.top, drawn.top), std::max(dirty.right, drawn.right),
                 std::max(dirty.bottom, drawn.bottom)};
    return 0;
}

// Works on a destroyed window too, so a lock taken before the destruction can still be ended; such
// a frame is not counted as posted.
int32_t ANativeWindow_unlockAndPost(ANativeWindow* window) {
    if (!window || !window->Locked) return -1;
    window->Locked = false;
    if (window->Alive) Device().CountPost();
    return 0;
}

// A reference keeps the object, not the surface: after DestroyWindow the holder can still call in
// and gets -1, because Alive is false, instead of reaching freed memory.
void ANativeWindow_acquire(ANativeWindow* window) {
    if (window) ++window->Refs;
}

void ANativeWindow_release(ANativeWindow* window) {
    if (window && --window->Refs == 0) delete window;
}

// ---- Looper, input

ALooper* ALooper_forThread(void) {
    // Every thread gets this same looper. It is only a handle, as AInputQueue_attachLooper ignores
    // it.
    static ALooper looper;
    return &looper;
}

// Only stores the callback; TDevice::DeliverInput calls it while events wait. Attaching again
// replaces the earlier callback.
void AInputQueue_attachLooper(AInputQueue* queue, ALooper*, int ident, ALooper_callbackFunc callback, void* data) {
    if (!queue) return;
    queue->Callback = callback;
    queue->Data = data;
    queue->Ident = ident;
}

// Events already pending stay in the queue and are delivered if a callback is attached again.
void AInputQueue_detachLooper(AInputQueue* queue) {
    if (queue) queue->Callback = nullptr;
}

// The caller gets a bare pointer while the queue keeps ownership in Taken, so the event lives
// until AInputQueue_finishEvent or the end of the queue. DeliverInput sees from the shrinking
// Pending that the app is reading.
int32_t AInputQueue_getEvent(AInputQueue* queue, AInputEvent** outEvent) {
    if (!queue || !outEvent || queue->Pending.empty()) return -1;
    *outEvent = queue->Pending.front().get();
    // Moving the owner leaves the event at its address, so the pointer just handed out stays good
    // after the pop.
    queue->Taken.push_back(std::move(queue->Pending.front()));
    queue->Pending.pop_front();
    return 0;
}

// Zero tells the app that nothing consumed the event beforehand and that it should handle it
// itself.
int32_t AInputQueue_preDispatchEvent(AInputQueue*, AInputEvent*) { return 0; }

// Frees the event, so the app must not read it afterwards. An event not in Taken is ignored, and
// whether the app handled it makes no difference.
void AInputQueue_finishEvent(AInputQueue* queue, AInputEvent* event, int) {
    if (!queue) return;
    auto& taken = queue->Taken;
    taken.erase(std::remove_if(taken.begin(), taken.end(), [event](const auto& e) { return e.get() == event; }),
                taken.end());
}

int32_t AInputEvent_getType(const AInputEvent* event) { return event ? event->Type : 0; }

// Zero is also the code of a down action, so callers must check AInputEvent_getType first.
int32_t AMotionEvent_getAction(const AInputEvent* event) { return Motion(event) ? event->Action : 0; }
int64_t AMotionEvent_getEventTime(const AInputEvent* event) { return Motion(event) ? event->Time : 0; }
size_t AMotionEvent_getPointerCount(const AInputEvent* event) { return Motion(event) ? event->PointerCount : 0; }

// Takes a position from 0 to the pointer count minus one, not an id; beyond that it returns -1.
int32_t AMotionEvent_getPointerId(const AInputEvent* event, size_t pointerIndex) {
    return Motion(event) && pointerIndex < event->PointerCount ? event->PointerIds[pointerIndex] : -1;
}

// In pixels, as given to PushMotion. An index out of range reads as 0, which is also a real
// coordinate.
float AMotionEvent_getX(const AInputEvent* event, size_t pointerIndex) {
    return Motion(event) && pointerIndex < event->PointerCount ? event->X[pointerIndex] : 0.0f;
}

float AMotionEvent_getY(const AInputEvent* event, size_t pointerIndex) {
    return Motion(event) && pointerIndex < event->PointerCount ? event->Y[pointerIndex] : 0.0f;
}

// ---- Time

int64_t ASystemClock_uptimeNanos(void) { return Device().Now(); }

// One shared handle without state of its own; the callbacks wait in TDevice.
AChoreographer* AChoreographer_getInstance(void) {
    static AChoreographer choreographer;
    return &choreographer;
}

// Runs once, at the next RunFrame. An animation posts itself again from its callback, and that
// post waits for the frame after.
void AChoreographer_postFrameCallback64(AChoreographer*, AChoreographer_frameCallback64 callback, void* data) {
    Device().PostFrame(callback, data);
}

void AChoreographer_postFrameCallbackDelayed64(AChoreographer*, AChoreographer_frameCallback64 callback, void* data,
                                               uint32_t delayMillis) {
    // The delay counts from the device's clock, virtual or real: 16 ms makes it due 16,000,000 ns
    // from now. RunDelayed then passes the callback that due time, even when it runs later.
    Device().PostDelayed(callback, data, delayMillis);
}

}  // extern "C"
