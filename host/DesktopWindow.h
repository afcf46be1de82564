// The device in a desktop window: the status bar and the app's window, the mouse as finger, on the real clock.
#pragma once

#include "Activity.h"
#include "Devices.h"

class TDesktopWindow {
public:
    // Opens the window; throws THostError when there is no display.
    explicit TDesktopWindow(TScreen& screen);
    ~TDesktopWindow();
    TDesktopWindow(const TDesktopWindow&) = delete;
    TDesktopWindow& operator=(const TDesktopWindow&) = delete;

    // Runs until the window is closed.
    void Run(TActivity& activity);

private:
    TScreen& FScreen;
};
