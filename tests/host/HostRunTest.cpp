// The device host as a process, run on the fixture app library: the lifecycle it plays, the
// virtual clock, configuration changes, screenshots, dumps and exit codes.
#include <cairo.h>
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Headless.h"
#include "support/FileSizeLimit.h"

// Runs the host executable as a child process on a short script and checks what it leaves: exit
// code, output streams, pictures and dumps. RunHost writes the script into a fresh folder, spawns
// the host, waits for it and returns a THostRun, whose App lines come from the fixture's "app: "
// lines on the error stream. Lifecycle, Lines and FrameTimes pick from those lines what a test
// compares. The clock is virtual, so expected times are exact nanoseconds counted from T0. Folders
// stay until the whole program's tests end, so a test can read files after its run.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Every run's folder, removed when the tests end.
std::vector<fs::path> GFolders;
// googletest calls an environment's TearDown once, after the last test, so no test loses a folder
// it still reads.
class TRemoveFolders : public ::testing::Environment {
    void TearDown() override {
        for (const fs::path& folder : GFolders) fs::remove_all(folder);
    }
};
// Registered during static initialization, before the tests start. googletest takes ownership of
// the object, so nothing here deletes it.
const auto* const GRemoveFolders = ::testing::AddGlobalTestEnvironment(new TRemoveFolders);

// A fresh, empty folder, removed when the tests end.
fs::path NewFolder() {
    // mkdtemp writes the unique name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/brisvane-host-test-XXXXXX";
    GFolders.push_back(mkdtemp(folderTemplate));
    return GFolders.back();
}

// A folder's entries, sorted: a temporary file left behind shows here.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The size the host's files may grow to, as on a disk that is full from there (TFileSizeLimit).
struct TFileLimit {
    rlim_t Bytes;
    // True lets SIGXFSZ end the host at the limit; false makes the write fail, so that the host
    // can report it.
    bool Killed = false;
};

struct THostRun {
    // Stays -1 when the host could not be started. An end by a signal is given as 128 plus the
    // signal's number.
    int ExitCode = -1;
    std::string Out;
    std::string Err;
    std::vector<std::string> App;  // the fixture's lines, without "app: "
    // Holds script.txt, stdout and stderr, and the folder "out" unless the test names another one
    // with --out.
    fs::path Folder;

    // The fixture's lines that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const {
        // rfind from position 0 can match only at the very start, which makes it a test for a
        // prefix.
        std::vector<std::string> lines;
        for (const std::string& line : App)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
};

