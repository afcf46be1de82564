// The random-use run: seeded streams of touches, rotations, resizes, stops and starts on every
// device, with what must always hold checked after each event. A failure prints a host script that
// replays the run up to the failing event.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"
#include "support/Form1Access.h"

namespace {

// The name is printed in failure texts and also goes into the replay script as the host's --device
// argument, so the two must agree on the spelling.
struct TProfile {
    const char* Name;
    THarnessDevice Device;
};
// The test picks a row by (seed - 1) % ProfileCount, so the order ties seeds to devices: seeds 1
// and 6 run on the phone, seed 5 on the watch. Moving or inserting a row gives existing seeds
// another device and so another run.
const TProfile Profiles[] = {
    {"phone", {1080, 2400, 420, true, false}},       {"phone-735", {1470, 1568, 320, true, false}},
    {"large-phone", {1840, 1960, 400, true, false}}, {"tablet", {1600, 2560, 320, false, false}},
    {"watch", {454, 454, 320, false, true}},
};
constexpr int ProfileCount = int(std::size(Profiles));
// Twenty seeds over five profiles give each device four different streams.
constexpr int SeedCount = 20;

// The words become the argument of the script's rotate line. The return after the switch covers a
// value that is none of the four enumerators.
const char* OrientationName(TScreenOrientation o) {
    switch (o) {
        case TScreenOrientation::Portrait: return "portrait";
        case TScreenOrientation::Landscape: return "landscape";
        case TScreenOrientation::InvertedPortrait: return "inverted-portrait";
        case TScreenOrientation::InvertedLandscape: return "inverted-landscape";
    }
    return "portrait";
}

// How many events a seed runs: the build's count, or BRISVANE_RANDOM_EVENTS for a run by hand.
int EventCount() {
    // atoi yields 0 for text that does not start with a number, so such a value, like zero or a
    // negative one, falls back to the build's count.
    if (const char* env = std::getenv("BRISVANE_RANDOM_EVENTS"); env && std::atoi(env) > 0) return std::atoi(env);
    return BRISVANE_RANDOM_USE_EVENTS;
}

// The menu entries' clicks, seen from outside: each entry's handler is wrapped, so the last entry
// whose click ran to its end is known without looking at the list.
struct TClickProbe {
    // The state is static because a handler is only an object pointer and a plain function, with
    // no room for a pointer to the run. The saved handlers are found by the address of their item.
    static inline std::map<TObject*, TNotifyEvent> Original;
    static inline int LastClicked = -1;
    static inline int Clicks = 0;

    // The old handler is saved before it is replaced, and the item itself becomes the handler's
    // object, which is how Clicked knows whose original to call. Install an item once between two
    // resets: a second call would save Clicked as the original, and it would then call itself
    // without end.
    static void Install(TListBoxItem& item) {
        Original[&item] = item.OnClick();
        item.SetOnClick({&item, &Clicked});
    }
    // The runs of one process share these fields, so TRandomUse resets them when it begins and
    // when it ends. Otherwise addresses of a destroyed app's items and an old click count would
    // reach the next run.
    static void Reset() {
        Original.clear();
        LastClicked = -1;
        Clicks = 0;
    }
    static void Clicked(TObject* self, TObject* sender) {
        // The original runs first, so a click is counted only once its handler has returned. An
        // item that was not installed makes at() throw.
        Original.at(self)(sender);
        ++Clicks;
        LastClicked = static_cast<TListBoxItem*>(self)->Index();
    }
};

class TRandomUse {
public:
    // Everything random in a run comes from FRandom, so the seed and the profile settle the
    // events. The product is unsigned and simply wraps for large seeds. The profile is kept by
    // reference and must outlive the run, as the rows of Profiles do.
    TRandomUse(int seed, const TProfile& profile)
        : FSeed(seed), FProfile(profile), FRandom(uint64_t(seed) * 0x9E3779B97F4A7C15ull), FApp(profile.Device) {
        TClickProbe::Reset();
        TForm1& w = FApp.MainWindow();
        for (TListBoxItem* item : {w.ListBoxItem1.Get(), w.ListBoxItem2.Get(), w.ListBoxItem3.Get()})
            TClickProbe::Install(*item);
        // A hold's selection has to be judged while the finger is still down. Check runs after the
        // event, when the finger is gone, so the observer looks during the event instead. It
        // captures this, which ties the callback to this object's address.
        FApp.SetDelayedCallObserver([this] { WatchHold(); });
    }
    ~TRandomUse() { TClickProbe::Reset(); }

