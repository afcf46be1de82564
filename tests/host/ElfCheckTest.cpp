// The check of a library file before loading: the build's own libraries pass it whole. The files
// it refuses are in HostRunTest, as the host reports them.
#include <gtest/gtest.h>

#include "ElfCheck.h"

namespace {

TEST(ElfCheck, TheBuildsLibrariesPass) {
    for (const char* path : {BRISVANE_APP_LIB, BRISVANE_FIXTURE_APP, BRISVANE_ANDROID_LIB}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ElfProblem(path), "");
    }
}

TEST(ElfCheck, NamesWhatCannotBeRead) {
    EXPECT_EQ(ElfProblem("/nonexistent/libapp.so"), "No such file or directory");
    EXPECT_EQ(ElfProblem("/"), "not a regular file");
}

}  // namespace
