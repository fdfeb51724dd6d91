#include "engine/Log.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace Engine {

namespace {

struct Rgb {
    int r, g, b;
};

struct LogState {
    std::recursive_mutex mutex;
    bool console = true;
    std::atomic<LogLevel> threshold{LogLevel::Info};
    std::ofstream file;
    std::filesystem::path filePath;                   // empty: no file wanted
    bool fileFault = false;                           // a failure of the file has been told
    // Shared pointers keep a callable alive while Write runs it from a copied list, even if the
    // sink removes itself meanwhile.
    std::vector<std::pair<int, std::shared_ptr<Log::Sink>>> sinks;
    int nextSinkId = 1;
};

// Never destroyed, so code that logs from a static destructor still finds it.
LogState& State()
{
    static LogState* state = new LogState();
    return *state;
}

// Depth of sink dispatch on this thread; a sink that logs does not reach sinks again.
thread_local int sinkDepth = 0;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a hex value or a listed name, optionally in matching quotes; nullopt makes the caller
// leave the tag as text.
std::optional<Rgb> ParseColour(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text[0] == '#') {
        // #RRGGBB or #RRGGBBAA; a terminal has no alpha, so it is read and dropped.
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        int channels[4] = {0, 0, 0, 0};
        // Each pass reads two digits after the '#': "#FF8000" has i = 0, 2, 4 and gives 255, 128,
        // 0. With nine characters a fourth pass fills channels[3].
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            int high = HexDigit(text[i + 1]);
            int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i / 2] = high * 16 + low;
        }
        return Rgb{channels[0], channels[1], channels[2]};
    }
    static constexpr std::pair<std::string_view, Rgb> kNames[] = {
        {"red", {255, 0, 0}},     {"green", {0, 128, 0}},     {"blue", {0, 0, 255}},
        {"yellow", {255, 255, 0}}, {"white", {255, 255, 255}}, {"black", {0, 0, 0}},
        {"cyan", {0, 255, 255}},  {"magenta", {255, 0, 255}}, {"orange", {255, 165, 0}},
    };
    for (const auto& [name, rgb] : kNames) {
        if (name.size() != text.size()) continue;
        bool same = true;
        // Equal lengths keep text[i] in range. Only the input is lowered, so names in the table
        // must be lowercase.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(text[i])) == name[i];
        if (same) return rgb;
    }
    return std::nullopt;
}

std::string AnsiColour(const Rgb& c)
{
    return fmt::format("\x1b[38;2;{};{};{}m", c.r, c.g, c.b);
}

constexpr std::string_view kAnsiReset = "\x1b[0m";

// One event is one line: the lines of a many-line message are joined with " | ",
// and a trailing newline adds nothing.
void AppendLine(std::string& out, std::string_view prefix, std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    out += prefix;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view part = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        if (start > 0 && !part.empty()) out += " | ";
        out += part;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    out += '\n';
}

bool PathExists(const std::filesystem::path& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

// Caller holds the mutex. Opens the file for appending; the reason when it cannot.
std::string OpenLogFile(LogState& state)
{
    state.file.close();
    state.file.clear();
    errno = 0;
    state.file.open(state.filePath, std::ios::out | std::ios::app | std::ios::binary);
    if (state.file.is_open()) return {};
    const int error = errno;
    state.file.clear();
    return error != 0 ? std::strerror(error) : "it cannot be opened for writing";
}

} // namespace

