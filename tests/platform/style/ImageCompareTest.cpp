/*
 * Checks the image helpers the style's tests rest on: PNG files, comparison with stored
 * references, and probes in units. The fixture points the helpers at a temporary folder through
 * environment variables, so these tests work on references of their own. The comparison tests
 * switch BRISVANE_UPDATE_GOLDEN on to store a reference, switch it off to compare against it, and
 * look at which files appear in the output folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "support/ImageCompare.h"

namespace {

namespace fs = std::filesystem;

// Points the harness at empty folders of its own for outputs and references.
class ImageCompareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must run before the setenv calls below, which would overwrite the values. An unset
        // variable stays an empty string here, and TearDown takes empty to mean unset.
        for (auto& [name, value] : FSaved)
            if (const char* v = std::getenv(name)) value = v;
        // The process id keeps test processes that run side by side out of each other's folders.
        FRoot = fs::temp_directory_path() / ("brisvane-harness-" + std::to_string(::getpid()));
        fs::create_directories(FRoot / "golden");
        setenv("BRISVANE_TEST_OUT", (FRoot / "out").c_str(), 1);
        setenv("BRISVANE_GOLDEN_DIR", (FRoot / "golden").c_str(), 1);
        unsetenv("BRISVANE_UPDATE_GOLDEN");
    }
    // The caller's settings come back, so the other tests of the run still see them.
    void TearDown() override {
        for (auto& [name, value] : FSaved)
            if (value.empty())
                unsetenv(name);
            else
                setenv(name, value.c_str(), 1);
        fs::remove_all(FRoot);
    }

    // 40 x 30 gives 1200 pixels, 200 of them in the translucent patch at columns 5 to 24 and rows
    // 5 to 14.
    static TImage Picture() {
        TImage image(40, 30, 0xFFEEEEEE);
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 25; ++x) image.At(x, y) = 0x80400000;  // premultiplied translucent red
        return image;
    }

    fs::path FRoot;
    std::pair<const char*, std::string> FSaved[3] = {
        {"BRISVANE_TEST_OUT", ""}, {"BRISVANE_GOLDEN_DIR", ""}, {"BRISVANE_UPDATE_GOLDEN", ""}};
};

TEST_F(ImageCompareTest, PngRoundTripKeepsEveryPixel) {
    TImage image = Picture();
    SavePng(image, (FRoot / "a.png").string());
    TImage back = LoadPng((FRoot / "a.png").string());
    EXPECT_EQ(back.Width, 40);
    EXPECT_EQ(back.Height, 30);
    // Compares the premultiplied values, so the patch must come back as exactly 0x80400000.
    EXPECT_EQ(back.Pixels, image.Pixels);
    EXPECT_THROW(LoadPng((FRoot / "missing.png").string()), std::runtime_error);
}

TEST_F(ImageCompareTest, MissingReferenceFailsUnlessAskedToWriteIt) {
    ::testing::AssertionResult missing = MatchesGolden(Picture(), "picture");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("BRISVANE_UPDATE_GOLDEN=1"), std::string::npos) << missing.message();
    EXPECT_TRUE(fs::exists(FRoot / "out" / "picture.png"));
    EXPECT_FALSE(fs::exists(FRoot / "golden" / "picture.png"));

    setenv("BRISVANE_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(MatchesGolden(Picture(), "picture"));
    unsetenv("BRISVANE_UPDATE_GOLDEN");
    EXPECT_TRUE(MatchesGolden(Picture(), "picture"));
}

TEST_F(ImageCompareTest, MismatchBeyondToleranceWritesTheDifference) {
    setenv("BRISVANE_UPDATE_GOLDEN", "1", 1);
    ASSERT_TRUE(MatchesGolden(Picture(), "picture"));
    unsetenv("BRISVANE_UPDATE_GOLDEN");

    // Within the channel tolerance everywhere: matches.
    TImage close = Picture();
    for (auto& p : close.Pixels)
        if (p == 0xFFEEEEEE) p = 0xFFECEEF0;
    // 0xEE becomes 0xEC or 0xF0, 2 off at most, so even a permitted share of 0 passes.
    EXPECT_TRUE(MatchesGolden(close, "picture", {2, 0}));

    // 3 of 1200 pixels off by 40: within a share of 0.5 %, not within 0.1 %.
    TImage off = Picture();
    for (int x : {30, 31, 32}) off.At(x, 20) = 0xFFC6C6C6;
    // 3 / 1200 is 0.25 %, and 0xEE - 0xC6 is 40, far beyond the channel tolerance of 8.
    EXPECT_TRUE(MatchesGolden(off, "picture", {8, 0.005}));
    EXPECT_FALSE(fs::exists(FRoot / "out" / "picture_err.png"));
    ::testing::AssertionResult result = MatchesGolden(off, "picture", {8, 0.001});
    EXPECT_FALSE(result);
    std::string message = result.message();
    EXPECT_NE(message.find("3 pixels"), std::string::npos) << message;
    EXPECT_NE(message.find("(30, 20)"), std::string::npos) << message;
    EXPECT_NE(message.find("largest 40"), std::string::npos) << message;
    ASSERT_TRUE(fs::exists(FRoot / "out" / "picture_err.png"));
    TImage difference = LoadPng((FRoot / "out" / "picture_err.png").string());
    EXPECT_EQ(difference.At(31, 20), 0xFFFF0000u);
    EXPECT_NE(difference.At(0, 0), 0xFFFF0000u);

    // A match afterwards clears the stale difference.
    EXPECT_TRUE(MatchesGolden(Picture(), "picture"));
    EXPECT_FALSE(fs::exists(FRoot / "out" / "picture_err.png"));

    TImage smaller(39, 30, 0xFFEEEEEE);
    ::testing::AssertionResult size = MatchesGolden(smaller, "picture");
    EXPECT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("39 x 30"), std::string::npos) << size.message();
}

TEST_F(ImageCompareTest, ProbesReadUnitsAtTheDensity) {
    TImage image = Picture();
    // Pixel (10, 10) lies under (3.81, 3.81) units at 2.625; un-premultiplied it is #80800000.
    EXPECT_EQ(ProbeUnits(image, 3.81f, 3.81f, 2.625f), 0x80800000u);
    EXPECT_EQ(ProbeUnits(image, 0, 0, 2.625f), 0xFFEEEEEEu);
    // 16 * 2.625 is pixel 42, past the width of 40.
    EXPECT_THROW(ProbeUnits(image, 16, 0, 2.625f), std::out_of_range);
    EXPECT_TRUE(HasInkOtherThan(image, 0, 0, 3, 3, 2.625f, 0xFFEEEEEE));
    // 1.9 * 2.625 is 4.99, just short of the patch's first column, 5; the 3 units above reach 7.9
    // and so meet it.
    EXPECT_FALSE(HasInkOtherThan(image, 0, 0, 1.9f, 11, 2.625f, 0xFFEEEEEE));
    EXPECT_EQ(ColourName(0xFF0A0B0C), "#FF0A0B0C");
}

}  // namespace
