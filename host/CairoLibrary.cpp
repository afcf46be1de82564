/*
 * Opens cairo with dlopen and fills a table with one pointer for each function in the header's
 * list, so callers reach cairo through the table and need no link to it.
 */
#include "CairoLibrary.h"

#include <dlfcn.h>

#include <string>

#include "Activity.h"

namespace {

constexpr const char* LibraryName = "libcairo.so.2";

TCairoLibrary Load() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        throw THostError(std::string("cannot load cairo: ") + (error ? error : LibraryName));
    }
    TCairoLibrary cairo{};
#define BRISVANE_HOST_CAIRO_RESOLVE(name)                                       \
    cairo.name = reinterpret_cast<decltype(cairo.name)>(dlsym(library, #name)); \
    if (!cairo.name) throw THostError(std::string(LibraryName) + " has no " #name);
    BRISVANE_HOST_CAIRO_FUNCTIONS(BRISVANE_HOST_CAIRO_RESOLVE)
#undef BRISVANE_HOST_CAIRO_RESOLVE
    return cairo;
}

}  // namespace

const TCairoLibrary& TCairoLibrary::Open() {
    // When Load throws, this stays unset and the next call tries again.
    static const TCairoLibrary cairo = Load();
    return cairo;
}
