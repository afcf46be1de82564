// The host's output files: written whole under their name or not at all, through real failures (a
// write past the file size limit, as on a full disk; a name a folder holds; a folder that is not
// there), an earlier file of the name kept until the new one is whole, a symbolic link replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Output.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `text` as an output's content does.
std::function<std::string(int)> Writes(const std::string& text) {
    return [text](int fd) -> std::string { return WriteAll(fd, text.data(), text.size()) ? "" : std::strerror(errno); };
}

class Output : public ::testing::Test {
protected:
    fs::path Folder;

    void SetUp() override {
        char folderTemplate[] = "/tmp/brisvane-output-test-XXXXXX";
        Folder = mkdtemp(folderTemplate);
    }
    void TearDown() override { fs::remove_all(Folder); }

    // The folder's entries, sorted: a temporary file left behind shows here.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Output, WritesTheFileUnderItsNameWithTheModeOfANewFile) {
    fs::path path = Folder / "state.json";
    EXPECT_EQ(WriteWhole(path, Writes("{}\n")), "");
    EXPECT_EQ(ReadText(path), "{}\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"state.json"});
    mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    // A name without a folder is in the current one.
    fs::path here = fs::current_path();
    fs::current_path(Folder);
    EXPECT_EQ(WriteWhole("plain.png", Writes("png")), "");
    fs::current_path(here);
    EXPECT_EQ(ReadText(Folder / "plain.png"), "png");
}

TEST_F(Output, AFailedWriteKeepsTheEarlierFileWholeAndLeavesNothingElse) {
    fs::path path = Folder / "shot.png";
    ASSERT_EQ(WriteWhole(path, Writes("the earlier picture")), "");

    // The content stops short: part of it was written already.
    EXPECT_EQ(WriteWhole(path,
                         [](int fd) -> std::string {
                             EXPECT_TRUE(WriteAll(fd, "half", 4));
                             return "the app stopped";
                         }),
              "cannot write " + path.string() + ": the app stopped");
    EXPECT_EQ(ReadText(path), "the earlier picture");
    EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});

    // The disk is full after the first kilobyte.
    std::string error;
    {
        TFileSizeLimit limit(1024);
        error = WriteWhole(path, Writes(std::string(100'000, 'x')));
    }
    EXPECT_EQ(error, "cannot write " + path.string() + ": " + std::strerror(EFBIG));
    EXPECT_EQ(ReadText(path), "the earlier picture");
    EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});
}

TEST_F(Output, ASymbolicLinkAtTheNameIsReplacedNotFollowed) {
    fs::path victim = Folder / "victim.txt", made = Folder / "made-through-the-link";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, Folder / "shot.png");
    fs::create_symlink(made, Folder / "state.json");  // dangling: following it would make the file

    EXPECT_EQ(WriteWhole(Folder / "shot.png", Writes("picture")), "");
    EXPECT_EQ(WriteWhole(Folder / "state.json", Writes("{}")), "");
    for (const char* name : {"shot.png", "state.json"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Folder / name))) << name;
    EXPECT_EQ(ReadText(Folder / "shot.png"), "picture");
    EXPECT_EQ(ReadText(victim), "keep");
    EXPECT_FALSE(fs::exists(made));
}

TEST_F(Output, ANameThatCannotBeTakenLeavesNothingBehind) {
    fs::create_directory(Folder / "taken.png");
    struct {
        fs::path Path;
        int Error;
    } const cases[] = {
        {Folder / "taken.png", EISDIR},         // the rename fails, after the content was written
        {Folder / "missing/shot.png", ENOENT},  // the temporary file cannot be made
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(WriteWhole(c.Path, Writes("picture")),
                  "cannot write " + c.Path.string() + ": " + std::strerror(c.Error));
        EXPECT_EQ(Entries(), std::vector<std::string>{"taken.png"});
        EXPECT_TRUE(fs::is_empty(Folder / "taken.png"));
    }
}

}  // namespace
