// Choosing screens from the drawer menu, through the headless host, as a user taps.
#include <gtest/gtest.h>

#include "app-through-host/HostRun.h"
#include "support/ImageCompare.h"
#include "support/PrintRow.h"
#include "support/Process.h"

namespace {

// Points on the open drawer's entries and the closed drawer's button.
const std::string OpenDrawer = "tap 29 29\nwait 300\n";
std::string Entry(int n) { return "tap 100 " + std::to_string(44 * (n - 1) + 22) + "\n"; }

const nlohmann::json& HostedLayout(const nlohmann::json& dump) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto& host = Node(dump, "Layoutprincipal");
    if (host["children"].size() != 1) {
        ADD_FAILURE() << "the host layout holds " << host["children"].size() << " controls";
        return none;
    }
    return host["children"][0];
}

struct TScreenCase {
    int Entry;
    const char* Class;
    const char* Button;
    float X, Y;  // the button's design position in the content layout
    friend void PrintTo(const TScreenCase& c, std::ostream* os) { PrintRow(os, c.Entry, c.Class, c.Button, c.X, c.Y); }
};

class ScreenChoice : public ::testing::TestWithParam<TScreenCase> {};

TEST_P(ScreenChoice, EachEntryShowsItsScreenClosesTheDrawerAndStaysSelected) {
    const TScreenCase& c = GetParam();
    auto run =
        RunHost(std::string("choose-") + c.Class,
                OpenDrawer + Entry(c.Entry) + "dump chosen\nwait 300\ndump closed\n" + OpenDrawer + "dump reopened\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto chosen = run.Dump("chosen");
    EXPECT_EQ(FormClasses(chosen), (std::vector<std::string>{"TForm1", c.Class}));
    const auto& layout = HostedLayout(chosen);
    EXPECT_EQ(layout.value("name", ""), "Layouthijo");
    // The content layout fills the host; its button keeps its design place and 73 by 44.
    const auto& host = Node(chosen, "Layoutprincipal");
    EXPECT_FLOAT_EQ(layout.value("x", -1.0f), host.value("x", -2.0f));
    EXPECT_FLOAT_EQ(layout.value("y", -1.0f), 48);
    EXPECT_FLOAT_EQ(layout.value("width", -1.0f), host.value("width", -2.0f));
    EXPECT_FLOAT_EQ(layout.value("height", -1.0f), host.value("height", -2.0f));
    const auto& button = Node(chosen, c.Button);
    EXPECT_FLOAT_EQ(button.value("x", -1.0f), c.X);
    EXPECT_FLOAT_EQ(button.value("y", -1.0f), 48 + c.Y);
    EXPECT_FLOAT_EQ(button.value("width", -1.0f), 73);
    EXPECT_FLOAT_EQ(button.value("height", -1.0f), 44);
    EXPECT_EQ(button.value("text", ""), c.Button);
    EXPECT_EQ(Node(chosen, "MultiView1").value("state", ""), "closing");
    EXPECT_EQ(Node(run.Dump("closed"), "MultiView1").value("state", ""), "closed");
    auto reopened = run.Dump("reopened");
    EXPECT_EQ(Node(reopened, "ListBox1").value("itemIndex", -1), c.Entry - 1);
    EXPECT_TRUE(Node(reopened, "ListBoxItem" + std::to_string(c.Entry)).value("selected", false));
}

INSTANTIATE_TEST_SUITE_P(Menu, ScreenChoice,
                         ::testing::Values(TScreenCase{1, "Tempresa", "empresa", 424, 272},
                                           TScreenCase{2, "Tcliente", "cliente", 448, 320},
                                           TScreenCase{3, "Templeados", "empleados", 112, 136}),
                         [](const auto& info) { return std::string(info.param.Class); });

TEST(ScreenSwitch, AnotherEntryReplacesTheScreenAndTheSameEntryOnlyClosesTheDrawer) {
    auto run = RunHost("switch", OpenDrawer + Entry(1) + "wait 300\n" + OpenDrawer + Entry(1) +
                                     "dump same\nwait 300\n" + OpenDrawer + Entry(3) + "dump other\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto same = run.Dump("same");
    EXPECT_EQ(FormClasses(same), (std::vector<std::string>{"TForm1", "Tempresa"}));
    EXPECT_EQ(Node(same, "MultiView1").value("state", ""), "closing");
    auto other = run.Dump("other");
    // At most one screen form: the company screen went with its layout and button.
    EXPECT_EQ(FormClasses(other), (std::vector<std::string>{"TForm1", "Templeados"}));
    EXPECT_EQ(FindNode(other["tree"], "empresa"), nullptr);
    EXPECT_NE(FindNode(other["tree"], "empleados"), nullptr);
}

TEST(ScreenSwitch, AChoiceDuringTheOpeningSlideShowsTheScreenAtOnceAndReversesThePanel) {
    auto run = RunHost("during-slide",
                       "tap 29 29\nwait 150\n"
                       "tap 60 66\ndump chosen\nwait 300\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto chosen = run.Dump("chosen");
    EXPECT_EQ(FormClasses(chosen), (std::vector<std::string>{"TForm1", "Tcliente"}));
    EXPECT_EQ(Node(chosen, "MultiView1").value("state", ""), "closing");
    EXPECT_GT(Node(chosen, "MultiView1").value("x", -1e9f), -250);
    EXPECT_EQ(Node(run.Dump("end"), "MultiView1").value("state", ""), "closed");
}

TEST(ScreenSwitch, QuickTapsInARowAreSeparateClicks) {
    // The second tap lands on the entry while the panel slides away: it only closes the drawer again.
    auto run = RunHost("quick-taps", OpenDrawer + Entry(2) + Entry(2) + "dump twice\nwait 300\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto twice = run.Dump("twice");
    EXPECT_EQ(FormClasses(twice), (std::vector<std::string>{"TForm1", "Tcliente"}));
    EXPECT_EQ(Node(twice, "ListBox1").value("itemIndex", -1), 1);
    EXPECT_EQ(Node(run.Dump("end"), "MultiView1").value("state", ""), "closed");
}

TEST(ScreenSwitch, ALongPressHighlightsTheEntryAt250MsAndChoosesItOnLift) {
    auto run =
        RunHost("long-press", OpenDrawer + "down 100 66\nwait 200\ndump early\nwait 60\ndump held\nup\ndump lifted\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Node(run.Dump("early"), "ListBox1").value("itemIndex", 0), -1);
    auto held = run.Dump("held");
    EXPECT_EQ(Node(held, "ListBox1").value("itemIndex", -1), 1);
    EXPECT_EQ(FormClasses(held), std::vector<std::string>{"TForm1"});
    EXPECT_EQ(FormClasses(run.Dump("lifted")), (std::vector<std::string>{"TForm1", "Tcliente"}));
}

struct TNoClickCase {
    const char* Name;
    const char* Touch;
    friend void PrintTo(const TNoClickCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Touch); }
};

class NoClick : public ::testing::TestWithParam<TNoClickCase> {};

TEST_P(NoClick, ATouchThatIsNoTapChoosesNothing) {
    auto run =
        RunHost(std::string("no-click-") + GetParam().Name, OpenDrawer + GetParam().Touch + "wait 300\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto end = run.Dump("end");
    EXPECT_EQ(FormClasses(end), std::vector<std::string>{"TForm1"});
    EXPECT_FALSE(Node(end, "ListBoxItem2").value("pressed", true));
}

INSTANTIATE_TEST_SUITE_P(Touches, NoClick,
                         ::testing::Values(TNoClickCase{"drag_off", "down 100 66\nmove 100 120\nmove 100 200\nup\n"},
                                           TNoClickCase{"cancelled", "down 100 66\nwait 50\ncancel\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ScreenSwitch, ADragThatEndsOnTheEntryWhereItBeganIsATap) {
    auto run = RunHost("drag-back", OpenDrawer + "down 100 66\nmove 100 120\nmove 100 70\nup\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(FormClasses(run.Dump("end")), (std::vector<std::string>{"TForm1", "Tcliente"}));
}

// A control that a moving or hiding layout carries away from a finger that stays put is left by
// that finger: its pressed look goes, a hold selects nothing and the lift clicks nothing.
struct TLeftCase {
    const char* Name;
    const char* Device;
    const char* Orientation;
    std::string Hold;                // ends with the finger still down
    const char* Control;             // the control the finger went down on
    int ItemIndex;                   // the list's selection, held and after the lift
    std::vector<std::string> Forms;  // after the lift
    friend void PrintTo(const TLeftCase& c, std::ostream* os) {
        PrintRow(os, c.Name, c.Device, c.Orientation, c.Hold, c.Control, c.ItemIndex, c.Forms);
    }
};

class LeftByTheFinger : public ::testing::TestWithParam<TLeftCase> {};

TEST_P(LeftByTheFinger, AControlCarriedAwayFromAStillFingerIsLeftAsByAMoveOffIt) {
    const TLeftCase& c = GetParam();
    auto run = RunHost(std::string("left-") + c.Name, c.Hold + "dump held\nup\nwait 300\ndump lifted\n",
                       On(c.Device, c.Orientation));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto held = run.Dump("held");
    EXPECT_FALSE(Node(held, c.Control).value("pressed", true));
    EXPECT_EQ(Node(held, "ListBox1").value("itemIndex", 99), c.ItemIndex);
    auto lifted = run.Dump("lifted");
    EXPECT_EQ(FormClasses(lifted), c.Forms);
    EXPECT_EQ(Node(lifted, "ListBox1").value("itemIndex", 99), c.ItemIndex);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Node(lifted, "ListBoxItem" + std::to_string(i)).value("selected", false), i == c.ItemIndex + 1) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LeftByTheFinger,
    ::testing::Values(
        // "Menu 1" closes the drawer; the closing panel takes "Menu 3" from under the finger in 60 ms.
        TLeftCase{"drawer_closes",
                  "phone",
                  "portrait",
                  "tap 24 24\nwait 300\ntap 100 22\ndown 190 110\nwait 300\n",
                  "ListBoxItem3",
                  0,
                  {"TForm1", "Tempresa"}},
        // Turned upright, the tablet's docked panel becomes a closed drawer, hidden off the edge.
        TLeftCase{"rotate_hides",
                  "tablet",
                  "landscape",
                  "down 100 66\nwait 100\nrotate portrait\nwait 300\n",
                  "ListBoxItem2",
                  -1,
                  {"TForm1"}},
        // Turned sideways, the docked panel pushes the screen, and its button, 250 units right.
        TLeftCase{"screen_button_moves",
                  "tablet",
                  "portrait",
                  OpenDrawer + Entry(3) + "wait 300\ndown 150 206\nwait 100\nrotate landscape\nwait 50\n",
                  "empleados",
                  2,
                  {"TForm1", "Templeados"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TTargetCase {
    float DX;
    bool Pressed;
    friend void PrintTo(const TTargetCase& c, std::ostream* os) { PrintRow(os, c.DX, c.Pressed); }
};

class ScreenButtonTarget : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(ScreenButtonTarget, AScreenButtonAnswersUpToSixUnitsBeyondItsEdge) {
    // The employees button: 112..185 across, 136..180 down in the content layout, 48 below the top.
    const float x = 112 - GetParam().DX;
    auto run = RunHost(
        "target-" + std::to_string(int(GetParam().DX)),
        OpenDrawer + Entry(3) + "wait 300\ndown " + std::to_string(x) + " 206\ndump down\nup\nwait 50\ndump up\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Node(run.Dump("down"), "empleados").value("pressed", !GetParam().Pressed), GetParam().Pressed);
    auto up = run.Dump("up");
    EXPECT_FALSE(Node(up, "empleados").value("pressed", true));
    // The button runs nothing: the screen and the drawer stay as they were.
    EXPECT_EQ(FormClasses(up), (std::vector<std::string>{"TForm1", "Templeados"}));
    EXPECT_EQ(Node(up, "MultiView1").value("state", ""), "closed");
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenButtonTarget, ::testing::Values(TTargetCase{6, true}, TTargetCase{7, false}));

// The test-only app library in which the client screen cannot be built.
THostOptions FailingClientScreen(std::string device = "phone") {
    THostOptions faulty = On(std::move(device));
    faulty.Library = BuildDir() + "/tests/libbrisvane-fault.so";
    faulty.Env = {"BRISVANE_FAULT=screen"};
    return faulty;
}

TEST(ScreenSwitch, AScreenThatFailsToBuildShowsOneErrorDialogAndTheProgramGoesOn) {
    auto run = RunHost(
        "failing-screen",
        OpenDrawer + Entry(1) + "wait 300\n" + OpenDrawer + Entry(2) + "wait 300\ndump failed\nscreenshot failed\n",
        FailingClientScreen());
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto failed = run.Dump("failed");
    // The old screen is gone, the host is empty, the drawer stays open and one dialog shows.
    EXPECT_EQ(FormClasses(failed), std::vector<std::string>{"TForm1"});
    EXPECT_TRUE(Node(failed, "Layoutprincipal")["children"].empty());
    EXPECT_EQ(Node(failed, "MultiView1").value("state", ""), "open");
    ASSERT_TRUE(failed["dialog"].is_object());
    EXPECT_NE(failed["dialog"].value("message", "").find("Sideways"), std::string::npos) << failed["dialog"];
    // The frames under the dialog, the tapped entry's ripple among them, add up to the same picture
    // as painting it afresh: the panel's border line beside "Menu 2" as beside the empty rows below.
    const TImage shot = LoadPng(run.Screenshot("failed"));
    constexpr float PhoneDensity = 2.625f, BorderLine = 250.1f;
    EXPECT_EQ(ColourName(ProbeUnits(shot, BorderLine, 66, PhoneDensity)),
              ColourName(ProbeUnits(shot, BorderLine, 200, PhoneDensity)));
    EXPECT_TRUE(MatchesGolden(shot, "shell_phone_failing_screen", {8, 0.002}));
}

// The watch's window is 227 by 203 units: the long message is cut, and the card with its OK button
// keeps within the window less its margins, so a tap on the button closes the dialog.
TEST(ScreenSwitch, OnTheWatchTheErrorDialogFitsTheWindowAndItsOkButtonClosesIt) {
    auto run =
        RunHost("failing-screen-watch",
                OpenDrawer + Entry(2) + "wait 300\ndump failed\nscreenshot failed\ntap 163 144\nwait 50\ndump closed\n",
                FailingClientScreen("watch"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto failed = run.Dump("failed");
    ASSERT_EQ(failed["window"].value("deviceClass", ""), "Watch");
    ASSERT_TRUE(failed["dialog"].is_object());
    EXPECT_TRUE(MatchesGolden(LoadPng(run.Screenshot("failed")), "shell_watch_failing_screen", {8, 0.002}));
    EXPECT_TRUE(run.Dump("closed")["dialog"].is_null());
}

}  // namespace

namespace {

TEST(ScreenSwitch, StoppingAndStartingTheActivityKeepsTheWindowAndTheScreen) {
    auto run =
        RunHost("stop-start", OpenDrawer + Entry(2) + "wait 300\ndump before\nstop\nstart\nwait 50\ndump after\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto before = run.Dump("before"), after = run.Dump("after");
    EXPECT_EQ(FormClasses(after), (std::vector<std::string>{"TForm1", "Tcliente"}));
    EXPECT_EQ(before["forms"], after["forms"]);
    EXPECT_EQ(Node(after, "ListBox1").value("itemIndex", -1), 1);
}

}  // namespace
