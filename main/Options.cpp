/*
 * Reads the command line against one table of flags, where an entry holds a flag's name, its help
 * and the function that checks its value and stores it in Options. ReadCommandLine looks up each
 * argument there, runs that function and remembers what was given; once the loop is over,
 * Misplaced checks the flags against each other. The first problem found ends the reading with a
 * one-line message and exit code 1. The help text is built from the same table, and ParseOptions
 * does the printing.
 */
#include "main/Options.h"

#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include <fmt/format.h>

#include "main/OptionValues.h"

namespace Scrumble {

namespace {

// One flag of the command line. `set` reads the value (empty for a switch) and
// returns what was expected when the value cannot be used.
struct Flag {
    const char* name;
    const char* value;  // the value's name in --help; nullptr for a switch
    const char* help;
    std::function<std::optional<std::string>(const std::string&, Options&)> set;
};

using Expectation = std::optional<std::string>;

// A value that must not be empty: a file or folder path.
auto Path(std::string Options::*field, const char* what) {
    // The lambda keeps a member pointer rather than an address, so the table can be built once and
    // still write into whichever Options object is passed in later.
    return [field, what](const std::string& text, Options& o) -> Expectation {
        if (text.empty()) return fmt::format("a {} path, not an empty text", what);
        o.*field = text;
        return std::nullopt;
    };
}

auto Switch(bool Options::*field) {
    return [field](const std::string&, Options& o) -> Expectation {
        o.*field = true;
        return std::nullopt;
    };
}

auto Seconds(double Options::*field, double max) {
    return [field, max](const std::string& text, Options& o) -> Expectation {
        const auto value = OptionValues::PositiveSeconds(text, max);
        if (!value) return fmt::format("seconds of game time, a number above 0 and at most {:g}", max);
        o.*field = *value;
        return std::nullopt;
    };
}

auto Share(float Options::*field, double min) {
    return [field, min](const std::string& text, Options& o) -> Expectation {
        // The same plain decimal digits as seconds take.
        const auto value = OptionValues::PositiveSeconds(text, 1.0);
        // PositiveSeconds has already held the value above 0 and at most 1, so only the lower end
        // is left to test. With min 0.5, "0.4" is refused while "0.5" and "1" pass.
        if (!value || *value < min) return fmt::format("a number from {:g} to 1", min);
        o.*field = static_cast<float>(*value);
        return std::nullopt;
    };
}

auto Size(int Options::*width, int Options::*height) {
    return [width, height](const std::string& text, Options& o) -> Expectation {
        const auto size = OptionValues::Size(text);
        if (!size) return std::string("a size WxH in pixels such as 540x960, each side from 16 to 16384");
        o.*width = size->first;
        o.*height = size->second;
        return std::nullopt;
    };
}

// This limit and the next one fit in an int, which the casts into Options::matches and
// Options::level rely on. A raised limit must still fit.
constexpr std::uint64_t kMaxMatches = 1000000;
constexpr std::uint64_t kMaxLevel = 1000;

// Built on the first call and shared from then on. The order of entries is the order of the help
// text, and FindFlag hands out pointers into the vector, which stay valid because it is static and
// const.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window; each frame advances 1/60 s of game time",
         Switch(&Options::headless)},
        {"--frames", "N", "stop after N frames",
         [](const std::string& text, Options& o) -> Expectation {
             // The limit is the largest signed 64-bit number, so the cast below cannot make a huge
             // count negative. The default of -1, run until quit, cannot be typed, since Whole
             // takes no sign.
             const auto value = OptionValues::Whole(text, 0, std::numeric_limits<std::int64_t>::max());
             if (!value) return std::string("a whole number of frames, 0 or more");
             o.frames = static_cast<std::int64_t>(*value);
             return std::nullopt;
         }},
        {"--seed", "N", "seed of the random source: the same seed gives the same headless run",
         [](const std::string& text, Options& o) -> Expectation {
             const auto value = OptionValues::Whole(text, 0, std::numeric_limits<std::uint64_t>::max());
             if (!value) return std::string("a whole number from 0 to 18446744073709551615");
             o.seed = *value;
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "folder of the profile, settings and log (default $XDG_DATA_HOME/scrumble)",
         Path(&Options::dataDir, "folder")},
        {"--assets", "DIR", "folder of the game's assets (default: the shipped assets/)",
         Path(&Options::assetsDir, "folder")},
        {"--analytics-config", "FILE",
         "JSON object with the analytics services' keys and ids (default analytics-config.json in the data folder)",
         Path(&Options::analyticsConfig, "file")},
        {"--screen", "WxH", "screen size of a headless run (default 1080x1920)",
         Size(&Options::screenWidth, &Options::screenHeight)},
        {"--window", "WxH", "size of the game window (default 540x960, portrait; resizable)",
         Size(&Options::windowWidth, &Options::windowHeight)},
        {"--fullscreen", nullptr, "open the window full screen", Switch(&Options::fullscreen)},
        {"--fps", "N", "at most N frames a second in the window (default: the display's rate); headless, frames of 1/N s",
         [](const std::string& text, Options& o) -> Expectation {
             const auto value = OptionValues::Whole(text, 1, 1000);
             if (!value) return std::string("a whole number of frames a second from 1 to 1000");
             o.fps = static_cast<int>(*value);
             return std::nullopt;
         }},
        {"--screenshot", "FILE", "render --frames N frames in the window, write the last one as a PNG, exit",
         Path(&Options::screenshot, "PNG file")},
        {"--screenshots", "DIR", "write a PNG into DIR every --every S seconds of game time",
         Path(&Options::screenshotsDir, "folder")},
        {"--render-scale", "S", "draw the picture at S (0.5 to 1) of the window's size and stretch it (default 1); "
         "the game lowers it by itself while frames run long",
         Share(&Options::renderScale, 0.5)},
        {"--frame-stats", "FILE", "write one CSV line per drawn frame, frame,time_s,work_ms (header first)",
         Path(&Options::frameStats, "CSV file")},
        {"--every", "S", "seconds of game time between two --screenshots pictures (default 1)",
         Seconds(&Options::every, 3600)},
        {"--autoplay", nullptr, "a built-in player plays the game through the touch path; one JSON line per match",
         Switch(&Options::autoplay)},
        {"--matches", "N", "with --autoplay: stop after N finished matches (default 0: no limit)",
         [](const std::string& text, Options& o) -> Expectation {
             const auto value = OptionValues::Whole(text, 0, kMaxMatches);
             if (!value) return fmt::format("a whole number of matches from 0 to {} (0: no limit)", kMaxMatches);
             o.matches = static_cast<int>(*value);
             return std::nullopt;
         }},
        {"--level", "L", "with --autoplay: start every match on level L, open or locked",
         [](const std::string& text, Options& o) -> Expectation {
             const auto value = OptionValues::Whole(text, 1, kMaxLevel);
             if (!value) return std::string("a level of the level selector, a whole number from 1");
             o.level = static_cast<int>(*value);
             return std::nullopt;
         }},
        {"--match-limit", "S", "with --autoplay: game seconds a match may take before the run stops (exit 3)",
         Seconds(&Options::matchLimit, 86400)},
        {"--difficulty", "D", "every level at difficulty D (easy, normal or hard) instead of its own",
         [](const std::string& text, Options& o) -> Expectation {
             // The result goes straight into the field, so an empty one doubles as the sign that
             // the text was refused.
             o.difficulty = Game::ParseDifficulty(text);
             if (!o.difficulty) return std::string("easy, normal or hard");
             return std::nullopt;
         }},
        {"--audio-out", "FILE", "mix the run's sound into FILE (16-bit 44.1 kHz stereo WAV) instead of a device",
         Path(&Options::audioOut, "WAV file")},
        {"--gamepads", nullptr, "with --headless: read game controllers too (a window always does)",
         Switch(&Options::gamepads)},
        {"--gamepad-mappings", "FILE", "extra game controller mappings, one SDL mapping a line",
         Path(&Options::gamepadMappings, "file")},
        {"--log-level", "L", "lowest level written to the log: debug, info (default), warning or error",
         [](const std::string& text, Options& o) -> Expectation {
             if (text != "debug" && text != "info" && text != "warning" && text != "error") {
                 return std::string("one of debug, info, warning, error");
             }
             o.logLevel = text;
             return std::nullopt;
         }},
        {"--help", nullptr, "print this help and exit", nullptr},
        {"--version", nullptr, "print the version and exit", nullptr},
    };
    return flags;
}

