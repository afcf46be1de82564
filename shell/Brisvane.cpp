// placeholder
extern "C" __attribute__((visibility("default"))) void _NativeMain() {}
