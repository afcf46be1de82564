// The leak check reaches the hosts that the system tests start: a child that loses memory before
// its exit fails its test in the sanitizer build.
#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

TEST(LeakCheck, AHostWhoseAppLosesMemoryBeforeItsExitIsReported) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build checks for leaks";
#else
    // The fixture app loses a block in onDestroy, then ends the process with exit() as a halt does.
    const TProcessResult r = RunProcess({HostPath(), "--headless", "--library", BuildDir() + "/tests/libhost_fixture_app.so", "--script", "-"},
                                        {"FIXTURE_LEAK=1", "FIXTURE_EXIT=0"}, "wait 100\n", true);
    EXPECT_EQ(r.ExitCode, 23) << r.Err;
    EXPECT_NE(r.Err.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << r.Err;
    EXPECT_FALSE(SanitizerReport(r.Err).empty());
#endif
}

}  // namespace
