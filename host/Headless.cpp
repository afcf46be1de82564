// The script's commands on the virtual clock.
#include "Headless.h"

#include <algorithm>
#include <cstdio>

#include "Output.h"
#include "Screenshot.h"

namespace {

// Plays a parsed script against the activity, with time moving only as Advance sets the device's
// clock. Run feeds commands to Execute one by one; taps, swipes and waits pass time through
// Advance, while the other commands act at the current moment. An error string from Execute ends
// the script. The screen is shared by reference: rotate and resize change it first, then hand its
// new Display() to the activity.
TDevice& Device() { return TDevice::Instance(); }

// Adding a half before the cast rounds to the nearest nanosecond, which holds for non-negative
// times only.
int64_t Nanos(double millis) { return static_cast<int64_t>(millis * 1e6 + 0.5); }

}  // namespace

THeadless::THeadless(TActivity& activity, TScreen& screen, std::string outDir)
    : FActivity(activity), FScreen(screen), FOut(std::move(outDir)) {}

// Frame times are computed from the start rather than summed, so rounding does not build up: they
// fall at 16,666,666, 33,333,333 and 50,000,000 ns. A wait of 20 ms draws at 16,666,666 and again
// at 20,000,000. Zero or negative `nanos` runs nothing.
void THeadless::Advance(int64_t nanos, const std::function<void(int64_t)>& beforeFrame) {
    TDevice& device = Device();
    int64_t start = device.Now(), end = start + nanos;
    for (int64_t frame = 1; nanos > 0; ++frame) {
        if (!beforeFrame && !device.FramePending()) {
            // Nothing to draw: go straight to the first frame at or after the next delayed callback.
            auto due = device.NextDelayedDue();
            int64_t target = due ? std::min(*due, end) : end;
            // Rounds up to a frame number: a callback due 20 ms after the start gives 1.2 frames,
            // hence frame 2. The max keeps an overdue callback from moving the count backwards.
            frame = std::max(frame, ((target - start) * 60 + 999'999'999) / 1'000'000'000);
        }
        int64_t frameTime = std::min(start + frame * 1'000'000'000 / 60, end);
        // The next due time is asked for again after each run, because a callback may schedule
        // another that also falls before this frame.
        while (auto due = device.NextDelayedDue()) {
            if (*due > frameTime) break;
            device.SetNow(*due);
            device.RunDelayed(*due);
        }
        device.SetNow(frameTime);
        // Runs before the pending test, so a frame requested by this input is drawn at the same
        // frame time.
        if (beforeFrame) beforeFrame(frameTime);
        if (device.FramePending()) device.RunFrame(frameTime);
        if (frameTime == end) break;
    }
}

float THeadless::Pixels(double units) const { return static_cast<float>(units * FScreen.Profile->Dpi / 160.0); }

bool THeadless::Run(const std::vector<TCommand>& commands) {
    for (const TCommand& command : commands) {
        if (std::string error = Execute(command); !error.empty()) {
            std::fprintf(stderr, "script:%d: %s\n", command.Line, error.c_str());
            // Marked first: the app may end the process itself when it is destroyed.
            OutputFailed();
            FActivity.Destroy();
            return false;
        }
        // The app can be gone before the script ends, for instance after a destroy command; the
        // remaining commands are skipped and this still counts as success.
        if (FActivity.Destroyed()) return true;
    }
    FActivity.Destroy();
    return true;
}

// Numbers are indexed unchecked, so a command must arrive with as many as its kind reads: two for
// a tap, five for a swipe.
std::string THeadless::Execute(const TCommand& command) {
    const std::vector<double>& n = command.Numbers;
    switch (command.Kind) {
        case TCommandKind::Start: FActivity.Start(); break;
        case TCommandKind::Stop: FActivity.Stop(); break;
        case TCommandKind::Destroy: FActivity.Destroy(); break;
        case TCommandKind::Tap:
            FActivity.Touch(AMOTION_EVENT_ACTION_DOWN, Pixels(n[0]), Pixels(n[1]));
            Advance(TapNanos);
            FActivity.Touch(AMOTION_EVENT_ACTION_UP, Pixels(n[0]), Pixels(n[1]));
            break;
        case TCommandKind::Down: FActivity.Touch(AMOTION_EVENT_ACTION_DOWN, Pixels(n[0]), Pixels(n[1])); break;
        case TCommandKind::Move: FActivity.Touch(AMOTION_EVENT_ACTION_MOVE, Pixels(n[0]), Pixels(n[1])); break;
        case TCommandKind::Up: FActivity.Touch(AMOTION_EVENT_ACTION_UP, 0, 0); break;
        case TCommandKind::Cancel: FActivity.Touch(AMOTION_EVENT_ACTION_CANCEL, 0, 0); break;
        case TCommandKind::Swipe: {
            int64_t start = Device().Now(), duration = Nanos(n[4]);
            auto at = [&](int64_t time) {
                // Halfway through a 100 ms swipe from x 0 to 300, f is 0.5 and x is 150. Advance
                // ends with a frame at the exact end time, so the last move lands on the target.
                double f = duration > 0 ? double(time - start) / double(duration) : 1.0;
                FActivity.Touch(AMOTION_EVENT_ACTION_MOVE, Pixels(n[0] + (n[2] - n[0]) * f),
                                Pixels(n[1] + (n[3] - n[1]) * f));
            };
            FActivity.Touch(AMOTION_EVENT_ACTION_DOWN, Pixels(n[0]), Pixels(n[1]));
            // With no duration Advance would run no frame, so the single move to the end point is
            // sent directly.
            if (duration > 0)
                Advance(duration, at);
            else
                at(start);
            FActivity.Touch(AMOTION_EVENT_ACTION_UP, 0, 0);
            break;
        }
        case TCommandKind::Wait: Advance(Nanos(n[0])); break;
        case TCommandKind::Rotate:
            FScreen.Orientation = command.Orientation;
            FActivity.ChangeDisplay(FScreen.Display());
            break;
        case TCommandKind::Resize:
            FScreen.ResizeWindow(n[0], n[1]);
            FActivity.ChangeDisplay(FScreen.Display());
            break;
        case TCommandKind::Screenshot:
            // The picture is what the display shows now: a frame already asked for is drawn first.
            if (Device().FramePending()) Device().RunFrame(Device().Now());
            return WriteWindowPng(FOut + "/" + command.Name + ".png");
        case TCommandKind::Dump: return FActivity.Dump(FOut + "/" + command.Name + ".json");
    }
    return "";
}
