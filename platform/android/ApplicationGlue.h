// TAndroidApplicationGlue: the link between Android's native activity and the platform. It takes
// the activity's callbacks and hands them, as commands, to whatever platform object listens.
#pragma once

#include "AndroidStandIn.h"

enum class TAndroidCommand {
    Start,
    Resume,
    Pause,
    Stop,
    Destroy,
    ConfigChanged,
    WindowCreated,
    WindowResized,
    WindowRedrawNeeded,
    WindowDestroyed,
    InputQueueCreated,
    InputQueueDestroyed,
    GainedFocus,
    LostFocus,
};

class TAndroidCommandListener {
public:
    virtual ~TAndroidCommandListener() = default;
    virtual void HandleCommand(TAndroidCommand command) = 0;
    virtual void HandleInput(AInputEvent* event) = 0;  // returns after the event is handled
    // True when the whole report was written; false, with errno set, when a write failed.
    virtual bool HandleDump(const char* what, int fd) = 0;
};

class TAndroidApplicationGlue {
public:
    explicit TAndroidApplicationGlue(ANativeActivity* activity);
    ~TAndroidApplicationGlue();
    TAndroidApplicationGlue(const TAndroidApplicationGlue&) = delete;
    TAndroidApplicationGlue& operator=(const TAndroidApplicationGlue&) = delete;

    // The one glue of the process (created by ANativeActivity_onCreate), or nullptr.
    static TAndroidApplicationGlue* Current();
    static void DisposeCurrent();

    ANativeActivity* Activity() const { return FActivity; }
    ANativeWindow* Window() const { return FWindow; }
    AInputQueue* InputQueue() const { return FInputQueue; }
    void SetListener(TAndroidCommandListener* listener) { FListener = listener; }

private:
    static TAndroidApplicationGlue* From(ANativeActivity* activity);
    void Command(TAndroidCommand command);
    static int InputReady(int fd, int events, void* data);

    ANativeActivity* FActivity;
    ANativeWindow* FWindow = nullptr;
    AInputQueue* FInputQueue = nullptr;
    TAndroidCommandListener* FListener = nullptr;  // back link to the platform object
};