    // Runs `events` events; false, with the failure reported, at the first broken rule.
    bool Run(int events) {
        // The state before any event is checked too. If it is already broken, the loop body does
        // not run and the failure is reported as event 0.
        std::string broken = Check();
        for (FEvent = 1; broken.empty() && FEvent <= events; ++FEvent) {
            FPressedEntries.clear();
            // Both pairs start each event with equal values. The watched pair then moves on with
            // the delayed calls, while the other keeps the state from before the event for Check
            // to compare with.
            FSelectedBefore = FWatchedSelection = FApp.MainWindow().ListBox1->ItemIndex();
            FClicksBefore = FWatchedClicks = TClickProbe::Clicks;
            Step();
            broken = Check();
        }
        if (broken.empty()) return true;
        // The loop has stepped once more after the failing event: a rule broken by event 5 leaves
        // FEvent at 6, and this brings it back to 5 for the report.
        --FEvent;
        Report(broken);
        return false;
    }

    // Lets animations end and draws what is pending.
    void Settle() {
        // The last event may have left the app stopped. Starting it here, with its own script
        // line, lets two runs be compared in the same state.
        if (!FStarted) {
            Line("start");
            FApp.Start();
            FStarted = true;
        }
        Wait(1000);
    }
    TAppHarness& App() { return FApp; }

private:
    // Both ends are included, and hi must not be less than lo: hi = lo - 1 would divide by zero.
    // The engine's sequence is fixed by the C++ standard and the plain remainder replaces a
    // library distribution, whose results may differ between standard libraries.
    int Int(int lo, int hi) { return lo + int(FRandom() % uint64_t(hi - lo + 1)); }
    // The draw is 1 to 100, so 0 never succeeds, 100 always does, and 30 succeeds for the draws 1
    // to 30.
    bool Chance(int percent) { return Int(1, 100) <= percent; }

    void Line(const std::string& text) { FScript.push_back(text); }
    static std::string Num(float v) {
        char buf[32];
        // %g keeps six significant digits and drops trailing zeros, so 48 is written as "48".
        // Scripted touches and window sizes are whole numbers, which it writes exactly below a
        // million; a fractional coordinate could replay at a slightly different place.
        std::snprintf(buf, sizeof buf, "%g", double(v));
        return buf;
    }

    TSizeF Client() const { return FApp.Window().ClientSize(); }
    // The upper limit is rounded down so that a clamped coordinate stays whole. The client size is
    // read on each call, so a gesture that continues after a resize is held inside the new window.
    float ClampX(float x) const { return std::clamp(x, 0.0f, std::floor(Client().Width)); }
    float ClampY(float y) const { return std::clamp(y, 0.0f, std::floor(Client().Height)); }

    // A point where something is, most of the time: the drawer button, a menu entry, the middle
    // (the screen's button), the edge strip, or anywhere.
    TPointF Target() {
        const TSizeF c = Client();
        float x, y;
        switch (Int(0, 5)) {
            case 0:
                x = float(Int(10, 48));
                y = float(Int(10, 48));
                break;
            // Two of the six draws come here, so entries are hit more often than the other places.
            // The rows are 44 units high and the offset keeps 2 units away from their edges: row 1
            // gives y from 46 to 86.
            case 1:
            case 2:
                x = float(Int(0, 260));
                y = float(Int(0, 2) * 44 + Int(2, 42));
                break;
            case 3:
                x = c.Width / 2 + float(Int(-40, 40));
                y = c.Height / 2 + float(Int(-25, 25));
                break;
            case 4:
                x = float(Int(0, 19));
                y = float(Int(0, int(c.Height)));
                break;
            default:
                x = float(Int(0, int(c.Width)));
                y = float(Int(0, int(c.Height)));
                break;
        }
        // Rounding removes the half unit that the middle of an odd-sized window gives. Clamping
        // brings points meant for a larger window inside: in one 3 units wide, x = 48 becomes 3.
        return {ClampX(std::round(x)), ClampY(std::round(y))};
    }