// Compares whole names, so a shortened flag such as "--head" is not found. Returns nullptr for an
// unknown name, and the caller turns that into the message.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : Flags())
        if (name == flag.name) return &flag;
    return nullptr;
}

std::string HelpText() {
    std::string text = "Scrumble: shove the other karts off the crumbling hex arena.\n\nscrumble [flags]\n";
    for (const Flag& flag : Flags()) {
        // Flag and value name are padded to 24 columns. The longest, such as "--gamepad-mappings
        // FILE", take 23 and leave one space before the help; a longer one would not be cut but
        // would push its help text to the right.
        const std::string head = flag.value ? fmt::format("{} {}", flag.name, flag.value) : flag.name;
        text += fmt::format("  {:<24}{}\n", head, flag.help);
    }
    text += "\nExit codes: 0 normal run, 1 bad command line or unusable data folder, 2 malformed asset,\n"
            "3 an autoplayed match could not finish in time.\n";
    return text;
}

// Adds the line end itself, so messages are built without one. The text goes into the error
// member, which ParseOptions prints to stderr.
CommandLine Stop(std::string error) { return CommandLine{1, "", std::move(error) + "\n"}; }

// A flag that only means something in another mode; `needs` says which.
std::optional<std::string> Misplaced(const std::map<std::string, std::string>& given, const Options& o) {
    // at() throws for a flag that was not given, so value is called only after has has said yes.
    const auto value = [&](const char* flag) { return given.at(flag); };
    const auto has = [&](const char* flag) { return given.contains(flag); };
    // Works on the finished Options as well as on the given flags, because a default value cannot
    // show whether its flag was typed. Only the first misplaced flag is reported.
    if (o.headless) {
        // --fps stays: headless it cuts the run into frames of 1/N s (the same play at another frame rate).
        for (const char* flag : {"--window", "--fullscreen", "--screenshot", "--screenshots", "--every", "--frame-stats", "--render-scale"})
            if (has(flag)) return CommandLineError(flag, value(flag), "a windowed run; leave out --headless");
    } else if (has("--screen")) {
        return CommandLineError("--screen", value("--screen"), "a --headless run (the window's size is --window)");
    } else if (has("--gamepads")) {
        return CommandLineError("--gamepads", "", "a --headless run (a window always reads game controllers)");
    }
    // These flags are refused even when typed with their default value, as in "--matches 0", since
    // the test is whether the flag was given.
    if (!o.autoplay) {
        for (const char* flag : {"--matches", "--level", "--match-limit"})
            if (has(flag)) return CommandLineError(flag, value(flag), "--autoplay as well");
    }
    if (has("--every") && !has("--screenshots"))
        return CommandLineError("--every", value("--every"), "--screenshots DIR as well");
    // Catches both a missing --frames, which leaves -1, and "--frames 0": without at least one
    // frame there is no last frame to write.
    if (has("--screenshot") && o.frames < 1)
        return CommandLineError("--screenshot", value("--screenshot"), "--frames N (1 or more) as well");
    return std::nullopt;
}

