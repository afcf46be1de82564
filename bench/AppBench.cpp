// The whole app's speed: frames of the real window through the in-process harness, screen
// switches, and the headless host's start-up from spawn to exit.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "screens/lycliente.h"
#include "screens/lyempresa.h"
#include "shell/multi1.h"
#include "support/AppHarness.h"
#include "support/Form1Access.h"

extern char** environ;

namespace {

// Everything pending (the drawer's slide, a ripple) run to its end.
void Settle(TAppHarness& app) { app.Wait(600); }

// The phone with the company screen shown and the drawer closed. Upright the screen's button lies
// beyond the window's right edge; on its side (the same buffer, turned) it is in sight.
constexpr THarnessDevice Phone{};
constexpr THarnessDevice PhoneOnItsSide{.Orientation = TScreenOrientation::Landscape};

struct TPhoneWithScreen {
    TAppHarness App;
    explicit TPhoneWithScreen(const THarnessDevice& device = Phone) : App(device) {
        TForm1Access::FormOpen(App.MainWindow(), &Tempresa::ClassInfo);
        Settle(App);
    }
    // The screen's button, found through the host layout the screen's content moved into.
    TControl& ScreenButton() {
        TControl& content = *App.MainWindow().Layoutprincipal->Controls(0);
        return *content.Controls(0);
    }
};

// A full repaint of the phone's window: a screen shown, the drawer closed.
void BM_FullFrame(benchmark::State& state) {
    TPhoneWithScreen phone;
    for (auto _ : state) {
        phone.App.Window().InvalidateAll();
        phone.App.Window().Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFrame);

// One 60 Hz frame of the drawer's opening slide: the animation's step and the repaint, the panel
// moved and the dimming changed. When the drawer is fully open it is closed and opened again,
// outside the timing.
void BM_SlideFrame(benchmark::State& state) {
    TPhoneWithScreen phone;
    TMultiView& drawer = *phone.App.MainWindow().MultiView1;
    int frames = 0;
    auto open = [&] {
        drawer.HideMaster();
        Settle(phone.App);
        drawer.ShowMaster();
    };
    open();
    for (auto _ : state) {
        phone.App.Wait(1000.0 / 60);
        ++frames;
        if (std::string_view(drawer.StateName()) == "open") {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_SlideFrame);

// The repaint after a finger lands on the screen's button: the touch taken, the button pressed,
// and the frame that paints only its damage (the phone on its side, where the button is in sight). The finger lifts
// between presses without a frame; the clock stands, so every press paints the same picture.
void BM_PressRepaint(benchmark::State& state) {
    TPhoneWithScreen phone(PhoneOnItsSide);
    const TRectF button = phone.ScreenButton().AbsoluteRect();
    const float x = (button.Left + button.Right) / 2, y = (button.Top + button.Bottom) / 2;
    int pixels = 0;
    TButton* pressed = dynamic_cast<TButton*>(&phone.ScreenButton());
    for (auto _ : state) {
        phone.App.Down(x, y);
        if (!pressed || !pressed->IsPressed()) {
            state.SkipWithError("the finger missed the screen's button");
            break;
        }
        phone.App.Up();
        const TPixelRect dirty = phone.App.Surface().LastDirty();
        pixels = (dirty.Right - dirty.Left) * (dirty.Bottom - dirty.Top);
    }
    state.counters["dirty_pixels"] = pixels;
}
BENCHMARK(BM_PressRepaint);

// One switch to another screen: the old screen's form destroyed, the new one built from its
// design, moved into the host layout and aligned. No frame.
void BM_ScreenSwitch(benchmark::State& state) {
    TPhoneWithScreen phone;
    TForm1& main = phone.App.MainWindow();
    bool company = true;
    for (auto _ : state) {
        company = !company;
        TForm1Access::FormOpen(main, company ? &Tempresa::ClassInfo : &Tcliente::ClassInfo);
        main.ClearDamage();  // nothing is painted; keep the damage list as a frame would leave it
    }
}
BENCHMARK(BM_ScreenSwitch);

// The peak resident memory in KB of the program `argv` names, measured by this binary started
// afresh (see --peak-rss-of in BenchMain.cpp); 0 when that fails.
long PeakRssKb(char** argv) {
    int out[2];
    if (pipe(out) != 0) return 0;
    std::vector<char*> args = {const_cast<char*>("/proc/self/exe"), const_cast<char*>("--peak-rss-of")};
    for (char** a = argv; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[64];
    for (ssize_t n; spawned && (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(n));
    close(out[0]);
    int status = 0;
    if (!spawned || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return std::atol(text.c_str());
}

// The whole process: the headless host spawned on the phone with a script that ends after the
// first frame, waited for. Its peak resident memory is reported beside the time.
void BM_StartUp(benchmark::State& state) {
    const std::string out =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/brisvane-bench-startup";
    const std::string script = out + ".script";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("wait 17\n", f);
        std::fclose(f);
    }
    std::string host = BRISVANE_HOST_EXE;
    char* argv[] = {host.data(),
                    const_cast<char*>("--headless"),
                    const_cast<char*>("--device"),
                    const_cast<char*>("phone"),
                    const_cast<char*>("--script"),
                    const_cast<char*>(script.c_str()),
                    const_cast<char*>("--out"),
                    const_cast<char*>(out.c_str()),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, host.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot spawn brisvane-host");
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("brisvane-host failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    state.counters["peak_rss_MB"] = double(PeakRssKb(argv)) / 1024.0;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
