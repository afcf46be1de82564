// Running a script headless, on the virtual clock, so every run gives the same frames and times.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Activity.h"
#include "Devices.h"
#include "Script.h"

class THeadless {
public:
    // The virtual uptime at launch; never 0, which apps tend to take for "no time yet".
    static constexpr int64_t StartNanos = 1'000'000'000;
    static constexpr int64_t TapNanos = 50'000'000;

    THeadless(TActivity& activity, TScreen& screen, std::string outDir);
    // Runs the commands; at the end, destroys the activity. An output that cannot be written is
    // reported with its line and stops the script there: the activity is destroyed all the same,
    // the process is to end with exit code 2 (OutputFailed), and the result is false.
    bool Run(const std::vector<TCommand>& commands);

    // Advances the virtual clock by `nanos`, running delayed callbacks at their due times and a
    // frame every 1/60 s from now, and one more at the end when it falls between two frames, so
    // the last frame shows the moment the advance reaches. `beforeFrame` runs at each frame's
    // time before its callbacks, as input comes before drawing.
    static void Advance(int64_t nanos, const std::function<void(int64_t)>& beforeFrame = {});

private:
    TActivity& FActivity;
    TScreen& FScreen;
    std::string FOut;

    // Returns the message of an output that cannot be written, empty otherwise.
    std::string Execute(const TCommand& command);
    float Pixels(double units) const;
};
