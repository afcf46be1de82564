// Reading and checking the host's script.
#include "Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "Headless.h"

namespace {

enum class TArgs { None, Numbers, Name, Orientation };

struct TSyntax {
    std::string_view Word;
    TCommandKind Kind;
    TArgs Args;
    std::string_view Usage;  // the arguments, for messages; its word count is the argument count
};

constexpr TSyntax Syntaxes[] = {
    {"start", TCommandKind::Start, TArgs::None, ""},
    {"stop", TCommandKind::Stop, TArgs::None, ""},
    {"destroy", TCommandKind::Destroy, TArgs::None, ""},
    {"tap", TCommandKind::Tap, TArgs::Numbers, "X Y"},
    {"down", TCommandKind::Down, TArgs::Numbers, "X Y"},
    {"move", TCommandKind::Move, TArgs::Numbers, "X Y"},
    {"up", TCommandKind::Up, TArgs::None, ""},
    {"cancel", TCommandKind::Cancel, TArgs::None, ""},
    {"swipe", TCommandKind::Swipe, TArgs::Numbers, "X1 Y1 X2 Y2 MS"},
    {"wait", TCommandKind::Wait, TArgs::Numbers, "MS"},
    {"rotate", TCommandKind::Rotate, TArgs::Orientation, "ORIENTATION"},
    {"resize", TCommandKind::Resize, TArgs::Numbers, "W H"},
    {"screenshot", TCommandKind::Screenshot, TArgs::Name, "NAME"},
    {"dump", TCommandKind::Dump, TArgs::Name, "NAME"},
};

// Limits that keep a typing slip from allocating gigabytes or running for days: a window side
// (2000 units is larger than any device's screen) and a time (one hour).
constexpr double MaxWindowUnits = 2000;
constexpr double MaxMillis = 3'600'000;
// All the time a script moves the virtual clock on, far beyond any real use and far below where
// the clock's signed nanoseconds overflow (about 292 years).
constexpr double MaxTotalMillis = 100.0 * 24 * 3'600'000;

// How far a good command moves the virtual clock.
double AdvanceMillis(const TCommand& command) {
    switch (command.Kind) {
        case TCommandKind::Tap: return THeadless::TapNanos / 1e6;
        case TCommandKind::Swipe:
        case TCommandKind::Wait: return command.Numbers.back();
        default: return 0;
    }
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line.substr(0, line.find('#')))};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

size_t WordCount(std::string_view text) { return Words(text).size(); }

