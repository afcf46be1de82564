#include "platform/style/CairoLibrary.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/rtl/System.h"

namespace {

// The dynamic loader's own exit code for a library it cannot find: the app ends as it would had it
// been linked against the library.
constexpr int MissingLibraryError = 127;

// The line says what is missing; the run-time error then ends the program through the halt, so the
// exit procedures and finalisation run as at any other end.
[[noreturn]] void Missing(const char* purpose, const char* what) {
    std::fprintf(stderr, "Brisvane: cannot %s: %s\n", purpose, what);
    RunError(MissingLibraryError);
}

constexpr const char* CairoName = "libcairo.so.2";

TCairo LoadCairo() {
    void* library = OpenLibraryOrDie(CairoName, "draw lines or text");
    TCairo cairo{};
#define BRISVANE_CAIRO_RESOLVE(name) \
    cairo.name = reinterpret_cast<decltype(cairo.name)>(SymbolOrDie(library, CairoName, #name));
    BRISVANE_CAIRO_FUNCTIONS(BRISVANE_CAIRO_RESOLVE)
#undef BRISVANE_CAIRO_RESOLVE
    return cairo;
}

}  // namespace

void* OpenLibraryOrDie(const char* name, const char* purpose) {
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) Missing(purpose, dlerror());
    return library;
}

void* SymbolOrDie(void* library, const char* libraryName, const char* symbol) {
    void* found = dlsym(library, symbol);
    if (!found) {
        std::fprintf(stderr, "Brisvane: %s has no %s\n", libraryName, symbol);
        RunError(MissingLibraryError);
    }
    return found;
}

const TCairo& Cairo() {
    static const TCairo cairo = LoadCairo();
    return cairo;
}
