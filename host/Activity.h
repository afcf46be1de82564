// The native activity as Android plays it: the app library, its callbacks and its lifecycle.
#pragma once

#include <stdexcept>
#include <string>

#include "android/Device.h"

// A fault of the host's input (options, library, script) that ends the host with exit code 2.
class THostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TActivity {
public:
    // Loads the library and finds ANativeActivity_onCreate; throws THostError when it cannot.
    explicit TActivity(const std::string& libraryPath);
    TActivity(const TActivity&) = delete;
    TActivity& operator=(const TActivity&) = delete;

    // `dataPath` is the folder the app gets as its internal and external data path.
    void Create(const std::string& dataPath);
    // The first start also makes the window and the input queue.
    void Start();
    void Stop();
    // Ends the activity from whatever state it is in. The app normally ends the process here.
    void Destroy();
    // A configuration change: the new display, the window resized to it, the app told.
    void ChangeDisplay(const TDisplayState& display);
    // Asks the app for its report into `path`, written whole or not at all (WriteWhole); returns
    // "cannot write PATH: why", empty on success.
    std::string Dump(const std::string& path);

    bool Running() const { return FState == TState::Running; }
    bool Destroyed() const { return FState == TState::Destroyed; }
    bool FingerDown() const { return FFingerDown; }

    // One pointer, in window pixels; the activity must be running.
    void Touch(int32_t action, float xPixels, float yPixels);

private:
    enum class TState { Loaded, Created, Running, Stopped, Destroyed };

    void* FLibrary = nullptr;
    ANativeActivity_createFunc* FOnCreate = nullptr;
    ANativeActivityCallbacks FCallbacks{};
    ANativeActivity FActivity{};
    std::string FDataPath;
    TState FState = TState::Loaded;
    bool FFingerDown = false;
    float FLastX = 0, FLastY = 0;

    void CancelTouch();
};
