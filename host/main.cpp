// brisvane-host: plays Android for the app library, headless on a virtual clock or in a desktop window.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "Activity.h"
#include "DesktopWindow.h"
#include "Devices.h"
#include "Headless.h"
#include "Options.h"
#include "Output.h"
#include "Script.h"

namespace {

// readlink writes no terminating zero, so the string is built from the returned length. The result
// has no trailing slash: /opt/app/bin/brisvane-host gives /opt/app/bin. When the link cannot be
// read the current folder stands in, which makes the library paths built from it relative.
std::string ExecutableFolder() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string exe(path, static_cast<size_t>(length));
    return exe.substr(0, exe.rfind('/'));
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// Installed: DIR/bin/brisvane-host finds DIR/lib/libBrisvane.so; in the build tree: host/ finds shell/.
std::string DefaultLibrary() {
    std::string folder = ExecutableFolder();
    std::string installed = folder + "/../" BRISVANE_LIBDIR "/libBrisvane.so",
                built = folder + "/../shell/libBrisvane.so";
    // The installed path wins when both files exist, and is also returned when neither does, so
    // the caller can get a path to a file that is not there.
    if (!Exists(installed) && Exists(built)) return built;
    return installed;
}

void ListDevices() {
    for (const TDeviceProfile& profile : DeviceProfiles()) {
        TDeviceClass deviceClass = DeviceClassOf(profile);
        // The large or not large note is printed for the Phone class alone; other classes end
        // after their name.
        std::printf("%-12s %4d x %4d  %3d dpi  %-12s  %s%s\n", profile.Name.c_str(), profile.WidthPixels,
                    profile.HeightPixels, profile.Dpi, profile.Telephony ? "telephony" : "no telephony",
                    deviceClass.Name.c_str(),
                    deviceClass.Name != "Phone" ? ""
                    : deviceClass.Large         ? ", large"
                                                : ", not large");
    }
}

// Checked reads: a folder opens like a file and only its read fails, which a stream would take
// for an empty script.
std::string ReadScript(const std::string& source) {
    bool standardInput = source == "-";
    std::string what = standardInput ? "from standard input" : source;
    // A source of "-" means standard input, whose descriptor this function did not open and
    // therefore does not close.
    int fd = standardInput ? STDIN_FILENO : open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw THostError("cannot read the script " + what + ": " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any data arrives; that is no failure, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Saved first because close may overwrite errno, and the message below needs the value
            // the read left.
            int error = errno;
            if (!standardInput) close(fd);
            if (got < 0) throw THostError("cannot read the script " + what + ": " + std::strerror(error));
            return text;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

void MakeFolder(const std::string& path) {
    std::error_code error;
    // A folder that already exists is no error here, so the access check that follows is what
    // catches one that cannot be written to.
    std::filesystem::create_directories(path, error);
    if (error) throw THostError("cannot make the folder " + path + ": " + error.message());
    if (access(path.c_str(), W_OK) != 0) throw THostError("cannot write into " + path + ": " + std::strerror(errno));
}

// Returns the exit status: 0 when done, 2 for script errors or a failed headless run. Other host
// failures leave as THostError for main to report. The script is read and parsed before the output
// folder is made or the app library is named, so a bad script stops the run without touching
// either.
int Run(const std::vector<std::string>& args) {
    THostOptions options = ParseOptions(args);
    if (options.Help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.ListDevices) {
        ListDevices();
        return 0;
    }
    TScript script;
    if (!options.Script.empty()) {
        script = ParseScript(ReadScript(options.Script), !options.NoStart);
        if (!script.Errors.empty()) {
            for (const std::string& error : script.Errors) std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (options.Headless) MakeFolder(options.Out);

    TScreen screen(*FindDeviceProfile(options.Device), options.Orientation);
    TDevice& device = TDevice::Instance();
    // Display and clock are set before the activity is created, because the app's code can ask for
    // both as soon as it runs.
    device.SetDisplay(screen.Display());
    std::unique_ptr<TDesktopWindow> window;
    if (options.Headless)
        device.UseVirtualClock(THeadless::StartNanos);
    else
        window = std::make_unique<TDesktopWindow>(screen);  // fails early when there is no display
    // Declared after the screen and the window, so it is destructed before them on every way out
    // of this function.
    TActivity activity(options.Library.empty() ? DefaultLibrary() : options.Library);

    // The app may end the process itself, so buffered output is written out before any of its
    // callbacks run.
    std::fflush(stdout);
    activity.Create(options.Out);
    if (!options.NoStart) activity.Start();
    if (options.Headless) {
        if (!THeadless(activity, screen, options.Out).Run(script.Commands))
            return 2;  // an output could not be written; reported, and the activity destroyed
    } else {
        window->Run(activity);
    }
    // The app normally ends the process when it is destroyed; one that returns leaves it to us.
    activity.Destroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    WatchExitCode();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const THostError& error) {
        // Host errors share exit status 2 with script errors; other exception types are not caught
        // here.
        std::fprintf(stderr, "brisvane-host: %s\n", error.what());
        return 2;
    }
}
