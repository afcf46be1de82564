// The stand-in Android library's objects behind the opaque handles of AndroidStandIn.h. Private to
// libandroid.so and its host.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "AndroidStandIn.h"
#include "PixelMemory.h"

struct ANativeWindow {
    int32_t Refs = 1;   // the host's own reference; the app adds its own with acquire
    bool Alive = true;  // false once the host has destroyed the window
    bool Locked = false;
    int32_t Width = 0;
    int32_t Height = 0;
    TPixelMemory Pixels;
    ARect Dirty{0, 0, 0, 0};  // what was drawn since the host last took it
};

enum { MaxPointers = 4 };

struct AInputEvent {
    int32_t Type = AINPUT_EVENT_TYPE_MOTION;
    int32_t Action = AMOTION_EVENT_ACTION_DOWN;
    int64_t Time = 0;
    size_t PointerCount = 1;
    int32_t PointerIds[MaxPointers] = {};
    float X[MaxPointers] = {};
    float Y[MaxPointers] = {};
};

struct AInputQueue {
    std::deque<std::unique_ptr<AInputEvent>> Pending;
    std::vector<std::unique_ptr<AInputEvent>> Taken;  // handed out by getEvent, not yet finished
    ALooper_callbackFunc Callback = nullptr;
    void* Data = nullptr;
    int Ident = 0;
};

struct AConfiguration {
    int32_t Orientation = ACONFIGURATION_ORIENTATION_ANY;
    int32_t Density = 0;
    int32_t UiModeType = 0;
    int32_t ScreenWidthDp = 0;
    int32_t ScreenHeightDp = 0;
};

struct AAssetManager {
    int Unused = 0;
};
struct ALooper {
    int Unused = 0;
};
struct AChoreographer {
    int Unused = 0;
};