std::string Log::Timestamp(std::chrono::system_clock::time_point when)
{
    const auto sinceEpoch = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    std::time_t whole = static_cast<std::time_t>(seconds.count());
    if (millis < 0) { // before 1970: the fraction counts up from the second below
        millis += 1000;
        --whole;
    }
    std::tm utc{};
    gmtime_r(&whole, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::string_view Log::Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "[?] ";
}

// Keeps a stack of open colours while scanning. With blue nested in red, the first closing tag
// pops blue, resets, then emits red again, so the text after it is red as before.
std::string Log::RenderColourTags(std::string_view message, bool ansiColours)
{
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    std::string out;
    out.reserve(message.size());
    std::vector<Rgb> open;
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            std::string_view rest = message.substr(i);
            if (rest.starts_with(kClose) && !open.empty()) {
                open.pop_back();
                if (ansiColours) {
                    out += kAnsiReset;
                    if (!open.empty()) out += AnsiColour(open.back());
                }
                i += kClose.size();
                continue;
            }
            if (rest.starts_with(kOpen)) {
                std::size_t end = rest.find('>');
                if (end != std::string_view::npos) {
                    if (auto colour = ParseColour(rest.substr(kOpen.size(), end - kOpen.size()))) {
                        open.push_back(*colour);
                        if (ansiColours) out += AnsiColour(*colour);
                        i += end + 1;
                        continue;
                    }
                }
            }
        }
        // An unrecognised tag gives up only its '<' here; scanning resumes at the next character,
        // so a valid tag further on is still found.
        out += message[i];
        ++i;
    }
    // An unclosed colour would otherwise run on into whatever the terminal prints next.
    if (ansiColours && !open.empty()) out += kAnsiReset;
    return out;
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }

void Log::SetLevel(LogLevel level) { State().threshold.store(level); }

LogLevel Log::Level() { return State().threshold.load(); }

std::optional<LogLevel> Log::ParseLevel(std::string_view name)
{
    if (name == "debug") return LogLevel::Debug;
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    if (level < state.threshold.load()) return;
    std::lock_guard lock(state.mutex);
    if (state.console) {
        std::string line;
        AppendLine(line, Prefix(level), RenderColourTags(message, isatty(STDERR_FILENO) == 1));
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (!state.filePath.empty()) {
        std::string line;
        AppendLine(line, Timestamp(std::chrono::system_clock::now()) + " " + std::string(Prefix(level)),
                   RenderColourTags(message, false));
        WriteToFile(line);
    }
    if (sinkDepth == 0 && !state.sinks.empty()) {
        // A copy, so a sink may remove itself (or others) while being called.
        auto sinks = state.sinks;
        const std::string raw(message);
        ++sinkDepth;
        for (const auto& [id, sink] : sinks) {
            try {
                (*sink)(level, raw);
            } catch (...) {
                // A failing receiver must not turn a log call into a crash of the caller.
            }
        }
        --sinkDepth;
    }
}

// Caller holds the mutex. The file follows its path: one removed (with its folder or alone)
// is made again once it can be, and a file that cannot be written is told once and tried
// again with the next line (a few lines a run at the usual level: one attempt each is cheap)
// while the lines go on to standard error.
void Log::WriteToFile(const std::string& line)
{
    LogState& state = State();
    if (state.file.is_open() && !PathExists(state.filePath)) state.file.close();
    if (!state.file.is_open() && !OpenLogFile(state).empty()) return;
    state.file << line;
    state.file.flush(); // a crash right after must still leave the line in the file
    if (state.file.good()) {
        state.fileFault = false;
        return;
    }
    const int error = errno;
    state.file.close();
    state.file.clear();
    if (state.fileFault) return;
    state.fileFault = true;
    Warning(fmt::format("could not write the log file {} ({}); logging to standard error only until it can be written",
                        state.filePath.string(), error != 0 ? std::strerror(error) : "write failed"));
}

bool Log::OpenFile(const std::filesystem::path& file, bool reportFailure)
{
    LogState& state = State();
    std::string problem;
    {
        std::lock_guard lock(state.mutex);
        state.filePath = file;
        state.fileFault = false;
        problem = OpenLogFile(state);
        if (problem.empty()) return true;
        state.fileFault = true;
    }
    if (reportFailure)
        Warning(fmt::format("could not open the log file {} ({}); logging to standard error only", file.string(), problem));
    return false;
}

void Log::CloseFile()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    state.file.clear();
    state.filePath.clear();
    state.fileFault = false;
}

void Log::SetConsole(bool enabled)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::make_shared<Sink>(std::move(sink)));
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing. A sink removed during dispatch may still get the current
    // message, because Write loops over its own copy.
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Engine
