// A test-only app library of the platform alone: the activity glue without a main body.
#include "platform/android/ApplicationGlue.h"

// Keeps the glue's object file, which holds ANativeActivity_onCreate, in the link.
[[gnu::used]] static auto* const KeepGlue = &TAndroidApplicationGlue::Current;
