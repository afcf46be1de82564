/* Creates the activity twice in one process, as a misbehaving launcher might: loads the app
 * library given on the command line and calls its ANativeActivity_onCreate two times. Ends with
 * _exit so that nothing of the app's halt runs: only the creations are watched. */
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

#include "AndroidStandIn.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    ANativeActivity_createFunc* create = (ANativeActivity_createFunc*)dlsym(library, "ANativeActivity_onCreate");
    if (!create) return 2;
    static ANativeActivityCallbacks callbacks;
    static ANativeActivity activity = {&callbacks, NULL, 30, "", "", NULL};
    create(&activity, NULL, 0);
    fprintf(stderr, "created once\n");
    create(&activity, NULL, 0);
    fprintf(stderr, "created twice\n");
    fflush(stderr);
    _exit(0);
}
