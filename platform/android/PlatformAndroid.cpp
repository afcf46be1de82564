/*
 * Ties the Android glue to the user interface. Glue commands create the forms and attach the main
 * form to the native window, motion events become touches in scaled units, and requested frames
 * advance animations before painting. One object, reached through GPlatform, is both the glue's
 * listener and the platform services. Painting needs an attached window and a Start not yet
 * followed by a Stop.
 */
#include "platform/android/PlatformAndroid.h"

#include <unistd.h>

#include <cmath>

#include "platform/android/Dump.h"
#include "platform/controls/ErrorDialog.h"
#include "platform/rtl/System.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

namespace {
// Set by Initialization and cleared by Finalization; choreographer callbacks test it because they
// can fire after the object is deleted.
TPlatformAndroid* GPlatform = nullptr;

// Draws into the native window: lock with the damaged area, hand out the pixels, post.
class TNativeWindowSurface final : public TWindowSurface {
public:
    explicit TNativeWindowSurface(ANativeWindow* window) : FWindow(window) {}
    bool Lock(const TPixelRect& dirty, TPixelBuffer& out) override {
        ARect rect{dirty.Left, dirty.Top, dirty.Right, dirty.Bottom};
        ANativeWindow_Buffer buffer{};
        if (ANativeWindow_lock(FWindow, &buffer, &rect) != 0) return false;
        // The buffer's stride counts pixels, and each takes 4 bytes in the BGRA_8888 format that
        // AttachMainForm sets: a stride of 1088 gives rows of 4352 bytes.
        out = TPixelBuffer{static_cast<unsigned char*>(buffer.bits), buffer.width, buffer.height, buffer.stride * 4};
        return true;
    }
    void Post() override { ANativeWindow_unlockAndPost(FWindow); }

private:
    ANativeWindow* FWindow;
};

TScreenOrientation OrientationOf(int rotation) {
    switch (rotation) {
        case ADISPLAY_ROTATION_90: return TScreenOrientation::Landscape;
        case ADISPLAY_ROTATION_180: return TScreenOrientation::InvertedPortrait;
        case ADISPLAY_ROTATION_270: return TScreenOrientation::InvertedLandscape;
        // Rotation 0 and values not listed above count as portrait.
        default: return TScreenOrientation::Portrait;
    }
}
}  // namespace

TPlatformAndroid* TPlatformAndroid::Current() { return GPlatform; }

void TPlatformAndroid::Initialization() {
    TAndroidApplicationGlue* glue = TAndroidApplicationGlue::Current();
    GPlatform = new TPlatformAndroid(glue);
}

void TPlatformAndroid::Finalization() {
    delete GPlatform;
    GPlatform = nullptr;
}

TPlatformAndroid::TPlatformAndroid(TAndroidApplicationGlue* glue) : FGlue(glue) {
    if (FGlue) FGlue->SetListener(this);
    SetPlatformServices(this);
    ReadDevice();
}

TPlatformAndroid::~TPlatformAndroid() {
    // The glue may have been disposed already, so the pointer is compared with the current glue
    // before it is used.
    if (FGlue && TAndroidApplicationGlue::Current() == FGlue) FGlue->SetListener(nullptr);
    if (PlatformServices() == this) SetPlatformServices(nullptr);
}

void TPlatformAndroid::ReadDevice() {
    ADisplayInfo display{};
    // A failed reading or a density of zero leaves the last FDevice in place and keeps zero out of
    // the divisions below.
    if (ADisplay_getInfo(&display) != 0 || display.densityDpi <= 0) return;
    AConfiguration* config = AConfiguration_new();
    if (FGlue) AConfiguration_fromAssetManager(config, FGlue->Activity()->assetManager);
    const int32_t uiMode = AConfiguration_getUiModeType(config);
    AConfiguration_delete(config);

    TDeviceInfo d;
    // Android's baseline is 160 dpi: at 420 dpi the scale is 2.625, so 1080 pixels become about
    // 411.4 units.
    d.Scale = float(display.densityDpi) / 160.0f;
    d.ScreenSize = {float(display.widthPixels) / d.Scale, float(display.heightPixels) / d.Scale};
    d.StatusBarHeight = float(display.statusBarPixels) / d.Scale;
    d.Orientation = OrientationOf(display.rotation);
    // The class is settled once per run, from the device's natural (unturned) size.
    static bool settled = false;
    static TDeviceClass deviceClass;
    static bool large;
    // Failed readings return before this point, so the first successful one settles the class;
    // later ones renew only scale, sizes and orientation.
    if (!settled) {
        settled = true;
        deviceClass = ClassifyDevice(display.widthPixels, display.heightPixels, display.densityDpi,
                                     ASystemFeature_has("android.hardware.telephony") != 0,
                                     uiMode == ACONFIGURATION_UI_MODE_TYPE_WATCH,
                                     uiMode == ACONFIGURATION_UI_MODE_TYPE_VR_HEADSET);
        large = IsLargeScreen(d.ScreenSize);
    }
    d.Class = deviceClass;
    d.Large = large;
    FDevice = d;
}

void TPlatformAndroid::RequestFrame() {
    // At most one frame callback is pending; further requests before it runs are merged into it.
    if (FFramePosted) return;
    FFramePosted = true;
    AChoreographer_postFrameCallback64(AChoreographer_getInstance(), &TPlatformAndroid::FrameCallback, this);
}

namespace {
struct TDelayedCall {
    std::function<void()> Call;
};
}  // namespace

