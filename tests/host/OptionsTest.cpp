// The host's command line: every option, and a clear message for each mistake.
#include <gtest/gtest.h>

#include "Activity.h"
#include "Options.h"

namespace {

TEST(Options, ReadsEveryOption) {
    // `--script` comes with `--headless` here because ParseOptions refuses it alone, as the table
    // in the next test shows. Its value `-` begins with a dash and is still taken as a value, not
    // as an option.
    THostOptions options =
        ParseOptions({"--library", "/x/libapp.so", "--device", "tablet", "--orientation", "inverted-landscape",
                      "--headless", "--script", "-", "--out", "shots", "--no-start"});
    EXPECT_EQ(options.Library, "/x/libapp.so");
    EXPECT_EQ(options.Device, "tablet");
    EXPECT_EQ(options.Orientation, TOrientation::InvertedLandscape);
    EXPECT_TRUE(options.Headless);
    EXPECT_EQ(options.Script, "-");
    EXPECT_EQ(options.Out, "shots");
    EXPECT_TRUE(options.NoStart);
    EXPECT_FALSE(options.ListDevices);

    // An empty list must parse without a throw, so no option is required, `--library` included.
    THostOptions defaults = ParseOptions({});
    EXPECT_EQ(defaults.Device, "phone");
    EXPECT_EQ(defaults.Orientation, TOrientation::Portrait);
    EXPECT_FALSE(defaults.Headless);
    EXPECT_EQ(defaults.Out, ".");
    EXPECT_TRUE(ParseOptions({"--list-devices"}).ListDevices);
    EXPECT_TRUE(ParseOptions({"--help"}).Help);
}

TEST(Options, RefusesMistakesByName) {
    struct {
        std::vector<std::string> Args;
        // Compared whole with what(), so a new device or orientation in these lists, or any
        // rewording, must be made here too.
        const char* Message;
    } const cases[] = {
        {{"--device"}, "--device needs a value"},
        {{"--device", "toaster"}, "unknown device \"toaster\" (phone, phone-735, large-phone, tablet, watch)"},
        {{"--orientation", "upside-down"},
         "unknown orientation \"upside-down\" (portrait, landscape, inverted-portrait or inverted-landscape)"},
        {{"--script", "s.txt"}, "--script runs only with --headless"},
        {{"--fast"}, "unknown option \"--fast\" (see --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        try {
            ParseOptions(c.Args);
            // Reached only when ParseOptions returns instead of throwing. ADD_FAILURE neither
            // throws nor leaves the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const THostError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

TEST(Options, TheHelpShowsTheKeys) {
    // KeyHelp must appear in the usage text unbroken: find looks for it as one piece.
    EXPECT_NE(UsageText().find(KeyHelp), std::string::npos);
    EXPECT_NE(UsageText().find("--list-devices"), std::string::npos);
}

}  // namespace
