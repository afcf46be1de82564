/* The stand-in Android interface: what the device host offers an app library, in the shape of
 * Android's native-activity API. Written for this project; the host implements it in
 * libandroid.so, and the app library links against that and nothing else of the host.
 *
 * Everything here is called on the activity's main thread only. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Activity ---------------------------------------------------------------------------- */

typedef struct ANativeActivity ANativeActivity;
typedef struct ANativeWindow ANativeWindow;
typedef struct AInputQueue AInputQueue;
typedef struct AInputEvent AInputEvent;
typedef struct AAssetManager AAssetManager;
typedef struct AConfiguration AConfiguration;
typedef struct ALooper ALooper;
typedef struct AChoreographer AChoreographer;

/* The host fills every slot with NULL before ANativeActivity_onCreate; the library sets those it
 * handles. The host calls them in Android's order: create, start, resume, window created, input
 * queue created; on leaving: pause, stop; on the end: window and queue destroyed, then destroy. */
typedef struct ANativeActivityCallbacks {
    void (*onStart)(ANativeActivity* activity);
    void (*onResume)(ANativeActivity* activity);
    void (*onPause)(ANativeActivity* activity);
    void (*onStop)(ANativeActivity* activity);
    void (*onDestroy)(ANativeActivity* activity);
    void (*onWindowFocusChanged)(ANativeActivity* activity, int hasFocus);
    void (*onConfigurationChanged)(ANativeActivity* activity);
    void (*onNativeWindowCreated)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowResized)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowRedrawNeeded)(ANativeActivity* activity, ANativeWindow* window);
    void (*onNativeWindowDestroyed)(ANativeActivity* activity, ANativeWindow* window);
    void (*onInputQueueCreated)(ANativeActivity* activity, AInputQueue* queue);
    void (*onInputQueueDestroyed)(ANativeActivity* activity, AInputQueue* queue);
    /* Like Android's dumpsys: write the activity's state, as JSON, to the open file descriptor.
     * `what` names the report; the only one asked for is "tree". Returns 0 when the whole report
     * was written, and otherwise nonzero with errno telling why: the host then keeps none of it. */
    int (*onDump)(ANativeActivity* activity, const char* what, int fd);
} ANativeActivityCallbacks;

struct ANativeActivity {
    ANativeActivityCallbacks* callbacks;
    void* instance; /* the library's own pointer; the host never touches it */
    int32_t sdkVersion;
    const char* internalDataPath;
    const char* externalDataPath;
    AAssetManager* assetManager; /* only a handle for AConfiguration_fromAssetManager */
};

/* The entry the library exports; the host finds it with dlsym. */
typedef void ANativeActivity_createFunc(ANativeActivity* activity, void* savedState, size_t savedStateSize);

/* ---- Configuration and display ----------------------------------------------------------- */

enum {
    ACONFIGURATION_ORIENTATION_ANY = 0,
    ACONFIGURATION_ORIENTATION_PORT = 1,
    ACONFIGURATION_ORIENTATION_LAND = 2,
};
enum {
    ACONFIGURATION_UI_MODE_TYPE_NORMAL = 1,
    ACONFIGURATION_UI_MODE_TYPE_WATCH = 6,
    ACONFIGURATION_UI_MODE_TYPE_VR_HEADSET = 7, /* the host's glasses */
};

AConfiguration* AConfiguration_new(void);
void AConfiguration_delete(AConfiguration* config);
void AConfiguration_fromAssetManager(AConfiguration* out, AAssetManager* am);
int32_t AConfiguration_getOrientation(AConfiguration* config);
int32_t AConfiguration_getDensity(AConfiguration* config); /* dots per inch */
int32_t AConfiguration_getUiModeType(AConfiguration* config);
int32_t AConfiguration_getScreenWidthDp(AConfiguration* config); /* whole screen, units */
int32_t AConfiguration_getScreenHeightDp(AConfiguration* config);

/* The physical display as it is turned now. Android answers this from its display service. */
enum { ADISPLAY_ROTATION_0 = 0, ADISPLAY_ROTATION_90 = 1, ADISPLAY_ROTATION_180 = 2, ADISPLAY_ROTATION_270 = 3 };
typedef struct ADisplayInfo {
    int32_t widthPixels; /* the whole screen, status bar included, as turned now */
    int32_t heightPixels;
    int32_t densityDpi;
    int32_t rotation;        /* ADISPLAY_ROTATION_*; 0 is the device's natural (portrait) way up */
    int32_t statusBarPixels; /* height of the status bar above the app's window */
} ADisplayInfo;
int ADisplay_getInfo(ADisplayInfo* out); /* 0 on success */

