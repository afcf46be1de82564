// The host's script reader: good lines become commands, each bad line gets its number and a message,
// and a script with any bad line gives no commands at all.
#include <gtest/gtest.h>

#include "Script.h"

namespace {

using namespace std::string_literals;

// One accepted line and the command expected from it. Name is "" for a command that takes none.
// `rotate` fills neither Numbers nor Name: its argument goes to Orientation, which has no column
// here and is checked after the loop.
struct TGoodLine {
    const char* Text;
    TCommandKind Kind;
    // In the order the line gives them, so a swipe holds X1, Y1, X2, Y2, MS.
    std::vector<double> Numbers;
    const char* Name;
};

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const TGoodLine lines[] = {
        {"wait 125", TCommandKind::Wait, {125}, ""},
        {"wait 0", TCommandKind::Wait, {0}, ""},
        {"  tap 10.5 20  ", TCommandKind::Tap, {10.5, 20}, ""},
        {"swipe 0 100 200 100 300", TCommandKind::Swipe, {0, 100, 200, 100, 300}, ""},
        {"down 1 2", TCommandKind::Down, {1, 2}, ""},
        {"move 3 4", TCommandKind::Move, {3, 4}, ""},
        {"up", TCommandKind::Up, {}, ""},
        {"resize 600 400 # a comment", TCommandKind::Resize, {600, 400}, ""},
        {"screenshot phone-open", TCommandKind::Screenshot, {}, "phone-open"},
        {"dump tree.1", TCommandKind::Dump, {}, "tree.1"},
        {"rotate inverted-landscape", TCommandKind::Rotate, {}, ""},
        {"stop", TCommandKind::Stop, {}, ""},
        {"start", TCommandKind::Start, {}, ""},
        {"destroy", TCommandKind::Destroy, {}, ""},
    };
    for (const TGoodLine& line : lines) {
        SCOPED_TRACE(line.Text);
        // Each line after its own preconditions: `move` and `up` need a finger down, `start` a stop.
        std::string prefix = line.Kind == TCommandKind::Move || line.Kind == TCommandKind::Up ? "down 0 0\n"
                             : line.Kind == TCommandKind::Start                               ? "stop\n"
                                                                                              : "";
        // `true` says the activity is already started when the script begins, which is why touches
        // need no `start` before them while `start` itself needs a `stop`.
        TScript script = ParseScript(prefix + line.Text, true);
        // The streamed Errors[0] is evaluated only when the assertion fails, that is, when there
        // is at least one error to read.
        ASSERT_TRUE(script.Errors.empty()) << script.Errors[0];
        // Must stop the test here: back() on an empty vector is undefined. The last command is the
        // one under test, since a prefix adds its own command before it.
        ASSERT_FALSE(script.Commands.empty());
        const TCommand& command = script.Commands.back();
        EXPECT_EQ(command.Kind, line.Kind);
        EXPECT_EQ(command.Numbers, line.Numbers);
        EXPECT_EQ(command.Name, line.Name);
        EXPECT_EQ(command.Line, prefix.empty() ? 1 : 2);
    }
    EXPECT_EQ(ParseScript("rotate inverted-landscape", true).Commands[0].Orientation, TOrientation::InvertedLandscape);
}

TEST(Script, SkipsCommentsAndBlankLinesButCountsThem) {
    TScript script = ParseScript("# launch\n\n   \nwait 10 # ten\n#tap 1 2\ntap 1 2\n", true);
    ASSERT_TRUE(script.Errors.empty());
    ASSERT_EQ(script.Commands.size(), 2u);
    EXPECT_EQ(script.Commands[0].Line, 4);
    EXPECT_EQ(script.Commands[1].Line, 6);
}

// Script is a std::string, not a `const char*` as in TGoodLine, because some cases hold a NUL,
// where a C string would end. Those literals need the `s` suffix to keep their full length.
struct TBadLine {
    std::string Script;
    // Whether the activity is started before the first line; passed on as ParseScript's second
    // argument.
    bool Started;
    const char* Error;
};

