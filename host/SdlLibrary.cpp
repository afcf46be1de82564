/*
 * Fills a table of SDL2 function pointers from the shared library on the first call of Open, and
 * hands out that same table afterwards. Load opens the library and Resolve looks up one function
 * at a time, so a caller never gets a table with a missing entry. A failure leaves Open as
 * THostError with nothing stored, and the next call tries again.
 */
#include "SdlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "Activity.h"

namespace {

constexpr const char* LibraryName = "libSDL2-2.0.so.0";

template <class F>
void Resolve(void* library, F& function, const char* name) {
    // F is deduced from the table's member, so the untyped address gets the exact signature SDL's
    // header declares.
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) throw THostError(std::string("cannot open a window: ") + LibraryName + " has no " + name);
}

TSdlLibrary Load() {
    // Stays open on success, because the table's pointers are valid only while the library is
    // loaded.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        throw THostError(std::string("cannot open a window: ") + (error ? error : LibraryName) +
                         "; run headless instead: brisvane-host --headless");
    }
    TSdlLibrary sdl{};
// Init, for example, is filled from "SDL_Init". A member added to TSdlLibrary needs its line here
// too, or it stays null.
#define BRISVANE_SDL(name) Resolve(library, sdl.name, "SDL_" #name)
    BRISVANE_SDL(Init);
    BRISVANE_SDL(Quit);
    BRISVANE_SDL(GetError);
    BRISVANE_SDL(SetHint);
    BRISVANE_SDL(CreateWindow);
    BRISVANE_SDL(DestroyWindow);
    BRISVANE_SDL(ShowWindow);
    BRISVANE_SDL(HideWindow);
    BRISVANE_SDL(SetWindowTitle);
    BRISVANE_SDL(SetWindowSize);
    BRISVANE_SDL(GetWindowSize);
    BRISVANE_SDL(GetWindowDisplayIndex);
    BRISVANE_SDL(GetDisplayUsableBounds);
    BRISVANE_SDL(GetCurrentDisplayMode);
    BRISVANE_SDL(CreateRenderer);
    BRISVANE_SDL(DestroyRenderer);
    BRISVANE_SDL(GetRendererOutputSize);
    BRISVANE_SDL(SetRenderDrawColor);
    BRISVANE_SDL(RenderClear);
    BRISVANE_SDL(RenderCopy);
    BRISVANE_SDL(RenderPresent);
    BRISVANE_SDL(CreateTexture);
    BRISVANE_SDL(DestroyTexture);
    BRISVANE_SDL(UpdateTexture);
    BRISVANE_SDL(WaitEventTimeout);
    BRISVANE_SDL(PollEvent);
#undef BRISVANE_SDL
    return sdl;
}

}  // namespace

const TSdlLibrary& TSdlLibrary::Open() {
    static const TSdlLibrary sdl = Load();
    return sdl;
}
