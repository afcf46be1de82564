// Parsing the host's command line.
#include "Options.h"

#include "Activity.h"

// Turns the command line into a THostOptions and supplies the help texts. ParseOptions walks the
// arguments once, starting from the struct's defaults, and throws THostError at the first one it
// cannot accept. Device and orientation names are checked against the tables in Devices, so later
// code gets names known to exist. Help and the device list are only recorded as flags here; acting
// on them is left to the caller.
const char* const KeyHelp =
    "Keys: Left/Right rotate, S stop/start, P screenshot to the current folder; closing the window ends the app";

// The device and orientation names and defaults here are plain text, so they must be kept in step
// with THostOptions and ParseOptions by hand.
std::string UsageText() {
    return std::string(
               "usage: brisvane-host [--library PATH] [--device NAME]\n"
               "                     [--orientation portrait|landscape|inverted-portrait|inverted-landscape]\n"
               "                     [--headless] [--script FILE|-] [--out DIR] [--no-start] [--list-devices]\n"
               "Plays Android for the app library: loads it, creates its activity and runs it in a desktop\n"
               "window, or with --headless on a virtual clock, driven by the script.\n"
               "  --library PATH   the app library (default: libBrisvane.so installed beside the host)\n"
               "  --device NAME    the device profile (default: phone; see --list-devices)\n"
               "  --orientation O  how the device is turned at launch (default: portrait)\n"
               "  --headless       no window: the virtual clock; the activity is destroyed after the script\n"
               "  --script FILE|-  the commands to run headless, one a line (- reads standard input)\n"
               "  --out DIR        where screenshots and dumps go (default: the current folder)\n"
               "  --no-start       create the activity but do not start it\n"
               "  --list-devices   print the device profiles and exit\n") +
           KeyHelp + "\n";
}

// Options may come in any order, and a repeated one overwrites its earlier value. --help does not
// stop the walk, so a bad option after it still throws.
THostOptions ParseOptions(const std::vector<std::string>& args) {
    THostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument and moves `i` onto it, so the loop does not read it as an
        // option. It must be called once per option. The text is taken as it stands: "--out
        // --headless" sets the folder to "--headless" and leaves the window mode alone.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw THostError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--library")
            options.Library = value();
        else if (arg == "--device") {
            options.Device = value();
            if (!FindDeviceProfile(options.Device)) {
                // The message lists the names from the table itself, so a new profile appears in
                // it without a change here.
                std::string names;
                for (const TDeviceProfile& profile : DeviceProfiles())
                    names += (names.empty() ? "" : ", ") + profile.Name;
                throw THostError("unknown device \"" + options.Device + "\" (" + names + ")");
            }
        } else if (arg == "--orientation") {
            const std::string& name = value();
            auto orientation = ParseOrientation(name);
            if (!orientation)
                throw THostError("unknown orientation \"" + name +
                                 "\" (portrait, landscape, inverted-portrait or inverted-landscape)");
            options.Orientation = *orientation;
        } else if (arg == "--headless")
            options.Headless = true;
        else if (arg == "--script")
            options.Script = value();
        else if (arg == "--out")
            options.Out = value();
        else if (arg == "--no-start")
            options.NoStart = true;
        else if (arg == "--list-devices")
            options.ListDevices = true;
        else if (arg == "--help" || arg == "-h")
            options.Help = true;
        else
            throw THostError("unknown option \"" + arg + "\" (see --help)");
    }
    // Tested after the loop because --headless may follow --script on the command line.
    if (!options.Script.empty() && !options.Headless) throw THostError("--script runs only with --headless");
    return options;
}
