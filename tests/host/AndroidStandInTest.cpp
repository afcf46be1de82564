// The stand-in Android library as an app meets it: the window buffer, the input queue, the
// choreographer's callbacks and the configuration, driven through the host's TDevice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "android/Device.h"

namespace {

// Drives the Android calls an app makes against the one TDevice instance and checks the answers
// from both sides. SetUp gives each test a 1080 x 2400 phone at 420 dpi and a virtual clock
// standing at one second, so sizes and times are exact numbers. The tests make posted callbacks
// and input run by calling RunFrame, RunDelayed and DeliverInput. The device outlives a test, so
// TearDown takes away the window and the queue and runs off leftover callbacks.
class AndroidStandIn : public ::testing::Test {
protected:
    TDevice& Device = TDevice::Instance();

    void SetUp() override {
        Device.SetDisplay({1080, 2400, 420, ADISPLAY_ROTATION_0, ACONFIGURATION_UI_MODE_TYPE_NORMAL, true});
        Device.UseVirtualClock(1'000'000'000);
    }
    void TearDown() override {
        Device.DestroyWindow();
        Device.DestroyInputQueue();
        Device.RunFrame(0);  // drops what a test left posted
        Device.RunDelayed(INT64_MAX);
        // Comes last, because a leftover callback run just above may be Record and add a line.
        GLog.clear();
    }

    // Static because Record is handed over as a plain function pointer, without a fixture object;
    // its lines would otherwise carry over into the next test.
    static inline std::vector<std::string> GLog;
    // data must be a NUL-terminated string that lives until the callback runs, so the tests pass
    // literals. "a" run at time 100 is logged as "a@100".
    static void Record(int64_t time, void* data) {
        GLog.push_back(std::string(static_cast<const char*>(data)) + "@" + std::to_string(time));
    }
};

TEST_F(AndroidStandIn, TheWindowKeepsItsPixelsAndGathersWhatWasDrawn) {
    ANativeWindow* window = Device.CreateWindow();
    ASSERT_EQ(ANativeWindow_getWidth(window), 1080);
    // The status bar takes 24 * 420 / 160 = 63 pixels, and 2400 - 63 = 2337.
    ASSERT_EQ(ANativeWindow_getHeight(window), 2337);
    // Empties the gathered area, so the one checked at the end comes from the two locks below
    // alone.
    Device.TakeDirty();

    ANativeWindow_Buffer buffer{};
    ARect rect{10, 20, 30, 40};
    ASSERT_EQ(ANativeWindow_lock(window, &buffer, &rect), 0);
    EXPECT_EQ(buffer.format, WINDOW_FORMAT_BGRA_8888);
    EXPECT_EQ(buffer.stride, 1080);
    EXPECT_EQ(ANativeWindow_lock(window, &buffer, nullptr), -1) << "a locked window cannot be locked again";
    // The pixel at x 15, y 25, inside the locked rectangle. The refused lock was given the same
    // buffer, so it must have left the first lock's values in place.
    static_cast<uint32_t*>(buffer.bits)[25 * buffer.stride + 15] = 0xFF112233u;
    uint64_t posts = Device.PostCount();
    ASSERT_EQ(ANativeWindow_unlockAndPost(window), 0);
    EXPECT_EQ(Device.PostCount(), posts + 1);

    ARect beyond{1000, 2300, 5000, 5000};  // clipped to the window
    ASSERT_EQ(ANativeWindow_lock(window, &buffer, &beyond), 0);
    EXPECT_EQ(beyond.right, 1080);
    EXPECT_EQ(beyond.bottom, 2337);
    ANativeWindow_unlockAndPost(window);

    // The smallest rectangle around both areas: {10, 20, 30, 40} and the clipped {1000, 2300,
    // 1080, 2337} give {10, 20, 1080, 2337}.
    ARect dirty = Device.TakeDirty();
    EXPECT_EQ(dirty.left, 10);
    EXPECT_EQ(dirty.top, 20);
    EXPECT_EQ(dirty.right, 1080);
    EXPECT_EQ(dirty.bottom, 2337);
    EXPECT_EQ(Device.TakeDirty().right, 0) << "taken once";
    EXPECT_EQ(Device.Pixels()[25 * 1080 + 15], 0xFF112233u) << "the pixels stay between frames";
}

TEST_F(AndroidStandIn, AResizeBringsAClearedBufferAndTheGeometryIsTheWindows) {
    ANativeWindow* window = Device.CreateWindow();
    // Zero by zero and the window's own size both pass, and a format of 0 is accepted beside BGRA.
    EXPECT_EQ(ANativeWindow_setBuffersGeometry(window, 0, 0, WINDOW_FORMAT_BGRA_8888), 0);
    EXPECT_EQ(ANativeWindow_setBuffersGeometry(window, 1080, 2337, 0), 0);
    EXPECT_NE(ANativeWindow_setBuffersGeometry(window, 540, 1168, 0), 0) << "no scaling";
    EXPECT_NE(ANativeWindow_setBuffersGeometry(window, 0, 0, 4), 0) << "one format";

    EXPECT_FALSE(Device.ResizeWindow()) << "same display, same size";
    Device.SetDisplay({2400, 1080, 420, ADISPLAY_ROTATION_90, ACONFIGURATION_UI_MODE_TYPE_NORMAL, true});
    EXPECT_TRUE(Device.ResizeWindow());
    // The pointer from before the resize still serves and reports the new size; the height is 1080
    // - 63 = 1017.
    EXPECT_EQ(ANativeWindow_getWidth(window), 2400);
    EXPECT_EQ(ANativeWindow_getHeight(window), 1017);
    EXPECT_EQ(Device.Pixels()[0], 0u);
}

TEST_F(AndroidStandIn, AWindowTheAppStillHoldsOutlivesItsDestructionButTakesNoDrawing) {
    ANativeWindow* window = Device.CreateWindow();
    // This second reference keeps the object alive past DestroyWindow; without it the calls below
    // would use a freed window.
    ANativeWindow_acquire(window);
    Device.DestroyWindow();
    EXPECT_EQ(Device.Window(), nullptr);
    ANativeWindow_Buffer buffer{};
    EXPECT_EQ(ANativeWindow_lock(window, &buffer, nullptr), -1);
    EXPECT_EQ(ANativeWindow_getWidth(window), -1);
    ANativeWindow_release(window);  // the last reference: freed (the sanitizer build checks)
}

int GCalls = 0;
// Takes events until getEvent turns negative and finishes each one. Returning 1 keeps an ALooper
// callback registered.
int DrainQueue(int, int events, void* data) {
    ++GCalls;
    EXPECT_EQ(events, ALOOPER_EVENT_INPUT);
    auto* queue = static_cast<AInputQueue*>(data);
    AInputEvent* event = nullptr;
    while (AInputQueue_getEvent(queue, &event) >= 0) AInputQueue_finishEvent(queue, event, 1);
    return 1;
}

TEST_F(AndroidStandIn, MotionEventsCarryTheVirtualTimeAndReachTheAttachedCallback) {
    AInputQueue* queue = Device.CreateInputQueue();
    Device.PushMotion(AMOTION_EVENT_ACTION_DOWN, 12.5f, 30.0f);
    AInputEvent* event = nullptr;
    ASSERT_EQ(AInputQueue_getEvent(queue, &event), 0);
    EXPECT_EQ(AInputEvent_getType(event), AINPUT_EVENT_TYPE_MOTION);
    EXPECT_EQ(AMotionEvent_getAction(event), AMOTION_EVENT_ACTION_DOWN);
    EXPECT_EQ(AMotionEvent_getEventTime(event), 1'000'000'000);
    EXPECT_EQ(AMotionEvent_getPointerCount(event), 1u);
    EXPECT_EQ(AMotionEvent_getPointerId(event, 0), 0);
    EXPECT_FLOAT_EQ(AMotionEvent_getX(event, 0), 12.5f);
    EXPECT_FLOAT_EQ(AMotionEvent_getY(event, 0), 30.0f);
    EXPECT_EQ(AMotionEvent_getPointerId(event, 1), -1);
    AInputQueue_finishEvent(queue, event, 1);
    EXPECT_LT(AInputQueue_getEvent(queue, &event), 0);

    GCalls = 0;
    AInputQueue_attachLooper(queue, ALooper_forThread(), 1, DrainQueue, queue);
    Device.SetNow(2'000'000'000);
    Device.PushMotion(AMOTION_EVENT_ACTION_MOVE, 1, 1);
    Device.PushMotion(AMOTION_EVENT_ACTION_UP, 1, 1);
    Device.DeliverInput();
    // Two events were waiting and one call drained both: GCalls counts calls, not events.
    EXPECT_EQ(GCalls, 1);
    AInputQueue_detachLooper(queue);
    Device.PushMotion(AMOTION_EVENT_ACTION_DOWN, 1, 1);
    Device.DeliverInput();
    EXPECT_EQ(GCalls, 1) << "detached";
}

// The second callback posts "c" while the frame at 100 runs, so "c" must wait for 200. The frame
// at 300 adds nothing, since a callback is used up by one run.
TEST_F(AndroidStandIn, FrameCallbacksRunOnceAndThosePostedDuringAFrameWaitForTheNext) {
    AChoreographer* choreographer = AChoreographer_getInstance();
    static const char* const names[] = {"a", "b"};
    AChoreographer_postFrameCallback64(choreographer, Record, const_cast<char*>(names[0]));
    AChoreographer_postFrameCallback64(
        choreographer,
        [](int64_t time, void*) {
            Record(time, const_cast<char*>("b"));
            AChoreographer_postFrameCallback64(AChoreographer_getInstance(), Record, const_cast<char*>("c"));
        },
        nullptr);
    Device.RunFrame(100);
    Device.RunFrame(200);
    Device.RunFrame(300);
    EXPECT_EQ(GLog, (std::vector<std::string>{"a@100", "b@100", "c@200"}));
}

// A due time is the clock's one second plus the delay: 50 ms gives 1'050'000'000 and 250 ms gives
// 1'250'000'000. A delayed callback is told its due time, not the time given to RunDelayed, and
// equal due times keep the order of posting.
TEST_F(AndroidStandIn, DelayedCallbacksRunAtTheirDueTimeEarliestFirst) {
    AChoreographer* choreographer = AChoreographer_getInstance();
    AChoreographer_postFrameCallbackDelayed64(choreographer, Record, const_cast<char*>("late"), 250);
    AChoreographer_postFrameCallbackDelayed64(choreographer, Record, const_cast<char*>("early"), 50);
    AChoreographer_postFrameCallbackDelayed64(choreographer, Record, const_cast<char*>("tie"), 250);
    AChoreographer_postFrameCallbackDelayed64(choreographer, Record, const_cast<char*>("now"), 0);
    EXPECT_EQ(Device.NextDelayedDue(), 1'050'000'000);
    EXPECT_TRUE(Device.FramePending()) << "no delay is the next frame";
    Device.RunDelayed(1'100'000'000);
    Device.RunDelayed(2'000'000'000);
    Device.RunFrame(3'000'000'000);
    EXPECT_EQ(GLog,
              (std::vector<std::string>{"early@1050000000", "late@1250000000", "tie@1250000000", "now@3000000000"}));
    EXPECT_FALSE(Device.NextDelayedDue());
}

TEST_F(AndroidStandIn, TheConfigurationAndDisplayFollowTheDevice) {
    Device.SetDisplay({2560, 1600, 320, ADISPLAY_ROTATION_270, ACONFIGURATION_UI_MODE_TYPE_NORMAL, false});
    AConfiguration* config = AConfiguration_new();
    AConfiguration_fromAssetManager(config, Device.AssetManager());
    EXPECT_EQ(AConfiguration_getOrientation(config), ACONFIGURATION_ORIENTATION_LAND);
    EXPECT_EQ(AConfiguration_getDensity(config), 320);
    EXPECT_EQ(AConfiguration_getUiModeType(config), ACONFIGURATION_UI_MODE_TYPE_NORMAL);
    // Pixels * 160 / density: 2560 * 160 / 320 = 1280. The height of 800 still includes the status
    // bar.
    EXPECT_EQ(AConfiguration_getScreenWidthDp(config), 1280);
    EXPECT_EQ(AConfiguration_getScreenHeightDp(config), 800);
    AConfiguration_delete(config);
    ADisplayInfo info{};
    ASSERT_EQ(ADisplay_getInfo(&info), 0);
    EXPECT_EQ(info.widthPixels, 2560);
    EXPECT_EQ(info.rotation, ADISPLAY_ROTATION_270);
    EXPECT_EQ(info.statusBarPixels, 48);
    EXPECT_FALSE(ASystemFeature_has("android.hardware.telephony"));
    EXPECT_FALSE(ASystemFeature_has("android.hardware.type.watch"));

    Device.SetDisplay({454, 454, 320, ADISPLAY_ROTATION_0, ACONFIGURATION_UI_MODE_TYPE_WATCH, false});
    EXPECT_TRUE(ASystemFeature_has("android.hardware.type.watch"));
    EXPECT_EQ(ASystemClock_uptimeNanos(), 1'000'000'000) << "the virtual clock";
    Device.SetNow(5);
    EXPECT_EQ(ASystemClock_uptimeNanos(), 1'000'000'000) << "never goes back";
}

}  // namespace