TEST(Script, ReportsEachBadLineWithItsNumber) {
    const TBadLine cases[] = {
        {"jump 1 2", true, "script:1: unknown command \"jump\""},
        {"TAP 1 2", true, "script:1: unknown command \"TAP\""},
        {"wait 1\ntap 1", true, "script:2: tap takes 2 arguments (X Y), got 1"},
        {"stop now", true, "script:1: stop takes no arguments, got 1"},
        {"wait", true, "script:1: wait takes 1 argument (MS), got 0"},
        {"swipe 1 2 3 4", true, "script:1: swipe takes 5 arguments (X1 Y1 X2 Y2 MS), got 4"},
        {"wait ten", true, "script:1: wait: \"ten\" is not a number"},
        {"wait 10ms", true, "script:1: wait: \"10ms\" is not a number"},
        {"tap 1 nan", true, "script:1: tap: \"nan\" is not a number"},
        {"wait 1e999", true, "script:1: wait: \"1e999\" is not a number"},
        {"wait -5", true, "script:1: wait: MS must not be negative, got -5"},
        {"tap -1 5", true, "script:1: tap: X must not be negative, got -1"},
        {"resize 0 400", true, "script:1: resize: each side must be from 1 to 2000 units"},
        {"resize 400 2001", true, "script:1: resize: each side must be from 1 to 2000 units"},
        {"wait 3600001", true, "script:1: wait: MS must be at most 3600000 (one hour)"},
        {"swipe 1 1 2 2 3600001", true, "script:1: swipe: MS must be at most 3600000 (one hour)"},
        {"rotate sideways", true,
         "script:1: rotate: unknown orientation \"sideways\" (portrait, landscape, inverted-portrait or "
         "inverted-landscape)"},
        {"screenshot ../x", true,
         "script:1: screenshot: the name \"../x\" must be a plain file name (no slash, no \"..\", no NUL)"},
        {"dump /etc/passwd", true,
         "script:1: dump: the name \"/etc/passwd\" must be a plain file name (no slash, no \"..\", no NUL)"},
        {"dump a..b", true,
         "script:1: dump: the name \"a..b\" must be a plain file name (no slash, no \"..\", no NUL)"},
        // The system would cut the name at the NUL, extension and all; the message shows where it is.
        {"wait 1\nscreenshot shot\0.png"s, true,
         "script:2: screenshot: the name \"shot\\0.png\" must be a plain file name (no slash, no \"..\", no NUL)"},
        {"dump \0"s, true, "script:1: dump: the name \"\\0\" must be a plain file name (no slash, no \"..\", no NUL)"},
        // The lifecycle, followed through the script.
        {"stop\nstop", true, "script:2: stop: the activity is not started"},
        {"tap 1 2", false, "script:1: tap: the activity is not started, so it takes no touch"},
        {"stop\nswipe 1 2 3 4 5", true, "script:2: swipe: the activity is not started, so it takes no touch"},
        {"screenshot first", false, "script:1: screenshot: there is no window before the first start"},
        {"destroy\nwait 1", true, "script:2: wait: the activity is already destroyed"},
        {"up", true, "script:1: up: no finger is down"},
        {"down 1 1\nup\nmove 2 2", true, "script:3: move: no finger is down"},
        {"down 1 1\ntap 2 2", true, "script:2: tap: a finger is already down (up or cancel it first)"},
        {"down 1 1\nstop\nstart\ncancel", true, "script:4: cancel: no finger is down"},
    };
    for (const TBadLine& bad : cases) {
        SCOPED_TRACE(bad.Script);
        TScript script = ParseScript(bad.Script, bad.Started);
        // Guards Errors[0] below. A case with another count ends the whole test, so the cases
        // after it do not run.
        ASSERT_EQ(script.Errors.size(), 1u);
        EXPECT_EQ(script.Errors[0], bad.Error);
        EXPECT_TRUE(script.Commands.empty());
    }
}

TEST(Script, RefusesTheLineWhereItsTimeAddsUpPastOneHundredDays) {
    // 2400 hours are 100 days exactly; every command that moves the clock counts, a tap its 50 ms.
    std::string hours, hoursBySwipe;
    // Both scripts last 2400 hours. The second makes every even turn a swipe, 1200 of them, so a
    // count that left swipes out would reach only 50 days and miss the cases built on it.
    for (int i = 0; i < 2400; ++i) {
        hours += "wait 3600000\n";
        hoursBySwipe += i % 2 ? "wait 3600000\n" : "swipe 1 1 2 2 3600000\n";
    }
    const struct {
        std::string Script;
        std::vector<std::string> Errors;
    } cases[] = {
        {hours + "wait 0\ndown 1 1\nmove 2 2\nup\nscreenshot end\n", {}},
        {hours + "tap 1 1\n", {"script:2401: tap: the script's waits, swipes and taps add up to more than 100 days"}},
        {hoursBySwipe + "swipe 1 1 2 2 1\n",
         {"script:2401: swipe: the script's waits, swipes and taps add up to more than 100 days"}},
        // The crossing line only, not every line after it.
        {hoursBySwipe + "wait 0.5\nwait 3600000\njump\n",
         {"script:2401: wait: the script's waits, swipes and taps add up to more than 100 days",
          "script:2403: unknown command \"jump\""}},
    };
    for (const auto& c : cases) {
        // The label is the expected error, since the script itself runs to more than 2400 lines.
        SCOPED_TRACE(c.Errors.empty() ? "at the bound" : c.Errors[0]);
        TScript script = ParseScript(c.Script, true);
        EXPECT_EQ(script.Errors, c.Errors);
        EXPECT_EQ(script.Commands.empty(), !c.Errors.empty());
    }
}

TEST(Script, ReportsEveryBadLineAndRunsNone) {
    TScript script = ParseScript("wait 10\nbogus\ntap 1\nwait 10\n", true);
    ASSERT_EQ(script.Errors.size(), 2u);
    EXPECT_EQ(script.Errors[0].rfind("script:2:", 0), 0u);
    EXPECT_EQ(script.Errors[1].rfind("script:3:", 0), 0u);
    EXPECT_TRUE(script.Commands.empty());
}

// With `false` the script begins before any start. `dump` is accepted there, while a tap or a
// screenshot would be refused, so the last two lines pass only because `start` changes the state
// the parser follows.
TEST(Script, AllowsALaterStartAfterNoStart) {
    TScript script = ParseScript("dump before\nstart\ntap 1 2\nscreenshot after\n", false);
    EXPECT_TRUE(script.Errors.empty());
    EXPECT_EQ(script.Commands.size(), 4u);
}

}  // namespace
