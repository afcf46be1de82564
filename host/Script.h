// The host's script: one command a line, read and checked whole before anything runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Devices.h"

enum class TCommandKind {
    Start,
    Stop,
    Destroy,
    Tap,
    Down,
    Move,
    Up,
    Cancel,
    Swipe,
    Wait,
    Rotate,
    Resize,
    Screenshot,
    Dump
};

struct TCommand {
    TCommandKind Kind;
    int Line;
    std::vector<double> Numbers;  // coordinates in window units, times in milliseconds, sizes in units
    std::string Name;             // the file name (without extension) of a screenshot or dump
    TOrientation Orientation = TOrientation::Portrait;
};

struct TScript {
    std::vector<TCommand> Commands;
    std::vector<std::string> Errors;  // "script:LINE: message", one for each bad line
};

// Reads and checks a script. `started` tells whether the activity is started when the script
// begins (false with --no-start): the lifecycle commands and input are checked against it, so a
// script that taps a stopped activity or starts a started one is refused before it runs.
TScript ParseScript(std::string_view text, bool started);