    void Wait(int ms) {
        Line("wait " + std::to_string(ms));
        FApp.Wait(ms);
    }
    void Down(TPointF p) {
        Line("down " + Num(p.X) + " " + Num(p.Y));
        FApp.Down(p.X, p.Y);
        // The entry is noted now because the capture is gone by the time Check runs. Check accepts
        // a selection without a click only for an entry in this list.
        if (auto* item = dynamic_cast<TListBoxItem*>(FApp.Window().Captured()))
            FPressedEntries.push_back(item->Index());
    }
    void Move(TPointF p) {
        Line("move " + Num(p.X) + " " + Num(p.Y));
        FApp.Move(p.X, p.Y);
    }
    void Up() {
        Line("up");
        FApp.Up();
    }
    // A finger moving from `from` to `to` in `steps` frames.
    void Slide(TPointF from, TPointF to, int steps) {
        // Counting from 1 leaves out the starting point, where the finger already is: from x = 10
        // to 50 in 4 steps moves to 20, 30, 40 and 50. With 0 steps nothing moves and nothing is
        // divided.
        for (int i = 1; i <= steps; ++i) {
            const float f = float(i) / float(steps);
            Move({ClampX(std::round(from.X + (to.X - from.X) * f)), ClampY(std::round(from.Y + (to.Y - from.Y) * f))});
            Wait(16);
        }
    }

    void Step() {
        if (!FStarted) {
            // A stopped activity takes no touch: only the clock, the configuration and Start.
            switch (Int(0, 3)) {
                case 0: Wait(Int(1, 600)); break;
                case 1: Rotate(); break;
                case 2: Resize(); break;
                default:
                    Line("start");
                    FApp.Start();
                    FStarted = true;
                    break;
            }
            return;
        }
        // One draw out of 100 picks the event, and the limits below are cumulative: taps take 30,
        // long presses 8, swipes 12, edge drags 10, and the last branch, stopping, the remaining
        // 5. Changing a limit changes what existing seeds do.
        const int kind = Int(1, 100);
        if (kind <= 30) {
            const TPointF p = Target();
            // The script has one word for the whole tap, so the harness is called directly. Down,
            // Wait and Up would each add a line of their own, and the replay would touch twice.
            Line("tap " + Num(p.X) + " " + Num(p.Y));
            FApp.Down(p.X, p.Y);
            if (auto* item = dynamic_cast<TListBoxItem*>(FApp.Window().Captured()))
                FPressedEntries.push_back(item->Index());
            FApp.Wait(50);
            FApp.Up();
            // In the other 30 percent the next event follows at once, while whatever the tap set
            // going may still be running.
            if (Chance(70)) Wait(Int(1, 400));
        } else if (kind <= 38) {  // long press, perhaps wandering
            const TPointF p = Target();
            Down(p);
            Wait(Int(200, 900));
            if (Chance(30)) Slide(p, Target(), Int(1, 6));
            Up();
        } else if (kind <= 50) {  // swipe
            const TPointF p = Target();
            Down(p);
            Slide(p, Target(), Int(1, 20));
            Up();
        } else if (kind <= 60) {  // edge drag from the left
            const TPointF p{float(Int(0, 19)), ClampY(float(Int(0, int(Client().Height))))};
            Down(p);
            Slide(p, {ClampX(float(Int(5, 330))), ClampY(p.Y + float(Int(-30, 30)))}, Int(1, 20));
            // This slide is interpolated from the point of the first touch again, not from where
            // the previous one ended, so the finger leaps back towards the left edge before it
            // goes on.
            if (Chance(20)) Slide(p, {ClampX(float(Int(0, 100))), p.Y}, Int(1, 8));
            Up();
        } else if (kind <= 65) {  // more fingers: the first one counts, the others are ignored
            const TPointF p = Target();
            Down(p);
            const int extra = Int(1, 3);
            for (int f = 1; f <= extra; ++f) {
                const TPointF q = Target();
                // These fingers go into the script as # lines only, so a replay leaves them out.
                // The number is one higher than the index because the first finger has index 0.
                Line("# finger " + std::to_string(f + 1) + " down at " + Num(q.X) + " " + Num(q.Y) +
                     " (the host's script moves one finger)");
                FApp.Down(q.X, q.Y, f);
                FApp.Move(ClampX(q.X + float(Int(-50, 50))), ClampY(q.Y + float(Int(-50, 50))), f);
            }
            Slide(p, Target(), Int(1, 5));
            // Either order of release is tried. When the first finger leaves first, the others are
            // still down after the touch that counts has ended.
            const bool firstUpFirst = Chance(50);
            if (firstUpFirst) Up();
            for (int f = 1; f <= extra; ++f) {
                Line("# finger " + std::to_string(f + 1) + " up");
                FApp.Up(f);
            }
            if (!firstUpFirst) Up();
        } else if (kind <= 70) {  // a touch the system takes back
            const TPointF p = Target();
            Down(p);
            if (Chance(50)) Wait(Int(1, 400));
            if (Chance(50)) Slide(p, Target(), Int(1, 6));
            Line("cancel");
            FApp.Cancel();
        } else if (kind <= 74) {  // the device turns, the window changes or the app stops under a finger
            const TPointF p = Target();
            Down(p);
            // Zero steps are allowed, so the change can also come straight after the finger went
            // down.
            Slide(p, Target(), Int(0, 6));
            switch (Int(0, 2)) {
                case 0: Rotate(); break;
                case 1: Resize(); break;
                default:
                    Line("stop");
                    FApp.Stop();  // takes the touch back
                    FStarted = false;
                    // Stopping has already ended the touch, so the moves and the release below are
                    // left out; a stopped app gets no touch.
                    return;
            }
            // After the change, Target and the clamping use the new client size, so the finger
            // goes on inside the changed window even though p was chosen in the old one.
            Slide(p, Target(), Int(1, 6));
            Up();
        } else if (kind <= 82) {
            Wait(Int(1, 1200));
        } else if (kind <= 88) {
            Rotate();
        } else if (kind <= 95) {
            Resize();
        } else {
            Line("stop");
            FApp.Stop();
            FStarted = false;
        }
    }

