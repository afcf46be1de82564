// Screen switches leave nothing behind: after the first switch, ten thousand more keep the live
// object count and the heap in use where they were.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <string>

#include "platform/rtl/Object.h"
#include "platform/ui/Application.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRISVANE_ASAN 1
#endif
#ifdef BRISVANE_ASAN
// The sanitizer's own count of the heap (its allocator_interface.h, not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now (the sanitizer's allocator keeps its own count).
std::size_t HeapInUse() {
#ifdef BRISVANE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// A tablet on its side: the menu is docked, so a tap on an entry switches at once.
constexpr THarnessDevice DockedTablet{1600, 2560, 320, false, false, TScreenOrientation::Landscape};

// A quick tap: the press and its frame, then the release that switches (drawn with the next press).
void TapEntry(TAppHarness& app, int n) {
    app.Down(100, 44.0f * float(n - 1) + 22);
    app.Up();
}

std::string Shown() {
    std::string shown;
    for (const auto& c : Application->ComponentList())
        if (c->ClassName() != "TForm1") shown += c->ClassName();
    return shown;
}

// Switches through the three screens in turn, then lets everything pending run out: the
// harness's queue of press-and-hold timers and the app's lists reach their high-water marks in
// the first block and must stay there.
constexpr int Block = 300;
void SwitchBlock(TAppHarness& app) {
    constexpr const char* Screens[] = {"Tempresa", "Tcliente", "Templeados"};
    for (int i = 0; i < Block; ++i) {
        TapEntry(app, i % 3 + 1);
        ASSERT_EQ(Shown(), Screens[i % 3]) << "switch " << i;
    }
    app.Wait(500);
}

TEST(ScreenSwitchMemory, TenThousandSwitchesAfterTheFirstKeepObjectsAndHeap) {
    TAppHarness app(DockedTablet);
    app.ResizeWindow(400, 200);  // a small window (split screen) keeps ten thousand frames quick
    ASSERT_STREQ(app.MainWindow().MultiView1->PresentationName(), "docked");

    // The first switches may fill caches once (a caption's layout, a list's capacity).
    ASSERT_NO_FATAL_FAILURE(SwitchBlock(app));
    const std::size_t objects = TObject::LiveCount();
    const std::size_t heap = HeapInUse();

    for (int switches = 0; switches < 10'000; switches += Block) {
        ASSERT_NO_FATAL_FAILURE(SwitchBlock(app));
        ASSERT_EQ(TObject::LiveCount(), objects)
            << "objects left behind after " << switches + Block << " more switches";
        ASSERT_EQ(HeapInUse(), heap) << "heap grown after " << switches + Block << " more switches";
    }
}

}  // namespace
