/*
 * Fills the activity's callback table with functions that find the glue again through the
 * activity's instance pointer and pass each event on to the listener. The window and queue
 * pointers are stored before the listener hears of their creation and cleared only after it hears
 * of their destruction, so it can use them during both commands. Input takes a second path: the
 * looper callback drains the queue and hands events over one by one. Calls into the listener run
 * inside Guarded, and commands that arrive while no listener is set are dropped.
 */
#include "platform/android/ApplicationGlue.h"

#include <exception>

#include "platform/rtl/System.h"

namespace {
TAndroidApplicationGlue* GGlue = nullptr;

// Nothing on the way back into Android catches an exception: it goes to the run-time's handler
// for unhandled exceptions, which reports it and ends the process.
template <class F>
void Guarded(F&& body) {
    try {
        body();
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
}
}  // namespace

TAndroidApplicationGlue* TAndroidApplicationGlue::Current() { return GGlue; }

// The destructor clears GGlue as well; with no glue, deleting null does nothing, so a repeated
// call is harmless.
void TAndroidApplicationGlue::DisposeCurrent() {
    delete GGlue;
    GGlue = nullptr;
}

TAndroidApplicationGlue* TAndroidApplicationGlue::From(ANativeActivity* activity) {
    return static_cast<TAndroidApplicationGlue*>(activity->instance);
}

TAndroidApplicationGlue::TAndroidApplicationGlue(ANativeActivity* activity) : FActivity(activity) {
    GGlue = this;
    activity->instance = this;
    ANativeActivityCallbacks* cb = activity->callbacks;
    // The slots are plain C function pointers, so these lambdas can capture nothing and must get
    // the glue from the activity they are given.
    cb->onStart = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::Start); };
    cb->onResume = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::Resume); };
    cb->onPause = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::Pause); };
    cb->onStop = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::Stop); };
    cb->onDestroy = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::Destroy); };
    cb->onConfigurationChanged = [](ANativeActivity* a) { From(a)->Command(TAndroidCommand::ConfigChanged); };
    cb->onWindowFocusChanged = [](ANativeActivity* a, int focus) {
        From(a)->Command(focus ? TAndroidCommand::GainedFocus : TAndroidCommand::LostFocus);
    };
    cb->onNativeWindowCreated = [](ANativeActivity* a, ANativeWindow* w) {
        From(a)->FWindow = w;
        From(a)->Command(TAndroidCommand::WindowCreated);
    };
    cb->onNativeWindowResized = [](ANativeActivity* a, ANativeWindow*) {
        From(a)->Command(TAndroidCommand::WindowResized);
    };
    cb->onNativeWindowRedrawNeeded = [](ANativeActivity* a, ANativeWindow*) {
        From(a)->Command(TAndroidCommand::WindowRedrawNeeded);
    };
    cb->onNativeWindowDestroyed = [](ANativeActivity* a, ANativeWindow*) {
        // The listener is told first, while Window() still returns the window it has to let go of.
        From(a)->Command(TAndroidCommand::WindowDestroyed);
        From(a)->FWindow = nullptr;
    };
    cb->onInputQueueCreated = [](ANativeActivity* a, AInputQueue* q) {
        TAndroidApplicationGlue* glue = From(a);
        glue->FInputQueue = q;
        // The glue travels as the callback's data pointer, which is how the static InputReady gets
        // back to the object.
        AInputQueue_attachLooper(q, ALooper_forThread(), 1, &TAndroidApplicationGlue::InputReady, glue);
        glue->Command(TAndroidCommand::InputQueueCreated);
    };
    cb->onInputQueueDestroyed = [](ANativeActivity* a, AInputQueue* q) {
        TAndroidApplicationGlue* glue = From(a);
        glue->Command(TAndroidCommand::InputQueueDestroyed);
        AInputQueue_detachLooper(q);
        glue->FInputQueue = nullptr;
    };
    cb->onDump = [](ANativeActivity* a, const char* what, int fd) {
        TAndroidApplicationGlue* glue = From(a);
        bool written = false;
        if (glue->FListener) Guarded([&] { written = glue->FListener->HandleDump(what, fd); });
        return written ? 0 : -1;
    };
}

TAndroidApplicationGlue::~TAndroidApplicationGlue() {
    ANativeActivityCallbacks* cb = FActivity->callbacks;
    // The activity outlives the glue: leave it with no callbacks into freed memory.
    *cb = ANativeActivityCallbacks{};
    FActivity->instance = nullptr;
    // The check leaves GGlue alone when another glue has registered itself since.
    if (GGlue == this) GGlue = nullptr;
}

void TAndroidApplicationGlue::Command(TAndroidCommand command) {
    if (FListener) Guarded([&] { FListener->HandleCommand(command); });
}

int TAndroidApplicationGlue::InputReady(int, int, void* data) {
    auto* glue = static_cast<TAndroidApplicationGlue*>(data);
    AInputEvent* event = nullptr;
    // One call empties the queue: getEvent returns a negative value when nothing is left.
    while (glue->FInputQueue && AInputQueue_getEvent(glue->FInputQueue, &event) >= 0) {
        // Nonzero means pre-dispatch has taken the event over, so it must be neither handled nor
        // finished here.
        if (AInputQueue_preDispatchEvent(glue->FInputQueue, event)) continue;
        bool handled = false;
        if (glue->FListener)
            Guarded([&] {
                glue->FListener->HandleInput(event);
                handled = true;
            });
        // Finished even without a listener, then with 0 for unhandled, so that the event does not
        // stay among those the queue has handed out.
        AInputQueue_finishEvent(glue->FInputQueue, event, handled ? 1 : 0);
    }
    return 1;  // keep receiving
}