    void Rotate() {
        // The cast relies on the four orientations having the values 0 to 3. The draw may be the
        // orientation the device already has.
        const auto o = TScreenOrientation(Int(0, 3));
        Line(std::string("rotate ") + OrientationName(o));
        FApp.Rotate(o);
    }
    void Resize() {
        float w, h;
        const TSizeF screen = FApp.Device().ScreenSize;
        switch (Int(0, 2)) {
            case 0:
                // At least 1 unit is kept in both directions, so the window gets tiny but never
                // empty.
                w = float(Int(1, 8));
                h = float(Int(1, 8));
                break;  // tiny
            case 1:
                w = std::floor(screen.Width);
                h = std::floor(screen.Height - FApp.Device().StatusBarHeight);
                break;  // whole
            default:
                w = float(Int(1, int(screen.Width)));
                h = float(Int(1, int(screen.Height)));
                break;
        }
        Line("resize " + Num(w) + " " + Num(h));
        FApp.ResizeWindow(w, h);
    }

    // A control can be visible itself and still not be shown because a parent is hidden, so the
    // whole chain of parents is asked.
    static bool Shown(const TControl& control) {
        for (const TControl* c = &control; c; c = c->ParentControl())
            if (!c->Visible()) return false;
        return true;
    }

    // A selection that no click made is a hold's, made by a delayed call: at that moment the finger
    // must rest on the entry, wherever the layout has carried it since the finger went down.
    void WatchHold() {
        TForm1& w = FApp.MainWindow();
        const int selected = w.ListBox1->ItemIndex();
        // A click since the last look explains the present selection, so it becomes the new
        // starting point. If the count went from 4 to 5 and entry 2 is now selected, no hold is
        // suspected.
        if (TClickProbe::Clicks != FWatchedClicks) {
            FWatchedClicks = TClickProbe::Clicks;
            FWatchedSelection = selected;
        }
        if (selected == FWatchedSelection) return;
        FWatchedSelection = selected;
        // Losing the selection is not a hold. Only the first finding is kept, as later ones may
        // merely follow from it.
        if (selected < 0 || !FHeldOff.empty()) return;
        const TListBoxItem& item = *w.ListBox1->ItemByIndex(selected);
        const std::optional<TPointF> finger = FApp.Finger();
        // The finger is in window coordinates and is converted into the entry's own before the
        // test. An entry inside a hidden parent fails even if the point would match.
        if (!finger || !Shown(item) || !item.TouchTargetContains(item.AbsoluteToLocal(*finger)))
            FHeldOff =
                "entry " + std::to_string(selected) + " became selected by a hold while the finger was not on it";
    }