void TPlatformAndroid::PostDelayed(uint32_t delayMs, std::function<void()> call) {
    // The callback takes a plain pointer, so ownership passes through it and returns to a
    // unique_ptr there, which frees the call even when it is dropped.
    auto* delayed = new TDelayedCall{std::move(call)};
    AChoreographer_postFrameCallbackDelayed64(
        AChoreographer_getInstance(),
        [](int64_t, void* data) {
            std::unique_ptr<TDelayedCall> d(static_cast<TDelayedCall*>(data));
            // A call whose platform is gone (the program halted meanwhile) is dropped.
            if (GPlatform) d->Call();
        },
        delayed, delayMs);
}

void TPlatformAndroid::FrameCallback(int64_t frameTimeNanos, void* data) {
    if (GPlatform != data) return;  // posted by a platform object that no longer exists
    // Cleared before the frame runs, so that an animation or paint step can request the next
    // frame.
    GPlatform->FFramePosted = false;
    // Exceptions are caught here because they must not unwind into the choreographer that made the
    // call.
    try {
        GPlatform->Frame(frameTimeNanos);
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
}

void TPlatformAndroid::Frame(int64_t frameTime) {
    // Animations move first, so the paint below shows their values for this frame time.
    TAnimator::Tick(frameTime);
    if (FWindow && FStarted) FWindow->Paint();
}

// Needs both a native window and a main form, which can arrive in either order; each command that
// may supply or change one calls this again. While either is missing, the form window is dropped.
void TPlatformAndroid::AttachMainForm() {
    ANativeWindow* native = FGlue ? FGlue->Window() : nullptr;
    TForm* form = Application ? Application->MainForm() : nullptr;
    if (!native || !form) {
        FWindow.reset();
        return;
    }
    // Zero width and height keep the window's own size, so only the pixel format is set.
    ANativeWindow_setBuffersGeometry(native, 0, 0, WINDOW_FORMAT_BGRA_8888);
    if (!FWindow || FWindow->Form() != form) {
        FWindow = std::make_unique<TFormWindow>(form, std::make_unique<TNativeWindowSurface>(native));
        FWindow->SetOverlay(std::make_unique<TErrorDialog>(*FWindow));
    } else {
        // For the same form only the surface is replaced, which keeps the form window and its
        // error dialog.
        FWindow->SetSurface(std::make_unique<TNativeWindowSurface>(native));
    }
    FWindow->SetSize(ANativeWindow_getWidth(native), ANativeWindow_getHeight(native), FDevice.Scale);
    RequestFrame();
}

void TPlatformAndroid::HandleCommand(TAndroidCommand command) {
    switch (command) {
        case TAndroidCommand::Start:
            FRunning = true;
            FStarted = true;
            Application->CreateRegisteredForms();
            AttachMainForm();
            break;
        case TAndroidCommand::Stop:
            // The form window stays attached, but Frame stops painting it until the next Start.
            FStarted = false;
            if (FWindow) FWindow->CancelTouches();
            break;
        case TAndroidCommand::WindowCreated:
        case TAndroidCommand::WindowResized: AttachMainForm(); break;
        case TAndroidCommand::ConfigChanged:
            // The device is read first because AttachMainForm passes its scale on, and the screen
            // change is announced once both are up to date.
            ReadDevice();
            AttachMainForm();
            NotifyScreenChanged();
            break;
        case TAndroidCommand::WindowRedrawNeeded:
            if (FWindow) FWindow->InvalidateAll();
            RequestFrame();
            break;
        case TAndroidCommand::WindowDestroyed: FWindow.reset(); break;
        case TAndroidCommand::Destroy: {
            // The application is told while window and glue still exist. FGlue is then cleared so
            // that the destructor leaves the disposed glue alone.
            Application->WillTerminate();
            FWindow.reset();
            TAndroidApplicationGlue::DisposeCurrent();
            FGlue = nullptr;
            Halt(0);
        }
        default: break;
    }
}

void TPlatformAndroid::HandleInput(AInputEvent* event) {
    if (!FWindow || AInputEvent_getType(event) != AINPUT_EVENT_TYPE_MOTION) return;
    const int32_t action = AMotionEvent_getAction(event);
    const int32_t kind = action & AMOTION_EVENT_ACTION_MASK;
    // The action packs the event kind in its low byte and the pointer's index in the next: 0x0105
    // is a POINTER_DOWN for index 1.
    const size_t index =
        size_t((action & AMOTION_EVENT_ACTION_POINTER_INDEX_MASK) >> AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT);
    const float s = FDevice.Scale;
    auto point = [&](size_t i) { return TPointF{AMotionEvent_getX(event, i) / s, AMotionEvent_getY(event, i) / s}; };
    const int64_t time = AMotionEvent_getEventTime(event);
    switch (kind) {
        case AMOTION_EVENT_ACTION_DOWN:
        case AMOTION_EVENT_ACTION_POINTER_DOWN:
            FWindow->TouchDown(AMotionEvent_getPointerId(event, index), point(index), time);
            break;
        case AMOTION_EVENT_ACTION_MOVE:
            // A move event carries all pointers and names none as the cause, so each is forwarded
            // under its own id, which stays stable while its index may shift.
            for (size_t i = 0; i < AMotionEvent_getPointerCount(event); ++i)
                FWindow->TouchMove(AMotionEvent_getPointerId(event, i), point(i), time);
            break;
        case AMOTION_EVENT_ACTION_UP:
        case AMOTION_EVENT_ACTION_POINTER_UP:
            FWindow->TouchUp(AMotionEvent_getPointerId(event, index), point(index), time);
            break;
        case AMOTION_EVENT_ACTION_CANCEL: FWindow->CancelTouches(); break;
        default: break;
    }
    if (FWindow->NeedsPaint()) RequestFrame();
}

bool TPlatformAndroid::HandleDump(const char* what, int fd) {
    // A null request means "tree", and the window passed on is null while none is attached.
    return WriteDump(fd, DumpJson(FDevice, FWindow.get(), what ? what : "tree"));
}
