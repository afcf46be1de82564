// The app's outputs on a full disk: a screenshot or dump that cannot be written whole stops the
// script and leaves no file, and the host ends with 2 though the app, destroyed, halts with 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "support/FileSizeLimit.h"

namespace {

TEST(OutputFault, AnOutputThatCannotBeWrittenWholeEndsTheRunWithTwoAndLeavesNoFile) {
    struct {
        const char* Command;
        const char* File;
        const char* Reason;
    } const cases[] = {
        {"screenshot shot", "shot.png", "File too large"},
        // The app's own writes fail, and it says so.
        {"dump state", "state.json", "the app did not write its report whole (File too large)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        THostRun run;
        {
            TFileSizeLimit limit(1024);  // the window's picture and the report both take more
            run = RunHost(std::string("output-fault-") + c.File, std::string("wait 20\n") + c.Command + "\n");
        }
        EXPECT_EQ(run.ExitCode, 2) << run.Err;
        std::string error = "script:2: cannot write " + run.OutDir + "/" + c.File + ": " + c.Reason + "\n";
        EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
        EXPECT_TRUE(std::filesystem::is_empty(run.OutDir)) << "no file under the name, and no temporary one";
    }
}

}  // namespace