    // What must hold after every event; the first rule broken, empty when all hold.
    std::string Check() {
        TForm1& w = FApp.MainWindow();
        const Ref<TForm>& active = TForm1Access::ActiveForm(w);

        int screens = 0;
        TComponent* screen = nullptr;
        // Any form in the application's list other than the main window counts as a screen. With
        // none, screen stays null, and the comparison below then requires FActiveForm to be null
        // as well.
        for (const auto& c : Application->ComponentList())
            if (c.Get() != &w && dynamic_cast<TForm*>(c.Get())) ++screens, screen = c.Get();
        if (screens > 1) return std::to_string(screens) + " screen forms exist";
        if (screen != active.Get()) return "the screen form that exists is not FActiveForm";
        if (active && active->Disposed()) return "FActiveForm is destroyed";

        const int hosted = w.Layoutprincipal->ControlsCount();
        // Without an active form, or without that layout in it, content is null. The tests below
        // then demand an empty host; otherwise they demand exactly this layout in it.
        TComponent* content = active ? active->FindComponent("Layouthijo") : nullptr;
        if (hosted > 1) return "the host layout holds " + std::to_string(hosted) + " controls";
        if (hosted == 1 && w.Layoutprincipal->Controls(0) != content)
            return "the host layout holds something other than the screen's content layout";
        if (content && hosted == 0) return "the shown screen's content layout is not in the host layout";

        const int selected = w.ListBox1->ItemIndex();
        if (!FHeldOff.empty()) return FHeldOff;
        // There are three cases: a click ran, the selection changed without one, or it stayed the
        // same. A click decides over a hold in the same event, because it came with the release.
        // On the check before the first event both clicks and selection must still be at their
        // start values.
        if (TClickProbe::Clicks != FClicksBefore) {
            if (selected != TClickProbe::LastClicked)
                return "entry " + std::to_string(TClickProbe::LastClicked) + " was tapped last but entry " +
                       std::to_string(selected) + " is selected";
            FExpectedSelection = selected;
        } else if (selected != FSelectedBefore) {
            // A finger resting on an entry selects it before its click.
            bool pressed = false;
            for (int i : FPressedEntries) pressed = pressed || i == selected;
            if (!pressed) return "entry " + std::to_string(selected) + " became selected without a touch";
            FExpectedSelection = selected;
        } else if (selected != FExpectedSelection) {
            return "entry " + std::to_string(selected) + " is selected, entry " + std::to_string(FExpectedSelection) +
                   " was chosen last";
        }

        const TMultiView& mv = *w.MultiView1;
        const float shade = mv.ShadeOpacity();
        // NaN compares false with both limits, so it has to be caught by isfinite.
        if (!std::isfinite(shade) || shade < 0 || shade > 1) return "the dimming is " + std::to_string(shade);
        const bool drawer = mv.Presentation() == TMultiViewPresentation::Drawer;
        // Any state but Closed may dim, so the drawer's movements are covered too. Outside the
        // drawer presentation the shade must be exactly 0.
        if (shade > 0 && !(drawer && mv.DrawerState() != TDrawerState::Closed))
            return std::string("the dimming shows with the drawer ") + mv.PresentationName() + " and " + mv.StateName();
        if (w.Button1->Visible() != drawer)
            return std::string("the drawer button is ") + (w.Button1->Visible() ? "visible" : "hidden") +
                   " under the presentation " + mv.PresentationName();

        // Each gesture in Step ends with a release, a cancel or a stop before Check runs, so no
        // finger is down here and nothing may hold the capture.
        if (FApp.Window().Captured()) return "a control stays captured after its touch ended";
        if (std::string pressed = PressedOrNotFinite(w); !pressed.empty()) return pressed;
        if (FApp.Dialog().Shown()) return "an error dialog shows: " + FApp.Dialog().Message();

        if (FApp.UnpostedFrames() != 0) return "a frame with damage on the window posted nothing";
        return "";
    }

    static std::string Describe(const TControl& c) { return c.ClassName() + std::string(" ") + c.Name(); }

    // Searches depth first and returns the first finding. The object passed in is not examined
    // itself, only what lies below it. Hidden controls are visited as well, while a child that is
    // not a control is skipped with all it holds.
    std::string PressedOrNotFinite(const TUiObject& object) {
        for (const auto& child : object.Children()) {
            auto* c = dynamic_cast<TControl*>(child.Get());
            if (!c) continue;
            const TRectF b = c->BoundsRect();
            if (!std::isfinite(b.Left) || !std::isfinite(b.Top) || !std::isfinite(b.Right) || !std::isfinite(b.Bottom))
                return Describe(*c) + " has a bound that is not finite";
            if (auto* button = dynamic_cast<TButton*>(c); button && button->IsPressed())
                return Describe(*c) + " stays pressed";
            if (auto* item = dynamic_cast<TListBoxItem*>(c); item && item->IsPressed())
                return Describe(*c) + " stays pressed";
            if (std::string s = PressedOrNotFinite(*c); !s.empty()) return s;
        }
        return "";
    }