std::string Shown(const std::string& text) {
    // Counted in bytes: a text of 41 bytes is shown as its first 40 followed by "...", while one
    // of exactly 40 is shown whole.
    constexpr std::size_t kLongest = 40;
    std::string shown = text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
    // The cast to unsigned char matters where char is signed: bytes of non-ASCII letters would be
    // negative there, fall below 0x20 and turn into question marks.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?'; // one line, whatever was typed
    return shown;
}

} // namespace

// Passes only the value through Shown, so flag and expected must already be fit to print on one
// line.
std::string CommandLineError(const std::string& flag, const std::string& value, const std::string& expected) {
    return fmt::format("scrumble: {} '{}': expected {}. Run with --help", flag, Shown(value), expected);
}

// Values are stored in options as they are read, so after an error the flags before the bad one
// have already changed it. Use options only when the result has no exit code.
CommandLine ReadCommandLine(const std::vector<std::string>& args, Options& options) {
    std::map<std::string, std::string> given; // flag -> value as typed ("" for a switch)
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits "--fps=60" into name and value at the first equals sign, so "--data-dir=a=b"
        // gives the folder "a=b". The rfind from position 0 tests only whether the text starts
        // with two dashes.
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            // A text such as "-h" was meant as a flag and is called unknown; a bare word gets a
            // message that shows what a flag looks like.
            if (name.rfind("-", 0) == 0) return Stop(fmt::format("scrumble: {}: no such flag. Run with --help", Shown(name)));
            return Stop(fmt::format("scrumble: '{}': expected a flag such as --headless. Run with --help", Shown(name)));
        }
        // Tests whether a value was attached, not whether it has text: "--headless=" carries an
        // empty value and is refused too.
        if (!flag->value && value)
            return Stop(CommandLineError(name, *value, "no value (it is a switch)"));
        if (flag->value && !value) {
            // A following "--" is taken as the next flag, so "--seed --headless" reports the
            // missing value instead of swallowing the switch. A single dash does count as a value:
            // "--seed -1" reaches the flag's own reader, which refuses it. The form with an equals
            // sign can still pass a value that starts with two dashes.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return Stop(fmt::format("scrumble: {}: expected {} after it. Run with --help", name, flag->value));
            // Moves the loop's index too, so the value is not read again as a flag.
            value = args[++i];
        }
        // Must come before the flag is recorded below, or each flag would find itself. Repeating
        // the same value is refused as well.
        if (auto earlier = given.find(name); earlier != given.end()) {
            if (!flag->value) return Stop(fmt::format("scrumble: {} given twice: expected it once. Run with --help", name));
            return Stop(CommandLineError(name, *value, fmt::format("{} once (it was also given '{}')", name,
                                                                   Shown(earlier->second))));
        }
        given[name] = value.value_or("");
        // --help and --version have no setter. They are only recorded here and answered after the
        // loop, so a mistake later on the line is still reported.
        if (!flag->set) continue;
        // Dereferencing value in the message is sound because a Switch setter never returns an
        // expectation; a setter that does belongs to a flag whose value was required above.
        if (const Expectation expected = flag->set(value.value_or(""), options))
            return Stop(CommandLineError(name, *value, *expected));
    }
    // Waits until the loop is done because flags may come in any order: "--matches 3 --autoplay"
    // is as good as the reverse. It also comes before --help, so a misplaced flag is reported even
    // when help was asked for.
    if (auto misplaced = Misplaced(given, options)) return Stop(*misplaced);
    // With both flags given, help wins over the version. Either one stops the run with exit code
    // 0.
    if (given.contains("--help")) return CommandLine{0, HelpText(), ""};
    if (given.contains("--version")) return CommandLine{0, std::string("scrumble ") + SCRUMBLE_VERSION + "\n", ""};
    return CommandLine{};
}

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    // Skips the program's name. With argc 0 there is none to skip, and starting one further on
    // would put the start of the range behind its end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine result = ReadCommandLine(args, options);
    // Both texts are written every time; on a normal run they are empty and print nothing.
    std::fputs(result.output.c_str(), stdout);
    std::fputs(result.error.c_str(), stderr);
    return result.exitCode;
}

} // namespace Scrumble
