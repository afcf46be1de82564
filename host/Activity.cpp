// The native activity's library and lifecycle, in Android's order.
#include "Activity.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ElfCheck.h"
#include "Output.h"

namespace {

TDevice& Device() { return TDevice::Instance(); }

}  // namespace

// Calls a callback the library set, with the activity first; a slot left empty is skipped.
#define CALL(slot, ...)                                                              \
    do {                                                                             \
        if (FCallbacks.slot) FCallbacks.slot(&FActivity __VA_OPT__(, ) __VA_ARGS__); \
    } while (0)

TActivity::TActivity(const std::string& libraryPath) {
    struct stat info {};
    // Checked ahead of the loader, so that a wrong path gets a plain reason and the option that
    // sets it.
    if (stat(libraryPath.c_str(), &info) != 0)
        throw THostError("no app library at " + libraryPath + " (" + std::strerror(errno) +
                         "); name one with --library PATH");
    if (std::string problem = ElfProblem(libraryPath); !problem.empty())
        throw THostError("cannot load the app library " + libraryPath + ": " + problem);
    // RTLD_NOW binds every function at load, so an unresolved one fails here with a message and
    // not in the middle of a run.
    FLibrary = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!FLibrary) throw THostError("cannot load the app library " + libraryPath + ": " + dlerror());
    FOnCreate = reinterpret_cast<ANativeActivity_createFunc*>(dlsym(FLibrary, "ANativeActivity_onCreate"));
    if (!FOnCreate) throw THostError("the app library " + libraryPath + " exports no ANativeActivity_onCreate");
}

void TActivity::Create(const std::string& dataPath) {
    // The activity keeps bare pointers to this text, so the member must hold it for as long as the
    // activity lives.
    FDataPath = dataPath;
    FActivity.callbacks = &FCallbacks;
    FActivity.sdkVersion = 33;
    FActivity.internalDataPath = FDataPath.c_str();
    FActivity.externalDataPath = FDataPath.c_str();
    FActivity.assetManager = Device().AssetManager();
    FState = TState::Created;
    // The library fills FCallbacks through FActivity.callbacks during this call. The null and 0
    // say that there is no saved state to restore.
    FOnCreate(&FActivity, nullptr, 0);
}

void TActivity::Start() {
    if (FState != TState::Created && FState != TState::Stopped) return;
    // Read before FState changes below. The window and the queue survive Stop, so a restart sends
    // only start, resume and focus.
    bool first = FState == TState::Created;
    CALL(onStart);
    CALL(onResume);
    FState = TState::Running;
    if (first) {
        ANativeWindow* window = Device().CreateWindow();
        CALL(onNativeWindowCreated, window);
        CALL(onInputQueueCreated, Device().CreateInputQueue());
        CALL(onNativeWindowRedrawNeeded, window);
    }
    CALL(onWindowFocusChanged, 1);
}

void TActivity::Stop() {
    if (FState != TState::Running) return;
    // Must come while the state is still Running, because Touch drops everything in any other
    // state.
    CancelTouch();
    CALL(onWindowFocusChanged, 0);
    CALL(onPause);
    CALL(onStop);
    FState = TState::Stopped;
}

void TActivity::Destroy() {
    if (FState == TState::Destroyed || FState == TState::Loaded) return;
    // Does nothing unless the activity is running, so a stopped or merely created one goes
    // straight to the teardown.
    Stop();
    if (ANativeWindow* window = Device().Window()) {
        // The app is told while the window still exists, so that it can let go of it. The queue
        // below follows the same order.
        CALL(onNativeWindowDestroyed, window);
        Device().DestroyWindow();
    }
    if (AInputQueue* queue = Device().InputQueue()) {
        CALL(onInputQueueDestroyed, queue);
        Device().DestroyInputQueue();
    }
    // Set before the callback, which may end the process and never return.
    FState = TState::Destroyed;
    CALL(onDestroy);
}

void TActivity::ChangeDisplay(const TDisplayState& display) {
    // A reference to the device's own state, so the comparison has to be done before SetDisplay.
    const TDisplayState& old = Device().Display();
    if (display.WidthPixels == old.WidthPixels && display.HeightPixels == old.HeightPixels &&
        display.Rotation == old.Rotation && display.Dpi == old.Dpi)
        return;
    // The device takes the new display in every state, even before Create; only the callbacks
    // depend on the state.
    Device().SetDisplay(display);
    bool resized = Device().ResizeWindow();
    if (FState == TState::Loaded || FState == TState::Destroyed) return;
    CALL(onConfigurationChanged);
    if (ANativeWindow* window = Device().Window(); window && resized) {
        CALL(onNativeWindowResized, window);
        CALL(onNativeWindowRedrawNeeded, window);
    }
}

std::string TActivity::Dump(const std::string& path) {
    if (!FCallbacks.onDump) return "cannot write " + path + ": the app library answers no dump (onDump is not set)";
    return WriteWhole(path, [&](int fd) -> std::string {
        // Cleared so that a value left by an earlier call is not reported as the reason.
        errno = 0;
        if (FCallbacks.onDump(&FActivity, "tree", fd) == 0) return "";
        // The app writes in this process and thread: errno still tells why its write failed.
        std::string why = "the app did not write its report whole";
        return errno ? why + " (" + std::strerror(errno) + ")" : why;
    });
}

// Keeps the app's pointer stream well formed: a move, lift or cancel without a finger down is
// dropped. A lift or cancel uses the last known position, whatever the caller passes: down at (10,
// 20), move to (30, 40) and up with (0, 0) arrives as up at (30, 40).
void TActivity::Touch(int32_t action, float xPixels, float yPixels) {
    if (FState != TState::Running) return;
    if (action == AMOTION_EVENT_ACTION_UP || action == AMOTION_EVENT_ACTION_CANCEL) {
        if (!FFingerDown) return;
        xPixels = FLastX;
        yPixels = FLastY;
    } else if (action == AMOTION_EVENT_ACTION_DOWN) {
        // A second press first cancels the one still held, so the app does not see two downs in a
        // row. The nested Touch clears FFingerDown.
        CancelTouch();
    } else if (!FFingerDown) {
        return;
    }
    FFingerDown = action == AMOTION_EVENT_ACTION_DOWN || action == AMOTION_EVENT_ACTION_MOVE;
    FLastX = xPixels;
    FLastY = yPixels;
    Device().PushMotion(action, xPixels, yPixels);
    Device().DeliverInput();
}

void TActivity::CancelTouch() {
    if (FFingerDown) Touch(AMOTION_EVENT_ACTION_CANCEL, FLastX, FLastY);
}
