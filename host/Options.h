// The host's command line.
#pragma once

#include <string>
#include <vector>

#include "Devices.h"

struct THostOptions {
    std::string Library;  // empty: the default beside the executable
    std::string Device = "phone";
    TOrientation Orientation = TOrientation::Portrait;
    bool Headless = false;
    std::string Script;  // a file, "-" for standard input, empty for none
    std::string Out = ".";
    bool NoStart = false;
    bool ListDevices = false;
    bool Help = false;
};

// Throws THostError naming the bad option.
THostOptions ParseOptions(const std::vector<std::string>& args);

// The usage text of --help, with the window's key help.
std::string UsageText();
// One line: the keys of the desktop window.
extern const char* const KeyHelp;
