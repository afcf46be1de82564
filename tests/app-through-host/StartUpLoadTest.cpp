// The phone's start goes to its first frame without loading the drawing libraries that frame does
// not need; they come with the first text, and the host's PNG writer with the first screenshot.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "HostRun.h"

namespace {

// The libraries the dynamic loader reports loading (its LD_DEBUG=files trace on the error stream).
bool Loaded(const THostRun& run, const std::string& library) {
    for (std::size_t line = 0; line < run.Err.size();) {
        std::size_t end = run.Err.find('\n', line);
        if (end == std::string::npos) end = run.Err.size();
        const std::string_view text(run.Err.data() + line, end - line);
        const std::size_t file = text.find("file=");
        if (file != std::string_view::npos && text.find(library, file) != std::string_view::npos) return true;
        line = end + 1;
    }
    return false;
}

constexpr const char* Deferred[] = {"libcairo.so", "libpangocairo", "libpango-1.0", "libfontconfig",
                                    "libglib-2.0", "libharfbuzz",   "libSDL2",      "libX11"};

TEST(StartUpLoad, TheClosedDrawersFirstFrameLoadsNoDrawingLibrary) {
    THostOptions phone;
    phone.Env = {"LD_DEBUG=files"};
    const THostRun run = RunHost("startup-load-first-frame", "wait 17\n", phone);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.substr(0, 2000);
    ASSERT_TRUE(Loaded(run, "libBrisvane.so")) << "no loader trace to read";
    for (const char* library : Deferred)
        EXPECT_FALSE(Loaded(run, library)) << library << " loaded before it was needed";
}

TEST(StartUpLoad, TextAndScreenshotsLoadThemWhenFirstNeeded) {
    THostOptions phone;
    phone.Env = {"LD_DEBUG=files"};
    // The open drawer shows the menu's texts; the screenshot writes a PNG.
    const THostRun run = RunHost("startup-load-text", "tap 29 29\nwait 300\nscreenshot open\n", phone);
    ASSERT_EQ(run.ExitCode, 0) << run.Err.substr(0, 2000);
    for (const char* library : {"libcairo.so", "libpangocairo", "libfontconfig"})
        EXPECT_TRUE(Loaded(run, library)) << library;
    EXPECT_FALSE(Loaded(run, "libSDL2"));
}

}  // namespace
