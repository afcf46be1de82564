// What the window shows, through the headless host: golden pictures of the shell on the device
// profiles, and the exact colours where the look is fixed.
#include <gtest/gtest.h>

#include <cmath>

#include "app-through-host/HostRun.h"
#include "support/ImageCompare.h"
#include "support/PrintRow.h"

namespace {

struct TShotCase {
    const char* Name;
    const char* Device;
    const char* Orientation;
    const char* Script;  // ends with the moment to look at
    friend void PrintTo(const TShotCase& c, std::ostream* os) {
        PrintRow(os, c.Name, c.Device, c.Orientation, c.Script);
    }
};

class Screenshot : public ::testing::TestWithParam<TShotCase> {};

TEST_P(Screenshot, MatchesItsGoldenPicture) {
    const TShotCase& c = GetParam();
    auto run = RunHost(std::string("shot-") + c.Name, std::string(c.Script) + "screenshot shot\n",
                       On(c.Device, c.Orientation));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Text may be drawn a shade differently by another font build: a few pixels may stray.
    EXPECT_TRUE(MatchesGolden(LoadPng(run.Screenshot("shot")), std::string("shell_") + c.Name, {8, 0.002}));
}

INSTANTIATE_TEST_SUITE_P(Shell, Screenshot,
                         ::testing::Values(TShotCase{"phone_closed", "phone", "portrait", "wait 20\n"},
                                           TShotCase{"phone_mid_slide", "phone", "portrait", "tap 29 29\nwait 125\n"},
                                           TShotCase{"phone_open", "phone", "portrait", "tap 29 29\nwait 300\n"},
                                           TShotCase{"phone_company", "phone", "portrait",
                                                     "tap 29 29\nwait 300\ntap 100 22\nwait 300\n"},
                                           TShotCase{"phone_landscape_company", "phone", "landscape",
                                                     "tap 29 29\nwait 300\ntap 100 22\nwait 300\n"},
                                           TShotCase{"tablet_docked", "tablet", "landscape", "tap 100 66\nwait 300\n"},
                                           TShotCase{"tablet_upright", "tablet", "portrait", "wait 20\n"},
                                           TShotCase{"phone735_landscape", "phone-735", "landscape", "wait 20\n"},
                                           TShotCase{"largephone_landscape", "large-phone", "landscape", "wait 20\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

constexpr float PhoneDensity = 2.625f;

TEST(ScreenshotColours, TheShellShowsTheStylesColoursExactly) {
    auto run = RunHost("colours", "wait 20\nscreenshot closed\ntap 29 29\nwait 300\nscreenshot open\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const TImage closed = LoadPng(run.Screenshot("closed"));
    EXPECT_EQ(ColourName(ProbeUnits(closed, 200, 24, PhoneDensity)), "#FFFFFFFF") << "the toolbar";
    EXPECT_EQ(ColourName(ProbeUnits(closed, 200, 400, PhoneDensity)), "#FFEEEEEE") << "the background";
    // Three bars 18 by 2, 6 apart, centred in the 48-unit button at 5..53: rows 22, 28 and 34.
    for (float y : {23.0f, 29.0f, 35.0f})
        EXPECT_EQ(ColourName(ProbeUnits(closed, 29, y, PhoneDensity)), "#FF767676") << y;
    EXPECT_EQ(ColourName(ProbeUnits(closed, 29, 26, PhoneDensity)), "#FFFFFFFF") << "between the bars";
    EXPECT_FALSE(HasInkOtherThan(closed, 0, 60, 411, 880, PhoneDensity, 0xFFEEEEEE)) << "nothing below the toolbar";

    const TImage open = LoadPng(run.Screenshot("open"));
    // Black at 0.3 over the light grey and over the toolbar's white.
    const auto dimmed = [](int c) { return int(c * 0.7 + 0.5); };
    char grey[16], white[16];
    std::snprintf(grey, sizeof grey, "#FF%02X%02X%02X", dimmed(0xEE), dimmed(0xEE), dimmed(0xEE));
    std::snprintf(white, sizeof white, "#FF%02X%02X%02X", dimmed(0xFF), dimmed(0xFF), dimmed(0xFF));
    EXPECT_EQ(ColourName(ProbeUnits(open, 330, 400, PhoneDensity)), grey) << "the dimmed background";
    EXPECT_EQ(ColourName(ProbeUnits(open, 330, 24, PhoneDensity)), white) << "the dimmed toolbar";
    EXPECT_EQ(ColourName(ProbeUnits(open, 250.5f, 400, PhoneDensity)), "#FFD8D8D8") << "the panel's border line";
    EXPECT_EQ(ColourName(ProbeUnits(open, 200, 400, PhoneDensity)), "#FFFFFFFF") << "the list";
    EXPECT_TRUE(HasInkOtherThan(open, 3, 44, 80, 88, PhoneDensity, 0xFFFFFFFF)) << "the text of Menu 2";
}

// The employees button (112..185 across, 184..228 down in the window) is cut only by the window's
// edge and by its own: its caption, wider than the button, shows nothing beyond either.
TEST(ScreenshotColours, AScreenButtonShowsNothingOutsideItselfAtAnyWindowWidth) {
    const float left = 112, top = 48 + 136, right = 185, bottom = 48 + 180;
    auto run = RunHost("button-edges",
                       "tap 29 29\nwait 300\ntap 100 110\nwait 300\n"
                       "resize 110 500\nwait 50\nscreenshot beyond110\n"
                       "resize 112 500\nwait 50\nscreenshot beyond112\n"
                       "resize 185.14 500\nwait 50\nscreenshot edge\n"
                       "resize 300 500\nwait 50\nscreenshot wide\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Wholly beyond the edge (its left edge at or past the window's width): not seen at all, not
    // even the caption's first letter.
    for (float width : {110.0f, 112.0f}) {
        const TImage beyond = LoadPng(run.Screenshot("beyond" + std::to_string(int(width))));
        EXPECT_FALSE(HasInkOtherThan(beyond, 60, top, width - 0.1f, bottom, PhoneDensity, 0xFFEEEEEE)) << width;
    }
    const TImage edge = LoadPng(run.Screenshot("edge")), wide = LoadPng(run.Screenshot("wide"));
    // In a wide window nothing of the caption lies left or right of the button.
    EXPECT_FALSE(HasInkOtherThan(wide, 60, top, left - 0.2f, bottom, PhoneDensity, 0xFFEEEEEE));
    EXPECT_FALSE(HasInkOtherThan(wide, right + 0.2f, top, 299.9f, bottom, PhoneDensity, 0xFFEEEEEE));
    // From 185 units on the button shows whole: as it does in the wide window, pixel for pixel.
    ASSERT_EQ(edge.Width, int(std::lround(185.14f * PhoneDensity)));
    int differing = 0;
    for (int y = int(top * PhoneDensity) - 4; y < int(bottom * PhoneDensity) + 4; ++y)
        for (int x = int(left * PhoneDensity) - 4; x < edge.Width; ++x) differing += edge.At(x, y) != wide.At(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