    void Report(const std::string& broken) {
        std::ostringstream script;
        // The lines that are not commands start with #, so the text can be given to the host as it
        // is. The closing screenshot and dump record the state the replay ends in.
        script << "# Random-use run: seed " << FSeed << " on " << FProfile.Name << ", event " << FEvent << ": "
               << broken << "\n"
               << "# brisvane-host --headless --device " << FProfile.Name << " --out OUT --script THIS_FILE\n";
        for (const std::string& line : FScript) script << line << "\n";
        script << "screenshot failed\ndump failed\n";
        const std::string name = "random-use-seed" + std::to_string(FSeed) + ".script";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the failure names it. The name holds only the seed, and a later failure of that
        // seed overwrites it.
        std::ofstream(name) << script.str();
        ADD_FAILURE() << "seed " << FSeed << " on " << FProfile.Name << ", event " << FEvent << ": " << broken
                      << "\nreplay (also in " << std::filesystem::absolute(name).string() << "):\n"
                      << script.str();
    }

    int FSeed;
    const TProfile& FProfile;
    std::mt19937_64 FRandom;
    TAppHarness FApp;
    std::vector<std::string> FScript;
    int FEvent = 0;
    bool FStarted = true;
    int FExpectedSelection = -1;  // nothing is selected at start-up
    // As they were when the current event began.
    int FSelectedBefore = -1, FClicksBefore = 0;
    // Entries that captured the first finger during the current event.
    std::vector<int> FPressedEntries;
    int FWatchedSelection = -1, FWatchedClicks = 0;  // as the last delayed call left them
    // Set by WatchHold, which cannot fail the run from inside a delayed call; Check returns it
    // after the event. It is not cleared, since the run ends there.
    std::string FHeldOff;
};

class RandomUse : public ::testing::TestWithParam<int> {};

TEST_P(RandomUse, EveryRuleHoldsAfterEveryEvent) {
    const int seed = GetParam();
    const TProfile& profile = Profiles[(seed - 1) % ProfileCount];
    const int events = EventCount();
    const std::string summary = std::string(BRISVANE_RANDOM_SUMMARY) + "/seed-" + std::to_string(seed) + ".txt";
    // Removing an old summary first means that a failing seed, which returns before the file is
    // written, leaves none behind.
    std::filesystem::remove(summary);
    const std::size_t live = TObject::LiveCount();
    int clicks = 0;
    {
        TRandomUse run(seed, profile);
        ASSERT_TRUE(run.Run(events));
        // The count must be read inside the block, because the destructor of run resets it. The
        // block also destroys the app before the live objects are compared.
        clicks = TClickProbe::Clicks;
    }
    ASSERT_EQ(TObject::LiveCount(), live) << "objects outlive the app";
    std::printf("random use: seed %d on %s: %d events (%d menu choices), no report\n", seed, profile.Name, events,
                clicks);
    // One line a seed, summed up by the test script.
    std::filesystem::create_directories(BRISVANE_RANDOM_SUMMARY);
    std::ofstream(summary) << seed << " " << profile.Name << " " << events << "\n";
}

// Range leaves out its end, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::Range(1, SeedCount + 1));

// The same seed draws the same picture: two runs of each device end on the same pixels.
TEST(RandomUseRepeat, TheSameSeedEndsOnTheSameScreenshot) {
    const int events = std::min(EventCount(), 600);
    for (int p = 0; p < ProfileCount; ++p) {
        std::vector<uint32_t> first;
        for (int pass = 0; pass < 2; ++pass) {
            // Seeds 100 to 104 lie outside those of the main test, so a failure here does not
            // overwrite one of its script files.
            TRandomUse run(100 + p, Profiles[p]);
            ASSERT_TRUE(run.Run(events));
            run.Settle();
            const auto& pixels = run.App().Surface().Pixels();
            // pixels refers into an app that is destroyed at the end of the pass, so the first
            // picture is copied.
            if (pass == 0)
                first = pixels;
            else
                EXPECT_TRUE(first == pixels)
                    << Profiles[p].Name << ": two runs of seed " << 100 + p << " end on different pictures";
        }
    }
}

}  // namespace
