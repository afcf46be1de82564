// Start-up and halt as seen from outside: the host runs a test-only library built from the real
// platform and system with a traced module table and a chosen fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/PrintRow.h"
#include "support/Process.h"

namespace {

std::string FaultLibrary() { return BuildDir() + "/tests/libbrisvane-fault.so"; }

TProcessResult RunHost(const std::string& fault, const std::string& script, std::vector<std::string> extra = {},
                       std::vector<std::string> env = {}) {
    std::vector<std::string> argv{HostPath(), "--headless", "--library", FaultLibrary(), "--script", "-"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    env.push_back("BRISVANE_FAULT=" + fault);
    return RunProcess(argv, env, script);
}

// Opens the drawer, so its menu's texts are drawn (the first frame has no text).
constexpr const char* DrawText = "tap 29 29\nwait 300\ndestroy\n";

// The "init X" / "fini X" lines, in order.
std::vector<std::string> Trace(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("init ", 0) == 0 || line.rfind("fini ", 0) == 0 || line.rfind("Form1 ", 0) == 0)
            lines.push_back(line);
    return lines;
}

const std::vector<std::string> StartOrder = {
    "init System.Exceptions", "init UI.Controls", "init UI.Platform.Android", "init lyempresa", "init lycliente",
    "init lyempleados",       "init multi1"};
const std::vector<std::string> HaltOrder = {"fini Brisvane",    "fini multi1",
                                            "fini lyempleados", "fini lycliente",
                                            "fini lyempresa",   "fini UI.Platform.Android",
                                            "fini UI.Controls", "fini System.Exceptions",
                                            "Form1 empty"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Startup, ModulesStartInTableOrderAndHaltInReverse) {
    auto r = RunHost("", "destroy\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Trace(r.Err), Concat(StartOrder, HaltOrder));
}

TEST(Startup, DestroyBeforeStartHaltsWithNoFormEverCreated) {
    auto r = RunHost("", "destroy\n", {"--no-start"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Trace(r.Err), Concat(StartOrder, HaltOrder));
}

TEST(Startup, FailedModuleInitialisationFinalisesBegunEntriesAndEndsWithRuntimeError217) {
    auto r = RunHost("init:lycliente", "destroy\n");
    EXPECT_EQ(r.ExitCode, 217) << r.Err;
    // Every begun entry once, the last begun first, the failing one included.
    std::vector<std::string> expected = {"init System.Exceptions",
                                         "init UI.Controls",
                                         "init UI.Platform.Android",
                                         "init lyempresa",
                                         "init lycliente",
                                         "fini lycliente",
                                         "fini lyempresa",
                                         "fini UI.Platform.Android",
                                         "fini UI.Controls",
                                         "fini System.Exceptions",
                                         "Form1 empty"};
    EXPECT_EQ(Trace(r.Err), expected);
    EXPECT_TRUE(std::regex_search(r.Err, std::regex("(^|\n)Runtime error 217 at [0-9A-F]{16}\n"))) << r.Err;
    EXPECT_EQ(r.Err.find("Exception "), std::string::npos) << r.Err;
}

struct ReportCase {
    const char* Fault;
    const char* ClassName;
    const char* Module;  // a standard exception keeps no address, so no module holds it
    const char* Message;
    friend void PrintTo(const ReportCase& c, std::ostream* os) {
        PrintRow(os, c.Fault, c.ClassName, c.Module, c.Message);
    }
};

class StartupReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(StartupReport, ExceptionAfterInitialisationGivesTheTwoLineReportAndExitCode1) {
    const ReportCase& c = GetParam();
    auto r = RunHost(c.Fault, "destroy\n");
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    std::regex report(std::string("(^|\n)Exception ") + c.ClassName + " in module " + c.Module +
                      " at [0-9A-F]{16}\\.\n" + c.Message + "\n");
    EXPECT_TRUE(std::regex_search(r.Err, report)) << r.Err;
    // Form1 is empty when the exception reaches the procedure (its first "Form1" line), and the halt
    // still finalises every module.
    EXPECT_EQ(Trace(r.Err), Concat(Concat(StartOrder, {"Form1 empty"}), HaltOrder));
    EXPECT_EQ(r.Err.find("Runtime error"), std::string::npos) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupReport,
    ::testing::Values(ReportCase{"initialize", "EInvalidOperation", "libbrisvane-fault\\.so", "Initialize failed\\."},
                      ReportCase{"mainform", "EReadError", "libbrisvane-fault\\.so", "[^\n]*NoSuchProperty[^\n]*"},
                      ReportCase{"mainform-oom", "EOutOfMemory", "<unknown>", "Out of memory\\."},
                      ReportCase{"mainform-std", "Exception", "<unknown>", "Failing layout too long\\."}),
    [](const auto& info) {
        std::string name = info.param.Fault;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A run-time error: the halt writes its line first, after any line that says why, then runs the exit
// procedures (the forms destroyed) and every finalisation; no exception report, no signal.
struct RuntimeErrorCase {
    const char* Name;
    const char* Fault;
    const char* Script;
    int Code;
    const char* Why;  // the line before the run-time error line, empty for none
    friend void PrintTo(const RuntimeErrorCase& c, std::ostream* os) {
        PrintRow(os, c.Name, c.Fault, c.Script, c.Code, c.Why);
    }
};

class StartupRuntimeError : public ::testing::TestWithParam<RuntimeErrorCase> {};

TEST_P(StartupRuntimeError, TheLineComesFirstThenTheWholeHalt) {
    const RuntimeErrorCase& c = GetParam();
    auto r = RunHost(c.Fault, c.Script);
    EXPECT_EQ(r.ExitCode, c.Code) << r.Err;
    const std::string line = "Runtime error " + std::to_string(c.Code) + " at [0-9A-F]{16}\n";
    EXPECT_TRUE(std::regex_search(r.Err, std::regex("(^|\n)" + std::string(c.Why) + line))) << r.Err;
    EXPECT_EQ(Trace(r.Err), Concat(StartOrder, HaltOrder));
    EXPECT_LT(r.Err.find("Runtime error"), r.Err.find("fini Brisvane")) << r.Err;
    EXPECT_EQ(r.Err.find("Exception "), std::string::npos) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupRuntimeError,
    ::testing::Values(
        // Without the exception procedure an unhandled exception is run-time error 217.
        RuntimeErrorCase{"NoExceptionProcedure", "exception-proc", "destroy\n", 217, ""},
        // A drawing library that cannot be found, as the first text opens it.
        RuntimeErrorCase{"NoCairo", "no-library:libcairo.so.2", DrawText, 127,
                         "Brisvane: cannot draw lines or text: [^\n]*libcairo\\.so\\.2: cannot open[^\n]*\n"},
        RuntimeErrorCase{"NoPango", "no-library:libpangocairo-1.0.so.0", DrawText, 127,
                         "Brisvane: cannot draw text: [^\n]*libpangocairo-1\\.0\\.so\\.0: cannot open[^\n]*\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Without Roboto the app says so once, on the first text, and goes on in another font.
struct FontCase {
    const char* Name;
    const char* Dir;  // the one font folder of fontconfig's configuration; empty for an empty folder
    friend void PrintTo(const FontCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Dir); }
};

class StartupFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(StartupFonts, NoRobotoIsSaidOnceAndTheAppGoesOn) {
    const FontCase& c = GetParam();
    const std::string dir = TempDir(std::string("startup-fonts-") + c.Name);
    const std::string config = dir + "/fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (*c.Dir ? c.Dir : dir.c_str())
                          << "</dir><cachedir>" << dir << "</cachedir></fontconfig>\n";
    // Texts in many frames and on two screens: the drawer's menu, then the client screen.
    auto r = RunHost("no-roboto", "tap 29 29\nwait 300\ntap 100 66\nwait 300\ntap 29 29\nwait 300\ndestroy\n", {},
                     {"FONTCONFIG_FILE=" + config});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    const std::string warning = "Brisvane: no Roboto font found; text is drawn in a fallback font\n";
    const std::size_t first = r.Err.find(warning);
    EXPECT_NE(first, std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find(warning, first + 1), std::string::npos) << r.Err;
    EXPECT_EQ(Trace(r.Err), Concat(StartOrder, HaltOrder));
}

INSTANTIATE_TEST_SUITE_P(Faults, StartupFonts,
                         ::testing::Values(FontCase{"NoFontAtAll", ""},
                                           FontCase{"OtherFontsOnly", "/usr/share/fonts/truetype/dejavu"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Startup, FailingFinalisationStillFinalisesTheRest) {
    auto r = RunHost("fini:multi1", "destroy\n");
    EXPECT_EQ(Trace(r.Err), Concat(StartOrder, HaltOrder));
    // The exception procedure went with its module, so the late exception is a run-time error.
    EXPECT_EQ(r.ExitCode, 217) << r.Err;
}

}  // namespace

namespace {

TEST(Startup, ASecondActivityCreationInTheProcessRunsNothingAgain) {
    auto r = RunProcess({BuildDir() + "/tests/second-create", FaultLibrary()}, {"BRISVANE_FAULT="});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    auto trace = Trace(r.Err);
    EXPECT_EQ(trace, StartOrder);  // the modules once, and no halt
    EXPECT_LT(r.Err.find("init multi1"), r.Err.find("created once"));
    EXPECT_NE(r.Err.find("created twice"), std::string::npos);
}

}  // namespace

namespace {

TEST(Startup, ALibraryWithoutAMainBodyIsCreatedAndDestroyedQuietly) {
    auto r = RunProcess(
        {HostPath(), "--headless", "--library", BuildDir() + "/tests/libbrisvane-nomain.so", "--script", "-"}, {},
        "wait 100\ndestroy\n");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(Trace(r.Err).empty()) << r.Err;
}

}  // namespace
