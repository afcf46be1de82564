// The main window on the device profiles, through the headless host: layout, presentations, the
// drawer's slides and rotation.
#include <gtest/gtest.h>

#include "app-through-host/HostRun.h"
#include "support/PrintRow.h"

namespace {

constexpr float Near = 0.51f;  // a window's size in units is its pixels over the density

// A field the node lacks reads as -1e9, far outside the tolerance, so a missing bound fails
// instead of passing as 0.
void ExpectBounds(const nlohmann::json& node, float x, float y, float w, float h) {
    EXPECT_NEAR(node.value("x", -1e9f), x, Near) << node.value("name", "");
    EXPECT_NEAR(node.value("y", -1e9f), y, Near) << node.value("name", "");
    EXPECT_NEAR(node.value("width", -1e9f), w, Near) << node.value("name", "");
    EXPECT_NEAR(node.value("height", -1e9f), h, Near) << node.value("name", "");
}

struct TLayoutCase {
    const char* Device;
    const char* Orientation;
    float Width, Height;  // the window: the screen less the 24-unit status bar
    const char* Presentation;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's fields with
    // it in failure messages.
    friend void PrintTo(const TLayoutCase& c, std::ostream* os) {
        PrintRow(os, c.Device, c.Orientation, c.Width, c.Height, c.Presentation);
    }
};

class MainWindowLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(MainWindowLayout, FillsTheScreenBelowTheStatusBarWithTheDrawerOrTheDockedPanel) {
    const TLayoutCase& c = GetParam();
    // Device and orientation both go into the folder's name, so that each row of the table has its
    // own output.
    auto run =
        RunHost(std::string("layout-") + c.Device + "-" + c.Orientation, "dump main\n", On(c.Device, c.Orientation));
    // Stops here on a bad exit code and shows the host's error text, as the dump may then not have
    // been written.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto dump = run.Dump("main");
    EXPECT_NEAR(dump["window"]["width"].get<float>(), c.Width, Near);
    EXPECT_NEAR(dump["window"]["height"].get<float>(), c.Height, Near);
    // Screens are made by FormOpen only when a menu entry is chosen, so at start the main window
    // is the single form.
    EXPECT_EQ(FormClasses(dump), std::vector<std::string>{"TForm1"});

