// SDL2 opened at run time, only when a desktop window is: the headless host then never loads it,
// nor the audio, Wayland, X and D-Bus libraries behind it, which would cost every headless start.
#pragma once

#include <SDL.h>

struct TSdlLibrary {
    decltype(&::SDL_Init) Init;
    decltype(&::SDL_Quit) Quit;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_CreateWindow) CreateWindow;
    decltype(&::SDL_DestroyWindow) DestroyWindow;
    decltype(&::SDL_ShowWindow) ShowWindow;
    decltype(&::SDL_HideWindow) HideWindow;
    decltype(&::SDL_SetWindowTitle) SetWindowTitle;
    decltype(&::SDL_SetWindowSize) SetWindowSize;
    decltype(&::SDL_GetWindowSize) GetWindowSize;
    decltype(&::SDL_GetWindowDisplayIndex) GetWindowDisplayIndex;
    decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
    decltype(&::SDL_GetCurrentDisplayMode) GetCurrentDisplayMode;
    decltype(&::SDL_CreateRenderer) CreateRenderer;
    decltype(&::SDL_DestroyRenderer) DestroyRenderer;
    decltype(&::SDL_GetRendererOutputSize) GetRendererOutputSize;
    decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor;
    decltype(&::SDL_RenderClear) RenderClear;
    decltype(&::SDL_RenderCopy) RenderCopy;
    decltype(&::SDL_RenderPresent) RenderPresent;
    decltype(&::SDL_CreateTexture) CreateTexture;
    decltype(&::SDL_DestroyTexture) DestroyTexture;
    decltype(&::SDL_UpdateTexture) UpdateTexture;
    decltype(&::SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&::SDL_PollEvent) PollEvent;

    // The library, opened on the first call and kept to the end of the process; throws THostError
    // when it or one of its functions is missing.
    static const TSdlLibrary& Open();
};