std::optional<double> Number(const std::string& word) {
    const char* begin = word.c_str();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A name becomes OUT/NAME.png or OUT/NAME.json, so it must stay a plain file name inside OUT; the
// system would cut it at a NUL byte, extension and all.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The name as a message can show it: a NUL byte would end the message there.
std::string Shown(const std::string& name) {
    std::string shown;
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return shown;
}

// Reads one line's arguments into `command`; returns the message for a bad line, empty when good.
std::string ReadArguments(const TSyntax& syntax, const std::vector<std::string>& words, TCommand& command) {
    std::string word{syntax.Word};
    size_t wanted = WordCount(syntax.Usage), got = words.size() - 1;
    if (got != wanted) {
        std::string message = word + " takes ";
        message += wanted == 0 ? "no arguments" : std::to_string(wanted) + (wanted == 1 ? " argument" : " arguments");
        if (wanted) message += " (" + std::string(syntax.Usage) + ")";
        return message + ", got " + std::to_string(got);
    }
    switch (syntax.Args) {
        case TArgs::None: return "";
        case TArgs::Numbers:
            for (size_t i = 1; i < words.size(); ++i) {
                std::optional<double> value = Number(words[i]);
                if (!value) return word + ": \"" + words[i] + "\" is not a number";
                if (*value < 0)
                    return word + ": " + std::string(Words(syntax.Usage)[i - 1]) + " must not be negative, got " +
                           words[i];
                command.Numbers.push_back(*value);
            }
            if ((command.Kind == TCommandKind::Wait || command.Kind == TCommandKind::Swipe) &&
                command.Numbers.back() > MaxMillis)
                return word + ": MS must be at most " + std::to_string(int(MaxMillis)) + " (one hour)";
            if (command.Kind == TCommandKind::Resize) {
                for (double side : command.Numbers)
                    if (side < 1 || side > MaxWindowUnits)
                        return word + ": each side must be from 1 to " + std::to_string(int(MaxWindowUnits)) + " units";
            }
            return "";
        case TArgs::Name:
            if (!SafeName(words[1]))
                return word + ": the name \"" + Shown(words[1]) +
                       "\" must be a plain file name (no slash, no \"..\", no NUL)";
            command.Name = words[1];
            return "";
        case TArgs::Orientation:
            if (auto orientation = ParseOrientation(words[1])) {
                command.Orientation = *orientation;
                return "";
            }
            return word + ": unknown orientation \"" + words[1] +
                   "\" (portrait, landscape, inverted-portrait or inverted-landscape)";
    }
    return "";
}

// The activity's state as the script will leave it, line by line.
struct TLifecycle {
    enum { NotStarted, Running, Stopped, Destroyed } State;
    bool HasWindow;
    bool FingerDown = false;

    // Returns the message for a command that cannot run in this state, and otherwise applies it.
    std::string Apply(const TCommand& command, std::string_view word) {
        std::string w{word};
        if (State == Destroyed) return w + ": the activity is already destroyed";
        switch (command.Kind) {
            case TCommandKind::Start:
                // Starting a started activity does nothing, as on Android.
                State = Running;
                HasWindow = true;
                return "";
            case TCommandKind::Stop:
                if (State != Running) return "stop: the activity is not started";
                State = Stopped;
                FingerDown = false;  // the host cancels a touch in progress
                return "";
            case TCommandKind::Destroy: State = Destroyed; return "";
            case TCommandKind::Tap:
            case TCommandKind::Swipe:
            case TCommandKind::Down:
            case TCommandKind::Move:
            case TCommandKind::Up:
            case TCommandKind::Cancel: {
                if (State != Running) return w + ": the activity is not started, so it takes no touch";
                bool starts = command.Kind == TCommandKind::Tap || command.Kind == TCommandKind::Swipe ||
                              command.Kind == TCommandKind::Down;
                if (starts && FingerDown) return w + ": a finger is already down (up or cancel it first)";
                if (!starts && !FingerDown) return w + ": no finger is down";
                FingerDown = command.Kind == TCommandKind::Down || command.Kind == TCommandKind::Move;
                return "";
            }
            case TCommandKind::Screenshot:
                return HasWindow ? "" : "screenshot: there is no window before the first start";
            default: return "";
        }
    }
};

}  // namespace

TScript ParseScript(std::string_view text, bool started) {
    TScript script;
    TLifecycle lifecycle{started ? TLifecycle::Running : TLifecycle::NotStarted, started};
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    double totalMillis = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& message) {
            script.Errors.push_back("script:" + std::to_string(lineNumber) + ": " + message);
        };
        const TSyntax* syntax = nullptr;
        for (const TSyntax& candidate : Syntaxes)
            if (candidate.Word == words[0]) syntax = &candidate;
        if (!syntax) {
            fail("unknown command \"" + words[0] + "\"");
            continue;
        }
        TCommand command{syntax->Kind, lineNumber, {}, {}};
        if (std::string message = ReadArguments(*syntax, words, command); !message.empty()) {
            fail(message);
            continue;
        }
        if (std::string message = lifecycle.Apply(command, syntax->Word); !message.empty()) {
            fail(message);
            continue;
        }
        // Only the line that crosses the bound is reported; the ones after it go uncounted.
        if (double millis = AdvanceMillis(command); millis > 0 && totalMillis <= MaxTotalMillis) {
            totalMillis += millis;
            if (totalMillis > MaxTotalMillis) {
                fail(std::string(syntax->Word) + ": the script's waits, swipes and taps add up to more than 100 days");
                continue;
            }
        }
        script.Commands.push_back(std::move(command));
    }
    if (!script.Errors.empty()) script.Commands.clear();
    return script;
}