    const auto& multiView = Node(dump, "MultiView1");
    EXPECT_EQ(multiView.value("presentation", ""), c.Presentation);
    const bool docked = std::string(c.Presentation) == "docked";
    // The stored left margin of 50 never shows: Base starts at the window's edge or at the panel's.
    const float baseX = docked ? 250 : 0;
    // On the tablet in landscape, 1280 by 776, Base starts at 250 and is 1280 - 250 = 1030 wide;
    // the toolbar takes the top 48 units and the host layout the 776 - 48 = 728 below.
    ExpectBounds(Node(dump, "Base"), baseX, 0, c.Width - baseX, c.Height);
    ExpectBounds(Node(dump, "ToolBar1"), baseX, 0, c.Width - baseX, 48);
    ExpectBounds(Node(dump, "Layoutprincipal"), baseX, 48, c.Width - baseX, c.Height - 48);
    EXPECT_TRUE(Node(dump, "Layoutprincipal")["children"].empty());
    const auto& button = Node(dump, "Button1");
    // The button reaches from 5 to 53, five units below the 48-unit toolbar. Its place is checked
    // beside the docked panel too, where it is laid out but not visible.
    ExpectBounds(button, baseX + 5, 5, 48, 48);
    EXPECT_EQ(button.value("visible", true), !docked);
    EXPECT_EQ(multiView.value("state", ""), docked ? "open" : "closed");
    if (docked) ExpectBounds(multiView, 0, 0, 250, c.Height);
    EXPECT_EQ(multiView.value("visible", false), docked);
    // The entries, top down, 44 high and as wide as the panel; none selected at start.
    const float panelX = multiView.value("x", 0.0f);
    // The entries move with the panel, so their left edge is compared with the panel's own x,
    // wherever it stands; their tops are 0, 44 and 88.
    for (int i = 0; i < 3; ++i) {
        const auto& item = Node(dump, "ListBoxItem" + std::to_string(i + 1));
        ExpectBounds(item, panelX, 44.0f * i, 250, 44);
        EXPECT_EQ(item.value("text", ""), "Menu " + std::to_string(i + 1));
    }
    // The fallback is 99 because -1 is the expected answer: a list without the field must not look
    // like one with nothing selected.
    EXPECT_EQ(Node(dump, "ListBox1").value("itemIndex", 99), -1);
    EXPECT_TRUE(dump["dialog"].is_null());
}

// The rows phone-735 and large-phone in landscape mark where the presentation changes. Both
// windows are 784 wide; with the 24-unit status bar added, their screens are 711 + 24 = 735 and
// 712 + 24 = 736 high, and only the second docks. Size is not enough by itself: the tablet in
// portrait, 800 by 1256, still has the drawer.
INSTANTIATE_TEST_SUITE_P(Devices, MainWindowLayout,
                         ::testing::Values(TLayoutCase{"phone", "portrait", 411.43f, 890.29f, "drawer"},
                                           TLayoutCase{"phone", "landscape", 914.29f, 387.43f, "drawer"},
                                           TLayoutCase{"tablet", "portrait", 800, 1256, "drawer"},
                                           TLayoutCase{"tablet", "landscape", 1280, 776, "docked"},
                                           TLayoutCase{"tablet", "inverted-landscape", 1280, 776, "docked"},
                                           TLayoutCase{"phone-735", "landscape", 784, 711, "drawer"},
                                           TLayoutCase{"large-phone", "landscape", 784, 712, "docked"},
                                           TLayoutCase{"large-phone", "portrait", 736, 760, "drawer"},
                                           TLayoutCase{"watch", "portrait", 227, 203, "drawer"}),
                         [](const auto& info) {
                             std::string n = std::string(info.param.Device) + "_" + info.param.Orientation;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so phone-735 in landscape becomes phone_735_landscape.
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// A missing x reads as 1e9, which no position checked below comes near.
float PanelX(const nlohmann::json& dump) { return Node(dump, "MultiView1").value("x", 1e9f); }
std::string DrawerState(const nlohmann::json& dump) { return Node(dump, "MultiView1").value("state", ""); }

// The panel is 250 wide and stands at -125 after 125 ms, halfway in, so it moves one unit a
// millisecond. The further 200 ms bring the time to 325, past the 250 that the whole slide takes;
// the way out is timed alike.
TEST(Drawer, TheDrawerButtonSlidesThePanelInAndATapOnTheDimmedAreaSlidesItOut) {
    auto run = RunHost("drawer-slide",
                       "tap 29 29\nwait 125\ndump mid\nwait 200\ndump open\n"
                       "tap 350 500\nwait 125\ndump closing\nwait 200\ndump closed\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto mid = run.Dump("mid");
    EXPECT_EQ(DrawerState(mid), "opening");
    EXPECT_NEAR(PanelX(mid), -125, 1);
    // The fallback given to value() is the answer the check rejects, so a dump without the field
    // fails; the visible and pressed checks in the drawer tests below do the same.
    EXPECT_TRUE(Node(mid, "MultiView1").value("visible", false));
    auto open = run.Dump("open");
    EXPECT_EQ(DrawerState(open), "open");
    EXPECT_NEAR(PanelX(open), 0, 0.01);
    EXPECT_NEAR(Node(open, "MultiView1").value("height", 0.0f), 890.29f, Near);
    auto closing = run.Dump("closing");
    EXPECT_EQ(DrawerState(closing), "closing");
    EXPECT_NEAR(PanelX(closing), -125, 1);
    auto closed = run.Dump("closed");
    EXPECT_EQ(DrawerState(closed), "closed");
    EXPECT_FALSE(Node(closed, "MultiView1").value("visible", true));
    // Taps on the dimmed area belong to the drawer: no menu entry was chosen.
    EXPECT_EQ(FormClasses(closed), std::vector<std::string>{"TForm1"});
}

// The first tap starts the slide from -250, and 50 ms later the second release finds the panel at
// -200, where it turns round. At the opening speed the remaining 50 units would be gone in 50 ms,
// yet after 100 ms the panel must still be on its way: the return is slower than the opening.
TEST(Drawer, ASecondToggleDuringTheSlideReversesThePanelFromWhereItStands) {
    // The second tap goes down before the panel reaches the button and is released 50 ms in.
    auto run =
        RunHost("drawer-reverse", "tap 29 29\ntap 29 29\ndump reversed\nwait 100\ndump later\nwait 300\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto reversed = run.Dump("reversed");
    EXPECT_EQ(DrawerState(reversed), "closing");
    EXPECT_NEAR(PanelX(reversed), -200, 1);
    auto later = run.Dump("later");
    EXPECT_LT(PanelX(later), -200);
    EXPECT_GT(PanelX(later), -250);
    EXPECT_EQ(DrawerState(run.Dump("end")), "closed");
}

// The point (29, 29) lies both in the button, which spans 5 to 53, and in the first entry, which
// spans 0 to 44 from the top. With the drawer open the entry gets the press, so the lift opens the
// company screen and FormOpen closes the drawer.
TEST(Drawer, UnderTheOpenDrawerTheDrawerButtonsPlaceBelongsToTheList) {
    auto run = RunHost("drawer-covered", "tap 29 29\nwait 300\ndown 29 29\ndump pressed\nup\nwait 300\ndump after\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto pressed = run.Dump("pressed");
    EXPECT_FALSE(Node(pressed, "Button1").value("pressed", true));
    EXPECT_TRUE(Node(pressed, "ListBoxItem1").value("pressed", false));
    auto after = run.Dump("after");
    EXPECT_EQ(FormClasses(after), (std::vector<std::string>{"TForm1", "Tempresa"}));
    EXPECT_EQ(DrawerState(after), "closed");
}

// A touch at y 51 is below the toolbar's edge at 48 but above the button's at 53, so it falls
// where the button overlaps the host layout, and the button must win.
TEST(Drawer, TheDrawerButtonTakesTheFiveUnitsItReachesBelowTheToolbar) {
    auto run = RunHost("drawer-strip", "down 29 51\ndump pressed\nup\nwait 300\ndump after\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // Node returns a reference into the dump it is given. This temporary dump lives until the end
    // of the statement, so the value may be read here but the node must not be kept.
    EXPECT_TRUE(Node(run.Dump("pressed"), "Button1").value("pressed", false));
    EXPECT_EQ(DrawerState(run.Dump("after")), "open");
}

struct TRotationCase {
    const char* Name;
    const char* Device;
    const char* From;
    const char* To;
    const char* Presentation;  // after the turn
    const char* State;
    friend void PrintTo(const TRotationCase& c, std::ostream* os) {
        PrintRow(os, c.Name, c.Device, c.From, c.To, c.Presentation, c.State);
    }
};

class DrawerRotation : public ::testing::TestWithParam<TRotationCase> {};

// The 300 ms before the turn let the 250 ms slide finish, so the drawer is fully open when the
// device rotates. The state stays open in every row, whether the new size keeps the drawer or
// docks the panel.
TEST_P(DrawerRotation, TurningTheDeviceWithTheDrawerOpen) {
    const TRotationCase& c = GetParam();
    auto run =
        RunHost(std::string("rotate-") + c.Name,
                std::string("tap 29 29\nwait 300\nrotate ") + c.To + "\nwait 300\ndump turned\n", On(c.Device, c.From));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto dump = run.Dump("turned");
    const auto& multiView = Node(dump, "MultiView1");
    EXPECT_EQ(multiView.value("presentation", ""), c.Presentation);
    EXPECT_EQ(multiView.value("state", ""), c.State);
    // The panel spans the window's new height.
    EXPECT_NEAR(multiView.value("height", 0.0f), dump["window"]["height"].get<float>(), Near);
    EXPECT_EQ(Node(dump, "Button1").value("visible", true), std::string(c.Presentation) == "drawer");
}

INSTANTIATE_TEST_SUITE_P(
    Turns, DrawerRotation,
    ::testing::Values(TRotationCase{"phone", "phone", "portrait", "landscape", "drawer", "open"},
                      TRotationCase{"tablet", "tablet", "portrait", "landscape", "docked", "open"},
                      TRotationCase{"tablet_inverted", "tablet", "portrait", "inverted-portrait", "drawer", "open"},
                      TRotationCase{"large_phone", "large-phone", "portrait", "landscape", "docked", "open"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A docked panel reports itself open, but that does not carry over to the drawer. The dump comes
// 100 ms after the turn, less than a slide takes, and already expects closed, not closing: the
// panel goes without sliding out.
TEST(Drawer, RotatingBackFromTheDockedPanelGivesAClosedDrawer) {
    auto run = RunHost("rotate-back", "rotate portrait\nwait 100\ndump back\n", On("tablet", "landscape"));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto back = run.Dump("back");
    EXPECT_EQ(Node(back, "MultiView1").value("presentation", ""), "drawer");
    EXPECT_EQ(DrawerState(back), "closed");
    EXPECT_TRUE(Node(back, "Button1").value("visible", false));
    EXPECT_NEAR(Node(back, "Base").value("x", -1.0f), 0, 0.01);
}

// The new size is 300 by 500 units, which leaves the host layout 500 - 48 = 452 high. The open
// drawer stays open and takes the new height.
TEST(Drawer, AResizedWindowLaysTheShellOutAgain) {
    auto run = RunHost("resize", "tap 29 29\nwait 300\nresize 300 500\nwait 50\ndump small\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto dump = run.Dump("small");
    ExpectBounds(Node(dump, "Base"), 0, 0, 300, 500);
    ExpectBounds(Node(dump, "Layoutprincipal"), 0, 48, 300, 452);
    EXPECT_NEAR(Node(dump, "MultiView1").value("height", 0.0f), 500, Near);
    EXPECT_EQ(DrawerState(dump), "open");
}

}  // namespace

namespace {

struct TGestureCase {
    const char* Name;
    // Must end with a newline, because the closing wait and dump commands are appended straight
    // after it.
    const char* Script;
    const char* State;  // of the drawer once the gesture has settled
    bool Chosen;        // whether a menu entry was chosen on the way
    friend void PrintTo(const TGestureCase& c, std::ostream* os) { PrintRow(os, c.Name, c.Script, c.State, c.Chosen); }
};

class DrawerGesture : public ::testing::TestWithParam<TGestureCase> {};

TEST_P(DrawerGesture, SwipesAndDragsMoveThePanelLikeAPhonesDrawer) {
    const TGestureCase& c = GetParam();
    // The added 400 ms outlast a 250 ms slide, so the state read is the one where the panel came
    // to rest.
    auto run = RunHost(std::string("gesture-") + c.Name, std::string(c.Script) + "wait 400\ndump end\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    auto end = run.Dump("end");
    EXPECT_EQ(Node(end, "MultiView1").value("state", ""), c.State);
    // A chosen entry adds one screen to the main window, giving two forms; FormOpen disposes of
    // the old screen before making the next, so there are never more.
    EXPECT_EQ(FormClasses(end).size(), c.Chosen ? 2u : 1u);
    EXPECT_FALSE(Node(end, "Button1").value("pressed", true));
}

// Both distance and speed decide. The slow edge drag covers 60 - 5 = 55 of the panel's 250 units,
// with pauses, and falls back; the slow drag of 200 - 170 = 30 units leaves the panel open. The
// flicks cover only 80 units, less than half the width, but in 16 ms, and they close it. The strip
// case starts at x 30, outside the 20 units that pull the drawer open.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DrawerGesture,
    ::testing::Values(
        // From the 20-unit strip at the left edge the closed drawer is pulled open.
        TGestureCase{"edge_swipe_opens", "swipe 5 400 220 400 200\n", "open", false},
        TGestureCase{"short_slow_edge_drag_falls_back",
                     "down 5 400\nmove 40 400\nwait 300\nmove 60 400\nwait 300\nup\n", "closed", false},
        TGestureCase{"swipe_beyond_the_strip_does_nothing", "swipe 30 400 250 400 200\n", "closed", false},
        // On the drawer button a swipe is the button's: it leaves it and clicks nothing.
        TGestureCase{"swipe_on_the_button", "swipe 10 29 220 29 200\n", "closed", false},
        // The open panel follows a drag back and closes; so does a drag on the dimmed area.
        TGestureCase{"drag_on_the_panel_closes", "tap 29 29\nwait 300\nswipe 200 400 20 400 150\n", "closed", false},
        TGestureCase{"drag_on_the_shade_closes", "tap 29 29\nwait 300\nswipe 380 400 100 400 150\n", "closed", false},
        // A quick flick closes the drawer alike on the panel, over a menu entry, and on the dimmed area.
        TGestureCase{"flick_on_the_panel_closes", "tap 24 24\nwait 300\nswipe 200 66 120 66 16\n", "closed", false},
        TGestureCase{"flick_on_the_shade_closes", "tap 24 24\nwait 300\nswipe 330 66 250 66 16\n", "closed", false},
        TGestureCase{"small_drag_on_the_panel_stays",
                     "tap 29 29\nwait 300\ndown 200 400\nmove 180 400\nwait 300\nmove 170 400\nwait 300\nup\n", "open",
                     false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
