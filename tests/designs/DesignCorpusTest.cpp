// Every kept fuzzer input and every real design, read, built, drawn and destroyed as the fuzzer does:
// no crash, nothing left alive, and a design that is rejected says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/DesignInput.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reader's answer to one input: empty when it was read, else the exception's message.
std::string Outcome(const std::string& text) {
    const std::size_t live = TObject::LiveCount();
    std::string message;
    try {
        ReadDesignInput(text);
    } catch (const Exception& e) {
        message = e.Message();
        EXPECT_FALSE(message.empty()) << e.ClassName() << " without a message";
    }
    EXPECT_EQ(TObject::LiveCount(), live) << "objects outlive the input";
    return message;
}

class DesignCorpus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepareDesignInput(); }
};

TEST_F(DesignCorpus, TheFourDesignsAreReadAndDrawn) {
    for (const char* file :
         {"shell/multi1.xml", "screens/lyempresa.xml", "screens/lycliente.xml", "screens/lyempleados.xml"})
        EXPECT_EQ(Outcome(ReadFile(fs::path(BRISVANE_SOURCE_DIR) / file)), "") << file;
}

// Inputs with a known answer; every other kept input (a fuzzer's find) need only be handled.
struct TKnown {
    const char* File;
    const char* Message;  // a part of the message
};
constexpr TKnown Known[] = {
    {"nesting-101.xml", "nesting deeper than 100"},
    {"value-70000.xml", "a value longer than 65536 characters"},
};

TEST_F(DesignCorpus, EveryKeptInputIsReadOrRejectedWithAMessage) {
    const fs::path folder = fs::path(BRISVANE_SOURCE_DIR) / "tests/fuzz-corpus";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string message = Outcome(ReadFile(file));
        for (const TKnown& k : Known) {
            if (file.filename() == k.File) {
                EXPECT_NE(message.find(k.Message), std::string::npos) << message;
            }
        }
    }
}

}  // namespace
