// The device profiles: the class each yields, and the display and window the host plays for them.
#include <gtest/gtest.h>

#include "Devices.h"

namespace {

// Checks the arithmetic that turns a device profile into a device class, a display and a window. A
// profile found by name goes to DeviceClassOf, or into a TScreen whose Display() applies the
// orientation and any resize; the window's height is then read from TDevice. The cases sit on both
// sides of the limits, such as 735 and 736 units for a large phone.
TEST(Devices, EachProfileYieldsItsClass) {
    struct {
        const char* Name;
        const char* Class;
        bool Large;
    } const cases[] = {
        {"phone", "Phone", false},      {"phone-735", "Phone", false},  // shorter side 735 units
        {"large-phone", "Phone", true},                                 // shorter side 736 units
        {"tablet", "Tablet", false},    {"watch", "Watch", false},
    };
    // A profile added without a row here fails the test instead of going unchecked.
    ASSERT_EQ(DeviceProfiles().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDeviceProfile* profile = FindDeviceProfile(c.Name);
        ASSERT_NE(profile, nullptr);
        TDeviceClass deviceClass = DeviceClassOf(*profile);
        EXPECT_EQ(deviceClass.Name, c.Class);
        EXPECT_EQ(deviceClass.Large, c.Large);
    }
    // Names match by exact case, and a miss gives null.
    EXPECT_EQ(FindDeviceProfile("Phone"), nullptr);
}

TEST(Devices, TheDiagonalCountsWholeInches) {
    // 3.9 by 5.9 inches would be 7.05 inches across, but 3 by 5 whole inches is 5.83: a phone.
    TDeviceProfile almost{"almost", 390, 590, 100, true, ACONFIGURATION_UI_MODE_TYPE_NORMAL};
    EXPECT_EQ(DeviceClassOf(almost).Name, "Phone");
    // 4 by 5 whole inches is 6.4 inches across: a tablet, telephony or not.
    TDeviceProfile over{"over", 400, 500, 100, true, ACONFIGURATION_UI_MODE_TYPE_NORMAL};
    EXPECT_EQ(DeviceClassOf(over).Name, "Tablet");
    // The size that made a tablet above, so the headset mode decides before the diagonal does.
    TDeviceProfile glasses{"glasses", 400, 500, 100, false, ACONFIGURATION_UI_MODE_TYPE_VR_HEADSET};
    EXPECT_EQ(DeviceClassOf(glasses).Name, "Glasses");
}

TEST(Devices, OrientationsTurnAndSwapTheSides) {
    TScreen screen(*FindDeviceProfile("phone"));
    struct {
        TOrientation Orientation;
        int Width, Height, Rotation;
    } const cases[] = {
        {TOrientation::Portrait, 1080, 2400, ADISPLAY_ROTATION_0},
        {TOrientation::Landscape, 2400, 1080, ADISPLAY_ROTATION_90},
        {TOrientation::InvertedPortrait, 1080, 2400, ADISPLAY_ROTATION_180},
        {TOrientation::InvertedLandscape, 2400, 1080, ADISPLAY_ROTATION_270},
    };
    for (const auto& c : cases) {
        screen.Orientation = c.Orientation;
        TDisplayState display = screen.Display();
        EXPECT_EQ(display.WidthPixels, c.Width);
        EXPECT_EQ(display.HeightPixels, c.Height);
        EXPECT_EQ(display.Rotation, c.Rotation);
        EXPECT_EQ(ParseOrientation(OrientationName(c.Orientation)), c.Orientation);
    }
    // True turns one step up the rotation values and false one step down, wrapping at the ends: 0
    // goes to 1 or to 3, and 3 goes up to 0.
    EXPECT_EQ(Turned(TOrientation::Portrait, true), TOrientation::Landscape);
    EXPECT_EQ(Turned(TOrientation::Portrait, false), TOrientation::InvertedLandscape);
    EXPECT_EQ(Turned(TOrientation::InvertedLandscape, true), TOrientation::Portrait);
    EXPECT_FALSE(ParseOrientation("Portrait"));
}

TEST(Devices, TheWindowIsTheScreenLessTheStatusBar) {
    TDevice& device = TDevice::Instance();
    // The bar is 24 * density / 160 pixels: 63 at 420 dpi, 60 at 400, 48 at 320. For large-phone
    // that leaves 1960 - 60 = 1900.
    struct {
        const char* Name;
        int StatusBar, WindowHeight;
    } const cases[] = {{"phone", 63, 2337},
                       {"phone-735", 48, 1520},
                       {"large-phone", 60, 1900},
                       {"tablet", 48, 2512},
                       {"watch", 48, 406}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        device.SetDisplay(TScreen(*FindDeviceProfile(c.Name)).Display());
        EXPECT_EQ(device.StatusBarPixels(), c.StatusBar);
        EXPECT_EQ(device.WindowHeightPixels(), c.WindowHeight);
    }
}

TEST(Devices, AResizeSetsTheWindowInUnitsAsTurnedNow) {
    TScreen screen(*FindDeviceProfile("tablet"), TOrientation::Landscape);
    screen.ResizeWindow(600, 400);
    TDisplayState display = screen.Display();
    EXPECT_EQ(display.WidthPixels, 1200);
    // At 320 dpi a unit is 2 pixels, so 400 units are 800. The size asked for is the window's, so
    // the display adds the 48 pixel status bar on top.
    EXPECT_EQ(display.HeightPixels, 800 + 48);
    screen.Orientation = TOrientation::Portrait;
    // Turning swaps the resized display's sides, so the 848 pixel height becomes the width.
    EXPECT_EQ(screen.Display().WidthPixels, 848);
}

}  // namespace
