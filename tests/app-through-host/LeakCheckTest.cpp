// The leak check reaches the hosts that the system tests start: a child that loses memory before
// its exit fails its test in the sanitizer build.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

namespace {

TEST(LeakCheck, AHostWhoseAppLosesMemoryBeforeItsExitIsReported) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#else
    // The fixture app loses a block in onDestroy, then ends the process with exit() as a halt does;
    // or the host, after an output it cannot write (a folder holds the name), ends it with its own code.
    const std::string out = TempDir("leak-check");
    std::filesystem::create_directory(out + "/shot.png");
    for (const char* script : {"wait 100\n", "screenshot shot\n"}) {
        SCOPED_TRACE(script);
        const TProcessResult r =
            RunProcess({HostPath(), "--headless", "--library", BuildDir() + "/tests/libhost_fixture_app.so", "--out",
                        out, "--script", "-"},
                       {"FIXTURE_LEAK=1", "FIXTURE_EXIT=0"}, script, true);
        EXPECT_EQ(r.ExitCode, 23) << r.Err;
        EXPECT_NE(r.Err.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << r.Err;
        EXPECT_FALSE(SanitizerReport(r.Err).empty());
    }
#endif
}

}  // namespace
