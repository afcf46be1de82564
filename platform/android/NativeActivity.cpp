// The entry Android calls when it creates the activity: sets up the glue and runs the program's
// main body, which the library exports as _NativeMain.
#include <dlfcn.h>

#include "AndroidStandIn.h"
#include "platform/android/ApplicationGlue.h"

extern "C" __attribute__((visibility("default"))) void ANativeActivity_onCreate(ANativeActivity* activity, void*,
                                                                                size_t) {
    static bool created = false;
    if (created) return;  // one program per process: a second activity creation runs nothing
    created = true;

    new TAndroidApplicationGlue(activity);

    // The main body is looked up by name in the library that holds the glue, as a loader would.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&ANativeActivity_onCreate), &self) || !self.dli_fname) return;
    void* library = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!library) return;
    auto* nativeMain = reinterpret_cast<void (*)()>(dlsym(library, "_NativeMain"));
    dlclose(library);  // NOLOAD took a reference of its own; the library stays loaded
    if (nativeMain) nativeMain();
}