// A file that cannot be opened reads as an empty string, so a missing output shows as a failed
// comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs brisvane-host headless on the fixture with `script`; `env` adds NAME=VALUE entries; `input`
// is its standard input.
THostRun RunHost(const std::string& script, std::vector<std::string> args = {}, std::vector<std::string> env = {},
                 bool withFixture = true, bool headless = true, const std::string& input = "/dev/null",
                 std::optional<TFileLimit> fileLimit = {}) {
    THostRun run;
    run.Folder = NewFolder();
    // The temporary stream is closed at the end of this statement, so the script is wholly on disk
    // before the host starts.
    std::ofstream(run.Folder / "script.txt") << script;
    std::vector<std::string> argv{BRISVANE_HOST_EXE, "--out", (run.Folder / "out").string()};
    if (headless) argv.insert(argv.end(), {"--headless", "--script", (run.Folder / "script.txt").string()});
    if (withFixture) argv.insert(argv.end(), {"--library", BRISVANE_FIXTURE_APP});
    // The test's own options come last, because a later --out or --script takes the place of the
    // default one above.
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers reach into the strings of argv, so argv must not grow or change from here
    // until the spawn.
    std::vector<char*> cargv;
    for (std::string& arg : argv) cargv.push_back(arg.data());
    cargv.push_back(nullptr);
    // The fixture's switches only as given; no desktop display unless given.
    for (char** e = environ; *e; ++e) {
        // The caller's shell could otherwise switch on fixture behaviour or offer a desktop, and
        // results would differ from machine to machine. The test's own entries are in env already
        // and do not pass this filter.
        std::string entry = *e;
        if (entry.rfind("FIXTURE_", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("WAYLAND_DISPLAY=", 0) != 0 && entry.rfind("SDL_VIDEODRIVER=", 0) != 0)
            env.push_back(entry);
    }
    // Built only once env has stopped growing, since a push_back may move the strings these
    // pointers reach into.
    std::vector<char*> cenv;
    for (std::string& entry : env) cenv.push_back(entry.data());
    cenv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    // addopen copies the path, so the temporary string may go at the end of the statement. The
    // streams go to files, which the host can fill without anyone reading along.
    posix_spawn_file_actions_addopen(&actions, 1, (run.Folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (run.Folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid;
    int spawned;
    {
        // The block ends the limit's life right after the spawn, before this process goes on with
        // its own work.
        std::optional<TFileSizeLimit> limit;  // the host inherits it
        if (fileLimit) limit.emplace(fileLimit->Bytes, fileLimit->Killed);
        // posix_spawn returns its error number instead of setting errno, and pid holds a child
        // only when that number is 0.
        spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    }
    if (spawned == 0) {
        int status = 0;
        // The wait comes before the streams are read, so the files hold all that the host wrote.
        waitpid(pid, &status, 0);
        // A host ended by SIGXFSZ, for example, gives 128 + SIGXFSZ, which cannot be taken for the
        // host's own fault code 2.
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.Out = ReadFile(run.Folder / "stdout");
    run.Err = ReadFile(run.Folder / "stderr");
    // A sanitizer build's report from the host (a leak at its exit among them) fails the test.
    EXPECT_EQ(run.Err.find("Sanitizer"), std::string::npos) << run.Err;
    std::istringstream lines(run.Err);
    // The host's own messages share the error stream, and the prefix tells the fixture's lines
    // apart. "app: " is five characters long, hence substr(5).
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("app: ", 0) == 0) run.App.push_back(line.substr(5));
    return run;
}

// The lifecycle callbacks only, in order.
std::vector<std::string> Lifecycle(const THostRun& run) {
    // onCreate is left out, so the lists below begin with onStart; the plain run checks separately
    // that onCreate comes first.
    std::vector<std::string> calls;
    for (const std::string& line : run.App)
        if (line.rfind("on", 0) == 0 && line.rfind("onCreate", 0) != 0) calls.push_back(line);
    return calls;
}

// The sizes are those of the default phone held upright. Tests on another device or orientation
// use only this list's length, or one entry's position.
const std::vector<std::string> LaunchCalls{"onStart",
                                           "onResume",
                                           "onNativeWindowCreated 1080x2337",
                                           "onInputQueueCreated",
                                           "onNativeWindowRedrawNeeded 1080x2337",
                                           "onWindowFocusChanged 1"};
// Focus goes first and the window outlives onStop, so the app is paused and stopped while its
// window still exists.
const std::vector<std::string> EndCalls{"onWindowFocusChanged 0", "onPause",  "onStop", "onNativeWindowDestroyed",
                                        "onInputQueueDestroyed",  "onDestroy"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Milliseconds to nanoseconds, rounded to the nearest for values from zero up: 125 gives
// 125'000'000.
int64_t Ms(double millis) { return static_cast<int64_t>(millis * 1e6 + 0.5); }
// The virtual clock's reading when a script begins.
constexpr int64_t T0 = THeadless::StartNanos;

TEST(HostRun, APlainRunLaunchesThenEndsInAndroidsOrder) {
    THostRun run = RunHost("");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    ASSERT_FALSE(run.App.empty());
    EXPECT_EQ(run.App[0].rfind("onCreate", 0), 0u);
    EXPECT_EQ(Lifecycle(run), Join({LaunchCalls, EndCalls}));
}

// Each end undoes only what was done. An activity that never started gets onDestroy alone, and a
// stop keeps the window and the queue, so the start after it creates neither and only gives the
// focus back.
TEST(HostRun, LifecycleCommands) {
    struct {
        const char* Script;
        std::vector<std::string> Args;
        std::vector<std::string> Calls;
    } const cases[] = {
        {"destroy\n", {"--no-start"}, {"onDestroy"}},
        {"start\ndestroy\n", {}, Join({LaunchCalls, EndCalls})},  // already started: nothing more
        {"", {"--no-start"}, {"onDestroy"}},
        {"dump early\nstart\n", {"--no-start"}, Join({LaunchCalls, EndCalls})},
        {"stop\nstart\n",
         {},
         Join({LaunchCalls,
               {"onWindowFocusChanged 0", "onPause", "onStop", "onStart", "onResume", "onWindowFocusChanged 1"},
               EndCalls})},
        // Destroyed while stopped: no second pause or stop.
        {"stop\ndestroy\n",
         {},
         Join({LaunchCalls,
               {"onWindowFocusChanged 0", "onPause", "onStop", "onNativeWindowDestroyed", "onInputQueueDestroyed",
                "onDestroy"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        THostRun run = RunHost(c.Script, c.Args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        EXPECT_EQ(Lifecycle(run), c.Calls);
    }
}

TEST(HostRun, ATouchInProgressIsCancelledOnStop) {
    THostRun run = RunHost("down 10 10\nstop\n");
    // 10 units at 420 dpi are 10 * 420 / 160 = 26.25 pixels, printed with one decimal as 26.2.
    EXPECT_EQ(run.Lines("motion").back().rfind("motion cancel 26.2 26.2", 0), 0u) << run.Err;
}

TEST(HostRun, ConfigurationChangesTellTheAppTheNewDisplayAndWindow) {
    struct {
        const char* Device;
        const char* Orientation;
        const char* Script;
        // The dp sizes are pixels * 160 / density, cut to whole numbers: 2400 at 420 dpi gives
        // 914. A resize to 600 x 400 units reports 424 dp of height, since the display includes
        // the status bar's 24. The square watch stays in orientation 1 and keeps its window when
        // turned, so only its rotation changes.
        std::vector<std::string> Calls;  // after the launch, before the end
    } const cases[] = {
        {"phone",
         "portrait",
         "rotate landscape\n",
         {"onConfigurationChanged orientation 2 density 420 screen 914x411 dp rotation 1",
          "onNativeWindowResized 2400x1017", "onNativeWindowRedrawNeeded 2400x1017"}},
        // Turned upside down the window keeps its size: only the configuration changes.
        {"phone",
         "portrait",
         "rotate inverted-portrait\n",
         {"onConfigurationChanged orientation 1 density 420 screen 411x914 dp rotation 2"}},
        {"phone", "portrait", "rotate portrait\n", {}},
        {"tablet",
         "landscape",
         "rotate inverted-landscape\nrotate portrait\n",
         {"onConfigurationChanged orientation 2 density 320 screen 1280x800 dp rotation 3",
          "onConfigurationChanged orientation 1 density 320 screen 800x1280 dp rotation 0",
          "onNativeWindowResized 1600x2512", "onNativeWindowRedrawNeeded 1600x2512"}},
        {"tablet",
         "portrait",
         "resize 600 400\n",
         {"onConfigurationChanged orientation 2 density 320 screen 600x424 dp rotation 0",
          "onNativeWindowResized 1200x800", "onNativeWindowRedrawNeeded 1200x800"}},
        {"watch",
         "portrait",
         "rotate landscape\n",
         {"onConfigurationChanged orientation 1 density 320 screen 227x227 dp rotation 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Device) + " " + c.Script);
        THostRun run = RunHost(c.Script, {"--device", c.Device, "--orientation", c.Orientation});
        EXPECT_EQ(run.ExitCode, 0) << run.Err;
        std::vector<std::string> calls = Lifecycle(run);
        // Must be an ASSERT: with fewer calls the iterators below would cross each other.
        ASSERT_EQ(calls.size(), LaunchCalls.size() + c.Calls.size() + EndCalls.size());
        // Only the middle is compared, because the launch calls carry a window size that differs
        // by device.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + LaunchCalls.size(), calls.end() - EndCalls.size()), c.Calls);
    }
}

TEST(HostRun, TheLaunchWindowFollowsDeviceAndOrientation) {
    THostRun run = RunHost("", {"--device", "large-phone", "--orientation", "inverted-landscape"});
    // Entry 2 follows onStart and onResume. The 1840 x 1960 screen lies on its side, and 1840 less
    // the 60 pixel status bar at 400 dpi is 1780.
    EXPECT_EQ(Lifecycle(run)[2], "onNativeWindowCreated 1960x1780");
}

std::vector<int64_t> FrameTimes(const THostRun& run) {
    std::vector<int64_t> times;
    for (const std::string& line : run.Lines("frame ")) {
        // long long matches %lld whatever type int64_t is. A line that does not parse leaves a
        // zero, which then fails the comparison of times.
        long long frame = 0, now = 0;
        std::sscanf(line.c_str(), "frame %lld now %lld", &frame, &now);
        EXPECT_EQ(frame, now) << "a frame runs at the clock's time";
        times.push_back(frame);
    }
    return times;
}

TEST(HostRun, AWaitRunsAFrameEverySixtiethAndEndsOnAFrame) {
    // 125 ms: seven frames 1/60 s apart and an eighth at 125 ms, so the last one shows that moment.
    THostRun run = RunHost("wait 125\nwait 10\n", {}, {"FIXTURE_ANIMATE=1"});
    std::vector<int64_t> expected;
    // Multiplying before dividing keeps the rounding from adding up: frame 1 is at 16'666'666 ns
    // and frame 7 at 116'666'666. An eighth full step would be at 133 ms, past the wait's end.
    for (int k = 1; k <= 7; ++k) expected.push_back(T0 + k * 1'000'000'000LL / 60);
    expected.push_back(T0 + Ms(125));
    expected.push_back(T0 + Ms(135));  // 10 ms is less than a frame: one frame at its end
    EXPECT_EQ(FrameTimes(run), expected);
}

TEST(HostRun, WithNothingPostedAWaitRunsNoFrame) {
    // The same kind of wait without FIXTURE_ANIMATE: the fixture asks for no frame, so none may
    // run.
    THostRun run = RunHost("wait 500\n");
    EXPECT_TRUE(FrameTimes(run).empty());
}

TEST(HostRun, AfterALongIdleWaitFramesKeepTheWaitsBeat) {
    // An hour goes by at once when nothing is posted; the press's delayed callback still fires
    // on time, and the frame it posts lands on the wait's 1/60 s beat.
    THostRun run = RunHost("down 10 10\nwait 3600000\nup\n");
    int64_t down = T0;
    EXPECT_EQ(run.Lines("delayed"),
              std::vector<std::string>{"delayed " + std::to_string(down + Ms(250)) + " after down 1"});
    EXPECT_EQ(FrameTimes(run), std::vector<int64_t>{down + 1'000'000'000LL / 60});
    // The release comes at exactly one hour, so skipping the idle time loses none of it.
    EXPECT_EQ(run.Lines("motion").back(), "motion up 26.2 26.2 at " + std::to_string(down + Ms(3'600'000)));
}

TEST(HostRun, ATapPressesThenReleasesFiftyMillisecondsLaterAndDelayedCallbacksFireWhenDue) {
    THostRun run = RunHost("wait 10\ntap 100 200\nwait 400\n");
    // 100 and 200 units at 420 dpi.
    int64_t down = T0 + Ms(10);
    std::vector<std::string> motions = run.Lines("motion");
    ASSERT_EQ(motions.size(), 2u) << run.Err;
    // A unit is 420 / 160 = 2.625 pixels, so 100 and 200 units are 262.5 and 525 pixels.
    EXPECT_EQ(motions[0], "motion down 262.5 525.0 at " + std::to_string(down));
    EXPECT_EQ(motions[1], "motion up 262.5 525.0 at " + std::to_string(down + Ms(50)));
    EXPECT_EQ(run.Lines("delayed"),
              std::vector<std::string>{"delayed " + std::to_string(down + Ms(250)) + " after down 1"});
    // The press posted one frame: the first frame after it.
    EXPECT_EQ(FrameTimes(run), std::vector<int64_t>{down + 1'000'000'000LL / 60});
}

TEST(HostRun, ASwipeMovesOnEveryFrame) {
    THostRun run = RunHost("swipe 0 160 160 0 50\n", {"--device", "tablet"});  // 2 pixels a unit
    // The finger goes from pixel (0, 320) to (320, 0) in 50 ms, which is three frames. Each covers
    // a third of the way: 320 / 3 = 106.7 across, 320 - 106.7 = 213.3 down. The last move and the
    // release share the end time.
    std::vector<std::string> expected{
        "motion down 0.0 320.0 at " + std::to_string(T0),
        "motion move 106.7 213.3 at " + std::to_string(T0 + 1'000'000'000LL / 60),
        "motion move 213.3 106.7 at " + std::to_string(T0 + 2'000'000'000LL / 60),
        "motion move 320.0 0.0 at " + std::to_string(T0 + Ms(50)),
        "motion up 320.0 0.0 at " + std::to_string(T0 + Ms(50)),
    };
    EXPECT_EQ(run.Lines("motion"), expected);
}

struct TPicture {
    int Width = 0, Height = 0;
    // The middle pixel as a 32-bit value with alpha in the top byte.
    uint32_t Centre = 0;
};

TPicture ReadPng(const fs::path& path) {
    // Stays all zeros when the file is missing or is no PNG, so the size checks fail instead of
    // the program.
    TPicture picture;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture.Width = cairo_image_surface_get_width(surface);
        picture.Height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // A row is stride bytes long, which may be more than width * 4, so the row is counted in
        // strides and the column in pixels of 4 bytes.
        picture.Centre =
            *reinterpret_cast<const uint32_t*>(data + (picture.Height / 2) * stride + picture.Width / 2 * 4);
    }
    // cairo returns a surface object even when reading failed, so it is destroyed on both paths.
    cairo_surface_destroy(surface);
    return picture;
}

TEST(HostRun, ScreenshotsAreTheWindowInDevicePixelsAsLastDrawn) {
    THostRun run =
        RunHost("screenshot launch\ntap 5 5\nwait 20\nscreenshot tapped\nrotate landscape\nscreenshot turned\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TPicture launch = ReadPng(run.Folder / "out/launch.png");
    EXPECT_EQ(launch.Width, 1080);
    EXPECT_EQ(launch.Height, 2337);
    EXPECT_EQ(launch.Centre, 0xFF2060C0u);
    EXPECT_EQ(ReadPng(run.Folder / "out/tapped.png").Centre, 0xFFC04020u);  // the fixture's colour after one touch
    // No wait stands between the turn and this picture, so the redraw that comes with the resize
    // must already have filled the new window.
    TPicture turned = ReadPng(run.Folder / "out/turned.png");
    EXPECT_EQ(turned.Width, 2400);
    EXPECT_EQ(turned.Height, 1017);

    // The run itself is a temporary, but its folder stays on disk until all tests end.
    TPicture watch = ReadPng(RunHost("screenshot w\n", {"--device", "watch"}).Folder / "out/w.png");
    EXPECT_EQ(watch.Width, 454);
    EXPECT_EQ(watch.Height, 406);
}

TEST(HostRun, ADumpIsTheAppsReportInTheOutFolder) {
    THostRun run = RunHost("tap 10 20\ndump state\n");
    // The tap's place in pixels: 10 * 2.625 = 26.25, printed as 26.2, and 20 * 2.625 = 52.5.
    EXPECT_EQ(ReadFile(run.Folder / "out/state.json"),
              "{\"what\": \"tree\", \"width\": 1080, \"height\": 2337, \"downs\": 1, \"last\": [26.2, 52.5]}\n");
}

TEST(HostRun, AnOutputThatCannotBeWrittenStopsTheScriptAndEndsTheHostWithTwo) {
    struct {
        const char* Script;
        // Counted from 1, as the error message counts the script's lines.
        int Line;
        const char* Name;  // of the output that fails
        bool Taken;        // a folder holds the name already
        rlim_t Limit;      // the size files may grow to, or 0 for no limit
        const char* Reason;
    } const cases[] = {
        {"wait 10\nscreenshot shot\ntap 5 5\n", 2, "shot.png", false, 4096, "File too large"},
        {"screenshot shot\ntap 5 5\n", 1, "shot.png", true, 0, "Is a directory"},
        {"dump state\ntap 5 5\n", 1, "state.json", true, 0, "Is a directory"},
    };
    for (const auto& c : cases) {
        // The app may return from its destroy or end the process there with a code of its own.
        for (std::vector<std::string> env : {std::vector<std::string>{}, {"FIXTURE_EXIT=0"}, {"FIXTURE_EXIT=7"}}) {
            SCOPED_TRACE(std::string(c.Script) + (env.empty() ? "" : " " + env[0]));
            // A folder of the test's own, made before the run so that a name in it can already be
            // taken.
            fs::path out = NewFolder();
            if (c.Taken) fs::create_directory(out / c.Name);
            std::optional<TFileLimit> limit;
            // The limit holds for all files the host writes, the captured error stream among them,
            // so it must leave room for the message checked below.
            if (c.Limit) limit = TFileLimit{c.Limit};
            THostRun run = RunHost(c.Script, {"--out", out.string()}, env, true, true, "/dev/null", limit);
            // The host's own fault wins over the code the app ends with, be it 0 or 7.
            EXPECT_EQ(run.ExitCode, 2) << run.Err;
            std::string error = "script:" + std::to_string(c.Line) + ": cannot write " + (out / c.Name).string() +
                                ": " + c.Reason + "\n";
            // Searched for and not compared whole, because the fixture's lines are in the same
            // stream.
            EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
            // The script stops there, and the activity ends as after a script's last line.
            EXPECT_TRUE(run.Lines("motion").empty());
            EXPECT_EQ(Lifecycle(run), Join({LaunchCalls, EndCalls}));
            // A half-written or temporary file would show here; only the folder that was there
            // before may remain.
            EXPECT_EQ(Entries(out), c.Taken ? std::vector<std::string>{c.Name} : std::vector<std::string>{});
        }
    }
}

TEST(HostRun, AFailedOrInterruptedScreenshotKeepsTheEarlierPictureWhole) {
    // The first picture (263 x 263, solid) takes well under 4 KB, the second one more.
    const char* script = "resize 100 100\nscreenshot shot\nresize 1000 1000\nscreenshot shot\ntap 5 5\n";
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "ended by the signal in the middle of the write" : "the write fails");
        // 100 units are 262.5 pixels, rounded to 263, and that picture fits in the limit. At 1000
        // units the window is far larger, and its picture crosses 4096 bytes.
        THostRun run = RunHost(script, {}, {}, true, true, "/dev/null", TFileLimit{4096, killed});
        EXPECT_EQ(run.ExitCode, killed ? 128 + SIGXFSZ : 2) << run.Err;
        // The name must still hold the first picture, which shows that the second write did not
        // touch it before it was complete.
        TPicture picture = ReadPng(run.Folder / "out/shot.png");
        EXPECT_EQ(picture.Width, 263);
        EXPECT_EQ(picture.Height, 263);
        EXPECT_TRUE(run.Lines("motion").empty());
        // A process ended by a signal has no chance to clean up, so a leftover file is ruled out
        // only for the write that fails.
        if (!killed) {
            EXPECT_EQ(Entries(run.Folder / "out"), std::vector<std::string>{"shot.png"});
        }
    }
}

TEST(HostRun, ASymbolicLinkAtAnOutputsNameIsReplacedNotFollowed) {
    fs::path folder = NewFolder(), out = folder / "out", victim = folder / "victim.txt", made = folder / "made";
    fs::create_directory(out);
    std::ofstream(victim) << "keep";
    // This link leads to an existing file, so following it would overwrite "keep".
    fs::create_symlink(victim, out / "shot.png");
    fs::create_symlink(made, out / "state.json");  // dangling: following it would make the file
    THostRun run = RunHost("screenshot shot\ndump state\n", {"--out", out.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // symlink_status looks at the name itself; a plain status call would follow a link and report
    // on its target.
    for (const char* name : {"shot.png", "state.json"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out / name))) << name;
    EXPECT_EQ(ReadPng(out / "shot.png").Width, 1080);
    EXPECT_EQ(ReadFile(out / "state.json").rfind("{\"what\": \"tree\"", 0), 0u);
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
}

TEST(HostRun, TheExitCodeIsTheProgramsOrTwoForTheHostsOwnFaults) {
    EXPECT_EQ(RunHost("", {}, {"FIXTURE_EXIT=0"}).ExitCode, 0);
    EXPECT_EQ(RunHost("", {}, {"FIXTURE_EXIT=7"}).ExitCode, 7);
    EXPECT_EQ(RunHost("destroy\n", {"--no-start"}, {"FIXTURE_EXIT=3"}).ExitCode, 3);

    struct {
        // A std::string, unlike the other tables' const char*, because one script holds a NUL that
        // a C string would end at. The s suffix on that literal keeps the characters after it.
        std::string Script;
        std::vector<std::string> Args;
        bool WithFixture;
        // The start of the error stream, not all of it: some rows stop before the part that
        // depends on the system.
        const char* Message;
        // Becomes the host's standard input; only the row that reads its script from there needs
        // another one.
        const char* Input = "/dev/null";
    } const faults[] = {
        {"wait 10\nwait -1\n", {}, true, "script:2: wait: MS must not be negative, got -1\n"},
        {"wait 10\nscreenshot shot\0.png\n"s,
         {},
         true,
         "script:2: screenshot: the name \"shot\\0.png\" must be a plain file name (no slash, no \"..\", no NUL)\n"},
        {"",
         {"--device", "toaster"},
         true,
         "brisvane-host: unknown device \"toaster\" (phone, phone-735, large-phone, tablet, watch)\n"},
        {"", {"--orientation", "up"}, true, "brisvane-host: unknown orientation \"up\""},
        {"", {"--library", "/nonexistent/libapp.so"}, false, "brisvane-host: no app library at /nonexistent/libapp.so"},
        {"", {"--library", BRISVANE_HOST_EXE}, false, "brisvane-host: cannot load the app library"},
        {"", {"--bogus"}, true, "brisvane-host: unknown option \"--bogus\""},
        {"",
         {"--script", "/nonexistent/s.txt"},
         true,
         "brisvane-host: cannot read the script /nonexistent/s.txt: No such file or directory\n"},
        // A folder opens like a file; only reading it fails.
        {"", {"--script", "/"}, true, "brisvane-host: cannot read the script /: Is a directory\n"},
        {"",
         {"--script", "-"},
         true,
         "brisvane-host: cannot read the script from standard input: Is a directory\n",
         "/"},
        {"", {"--out", "/proc/version/shots"}, true, "brisvane-host: cannot make the folder /proc/version/shots"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.Message);
        THostRun run = RunHost(fault.Script, fault.Args, {}, fault.WithFixture, true, fault.Input);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err.rfind(fault.Message, 0), 0u) << run.Err;
        // The script is checked whole before the app starts, so a fault in its second line keeps
        // the first from running too.
        EXPECT_TRUE(run.App.empty()) << "nothing of the app ran";
    }
}

TEST(HostRun, AScriptOnStandardInputRuns) {
    char path[] = "/tmp/brisvane-host-stdin-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; the stream below opens the file again by that name.
    close(fd);
    std::ofstream(path) << "tap 10 20\n";
    // The "-" comes after the default script file on the command line and replaces it; path is
    // opened as the host's descriptor 0.
    THostRun run = RunHost("", {"--script", "-"}, {}, true, true, path);
    fs::remove(path);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // One tap is a press and a release, hence two lines.
    EXPECT_EQ(run.Lines("motion").size(), 2u) << run.Err;
}

TEST(HostRun, WithoutADisplayTheWindowedHostSaysHowToRunHeadless) {
    // Run without --headless. RunHost has already taken the inherited display settings out of the
    // environment, so the result is the same on a desktop.
    THostRun run = RunHost("", {}, {}, true, false);
    EXPECT_EQ(run.ExitCode, 2);
    // Compared whole, so the message must be the only thing on the error stream.
    EXPECT_EQ(run.Err,
              "brisvane-host: there is no display to open a window on; run headless instead: "
              "brisvane-host --headless [--script FILE]\n");
}

TEST(HostRun, ALibraryWithoutTheEntryIsRefused) {
    // The stand-in Android library itself loads fine but has no activity entry.
    THostRun run = RunHost("", {"--library", BRISVANE_ANDROID_LIB}, {}, false);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("exports no ANativeActivity_onCreate"), std::string::npos) << run.Err;
}

// The fixture library's bytes, with what the tests cut or change in them.
struct TElfFile {
    // Header and Segment look straight into this buffer, so a change through Header() changes the
    // bytes written out later.
    std::string Bytes;

    // Bytes must hold at least a whole ELF header; the test asserts this before its first use.
    Elf64_Ehdr& Header() { return *reinterpret_cast<Elf64_Ehdr*>(Bytes.data()); }
    // i must be below e_phnum, and the table must lie inside Bytes.
    const Elf64_Phdr& Segment(size_t i) {
        return *reinterpret_cast<const Elf64_Phdr*>(Bytes.data() + Header().e_phoff + i * sizeof(Elf64_Phdr));
    }
};

TEST(HostRun, ALibraryThatIsNotAWholeSharedObjectForThisMachineIsRefused) {
    TElfFile real{ReadFile(BRISVANE_FIXTURE_APP)};
    ASSERT_GE(real.Bytes.size(), sizeof(Elf64_Ehdr));
    uint64_t phoff = real.Header().e_phoff, phnum = real.Header().e_phnum;
    uint64_t tableEnd = phoff + phnum * sizeof(Elf64_Phdr);
    // Two entries at least, so that cutting after the first one really leaves the table
    // incomplete.
    ASSERT_GE(phnum, 2u);
    // The loadable segment that ends last in the file.
    auto end = [&](size_t i) { return real.Segment(i).p_offset + real.Segment(i).p_filesz; };
    // phnum is no valid index and stands for "none found yet"; the ASSERT after the loop relies on
    // it.
    size_t last = phnum;
    for (size_t i = 0; i < phnum; ++i)
        if (real.Segment(i).p_type == PT_LOAD && (last == phnum || end(i) > end(last))) last = i;
    ASSERT_LT(last, phnum);
    // With the segment that ends last, a cut one byte before its end leaves the loadable segments
    // that end earlier whole, so the message must name this one.
    uint64_t loadStart = real.Segment(last).p_offset, loadEnd = end(last);
    std::string lastSegment = "the loadable segment of program header " + std::to_string(last);
#if defined(__x86_64__)
    // The machine the tests do not run on, written into the header to make a library that is whole
    // but foreign.
    const uint16_t otherMachine = EM_AARCH64;
    const std::string machines = "built for aarch64, not x86-64";
#else
    const uint16_t otherMachine = EM_X86_64;
    const std::string machines = "built for x86-64, not aarch64";
#endif
    auto cut = [&](uint64_t length) { return real.Bytes.substr(0, length); };
    // Works on a copy, so the cases do not affect one another and real stays whole for the next
    // one.
    auto changed = [&](const std::function<void(TElfFile&)>& change) {
        TElfFile file = real;
        change(file);
        return file.Bytes;
    };
    auto cutShort = [](uint64_t length, const std::string& part, uint64_t end) {
        // cut(10), for example, expects "cut short at 10 bytes: the ELF header ends at byte 64".
        return "cut short at " + std::to_string(length) + " bytes: " + part + " ends at byte " + std::to_string(end);
    };
    const struct {
        const char* Name;
        std::string Bytes;
        // The whole reason, as the host prints it after the file's path.
        std::string Problem;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"text", "#!/bin/sh\necho not a library\n", "not an ELF file"},
        {"in-ident", cut(10), cutShort(10, "the ELF header", 64)},
        {"in-header", cut(40), cutShort(40, "the ELF header", 64)},
        {"in-program-headers", cut(phoff + sizeof(Elf64_Phdr)),
         cutShort(phoff + sizeof(Elf64_Phdr), "the program header table", tableEnd)},
        // Without its last segment the loader would map pages past the file's end: SIGBUS.
        {"segment-missing", cut(loadStart), cutShort(loadStart, lastSegment, loadEnd)},
        {"in-segment", cut(loadEnd - 1), cutShort(loadEnd - 1, lastSegment, loadEnd)},
        {"program-headers-beyond", changed([](TElfFile& f) { f.Header().e_phoff = f.Bytes.size(); }),
         cutShort(real.Bytes.size(), "the program header table", real.Bytes.size() + phnum * sizeof(Elf64_Phdr))},
        {"machine", changed([&](TElfFile& f) { f.Header().e_machine = otherMachine; }), machines},
        {"class", changed([](TElfFile& f) { f.Header().e_ident[EI_CLASS] = ELFCLASS32; }),
         "a 32-bit ELF file, not 64-bit"},
        {"byte-order", changed([](TElfFile& f) { f.Header().e_ident[EI_DATA] = ELFDATA2MSB; }),
         "not a little-endian ELF file"},
        {"executable", changed([](TElfFile& f) { f.Header().e_type = ET_EXEC; }), "an executable, not a shared object"},
        {"object", changed([](TElfFile& f) { f.Header().e_type = ET_REL; }), "an object file, not a shared object"},
    };
    char folderTemplate[] = "/tmp/brisvane-host-elf-XXXXXX";
    fs::path folder = mkdtemp(folderTemplate);
    // Made apart from NewFolder under another name, so it has to be listed for removal here.
    GFolders.push_back(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::path path = folder / (std::string(c.Name) + ".so");
        // Binary mode and operator<< on a std::string write all bytes, NULs included, and the
        // temporary stream closes before the host opens the file.
        std::ofstream(path, std::ios::binary) << c.Bytes;
        THostRun run = RunHost("", {"--library", path.string()}, {}, false);
        EXPECT_EQ(run.ExitCode, 2);
        // Equality shows that the host refused the file by its own check, with no further line
        // from the loader or the app.
        EXPECT_EQ(run.Err, "brisvane-host: cannot load the app library " + path.string() + ": " + c.Problem + "\n");
        EXPECT_TRUE(run.App.empty());
    }
}

TEST(HostRun, ListsTheDevicesWithTheirClasses) {
    THostRun run = RunHost("", {"--list-devices"});
    EXPECT_EQ(run.ExitCode, 0);
    // Compared whole, so the order of the profiles and the width of the columns count as well.
    EXPECT_EQ(run.Out,
              "phone        1080 x 2400  420 dpi  telephony     Phone, not large\n"
              "phone-735    1470 x 1568  320 dpi  telephony     Phone, not large\n"
              "large-phone  1840 x 1960  400 dpi  telephony     Phone, large\n"
              "tablet       1600 x 2560  320 dpi  no telephony  Tablet\n"
              "watch         454 x  454  320 dpi  no telephony  Watch\n");
    // The fixture library was on the command line too, yet listing the devices must end the host
    // without starting it.
    EXPECT_TRUE(run.App.empty());
}

}  // namespace
