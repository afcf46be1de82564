// The device in a desktop window: a drawn status bar over the app's window, the mouse (or a touch
// screen) as the finger, keys to turn the device, stop and start the app and take a screenshot,
// all on the real clock.
#pragma once

#include <cstdint>
#include <vector>

#include "Activity.h"
#include "Devices.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class TDesktopWindow {
public:
    // Opens the window; throws THostError when there is no display.
    explicit TDesktopWindow(TScreen& screen);
    ~TDesktopWindow();
    TDesktopWindow(const TDesktopWindow&) = delete;
    TDesktopWindow& operator=(const TDesktopWindow&) = delete;

    // Runs until the window is closed, then destroys the activity.
    void Run(TActivity& activity);

private:
    TScreen& FScreen;
    SDL_Window* FWindow = nullptr;
    SDL_Renderer* FRenderer = nullptr;
    SDL_Texture* FTexture = nullptr;  // the whole screen: status bar and app window
    int FTextureWidth = 0, FTextureHeight = 0;
    uint64_t FShownPost = ~uint64_t{0};  // the window post last copied into the texture
    bool FNeedsPresent = true;
    int64_t FFramePeriod = 1'000'000'000 / 60;
    int64_t FLastFrame = 0;
    int64_t FFingerId = -1;  // the touch-screen finger that plays the pointer, -1 for none
    bool FClosed = false;

    void FitToDesktop();
    void MakeTexture();
    void DrawStatusBar();
    void Present();
    void UpdateTitle(const TActivity& activity);
    void Handle(const SDL_Event& event, TActivity& activity);
    void Rotate(TActivity& activity, bool left);
    void Screenshot();
    // A point of the desktop window (in its own coordinates, as SDL reports the mouse) in the app
    // window's pixels; false when it falls outside the app window.
    bool ToAppWindow(float x, float y, float& outX, float& outY) const;
};