/* Android's PackageManager.hasSystemFeature, e.g. "android.hardware.telephony". */
int ASystemFeature_has(const char* name);

/* ---- Window ------------------------------------------------------------------------------ */

/* Pixels are 32-bit, premultiplied alpha, blue in the lowest byte (cairo's ARGB32 on little-endian
 * hosts). The host's surface keeps its content between frames, so a frame repaints only what
 * changed. */
enum { WINDOW_FORMAT_BGRA_8888 = 5 };

typedef struct ANativeWindow_Buffer {
    int32_t width;
    int32_t height;
    int32_t stride; /* in pixels */
    int32_t format;
    void* bits;
    uint32_t reserved[6];
} ANativeWindow_Buffer;

typedef struct ARect {
    int32_t left, top, right, bottom;
} ARect;

int32_t ANativeWindow_getWidth(ANativeWindow* window);
int32_t ANativeWindow_getHeight(ANativeWindow* window);
int32_t ANativeWindow_getFormat(ANativeWindow* window);
int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format);
/* Locks the buffer for drawing; inOutDirtyBounds, when given, is the area the caller will draw
 * and comes back as the area it must draw. Returns 0 on success. */
int32_t ANativeWindow_lock(ANativeWindow* window, ANativeWindow_Buffer* outBuffer, ARect* inOutDirtyBounds);
int32_t ANativeWindow_unlockAndPost(ANativeWindow* window);
void ANativeWindow_acquire(ANativeWindow* window);
void ANativeWindow_release(ANativeWindow* window);

/* ---- Looper, input ----------------------------------------------------------------------- */

enum { ALOOPER_EVENT_INPUT = 1 << 0 };
typedef int (*ALooper_callbackFunc)(int fd, int events, void* data);
ALooper* ALooper_forThread(void);

enum { AINPUT_EVENT_TYPE_KEY = 1, AINPUT_EVENT_TYPE_MOTION = 2 };
enum {
    AMOTION_EVENT_ACTION_MASK = 0xff,
    AMOTION_EVENT_ACTION_POINTER_INDEX_MASK = 0xff00,
    AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT = 8,
    AMOTION_EVENT_ACTION_DOWN = 0,
    AMOTION_EVENT_ACTION_UP = 1,
    AMOTION_EVENT_ACTION_MOVE = 2,
    AMOTION_EVENT_ACTION_CANCEL = 3,
    AMOTION_EVENT_ACTION_POINTER_DOWN = 5,
    AMOTION_EVENT_ACTION_POINTER_UP = 6,
};

/* The host calls `callback` on the main thread whenever events wait in the queue. */
void AInputQueue_attachLooper(AInputQueue* queue, ALooper* looper, int ident, ALooper_callbackFunc callback,
                              void* data);
void AInputQueue_detachLooper(AInputQueue* queue);
/* Takes the next event: >= 0 with *outEvent set, or a negative value when the queue is empty. */
int32_t AInputQueue_getEvent(AInputQueue* queue, AInputEvent** outEvent);
int32_t AInputQueue_preDispatchEvent(AInputQueue* queue, AInputEvent* event);
void AInputQueue_finishEvent(AInputQueue* queue, AInputEvent* event, int handled);

int32_t AInputEvent_getType(const AInputEvent* event);
int32_t AMotionEvent_getAction(const AInputEvent* event);
int64_t AMotionEvent_getEventTime(const AInputEvent* event); /* uptime, nanoseconds */
size_t AMotionEvent_getPointerCount(const AInputEvent* event);
int32_t AMotionEvent_getPointerId(const AInputEvent* event, size_t pointerIndex);
float AMotionEvent_getX(const AInputEvent* event, size_t pointerIndex); /* window pixels */
float AMotionEvent_getY(const AInputEvent* event, size_t pointerIndex);

/* ---- Time -------------------------------------------------------------------------------- */

/* Monotonic uptime in nanoseconds: the host's virtual clock when headless, the real one otherwise. */
int64_t ASystemClock_uptimeNanos(void);

/* Frame and delayed callbacks, run on the main thread with the frame's time. Each post runs once. */
typedef void (*AChoreographer_frameCallback64)(int64_t frameTimeNanos, void* data);
AChoreographer* AChoreographer_getInstance(void);
void AChoreographer_postFrameCallback64(AChoreographer* choreographer, AChoreographer_frameCallback64 callback,
                                        void* data);
void AChoreographer_postFrameCallbackDelayed64(AChoreographer* choreographer, AChoreographer_frameCallback64 callback,
                                               void* data, uint32_t delayMillis);

#ifdef __cplusplus
}
#endif
