#pragma once
// ---------------------------------------------------------------------------
// Log: the engine's one place for messages meant for people.
//
// Every message has a level and goes to up to three places: standard error
// (unless switched off), the log file in the data folder (once opened), and
// any sinks that code or tests have added. Messages may carry colour tags in
// the game's rich-text style, `<color=#FF0000>hot</color>` or `<color=red>`:
// a terminal shows them as 24-bit colours, a redirected standard error gets
// plain text, the file gets plain text too, and sinks get the raw message.
// Each message is one line: the lines of a many-line message are joined with
// " | ". A line starts with its level ("[debug] ", "[info] ", "[warning] ",
// "[error] "); in the file the level follows the time in UTC, ISO 8601 with
// milliseconds ("2027-01-02T13:05:07.123Z [info] ..."). Messages below the
// threshold (SetLevel; Info by default, so debug lines are off) go nowhere.
//
// The file is never a reason to stop: one that cannot be opened or written is
// told once (on standard error) and the lines go on there; it is tried again
// with each line, so it comes back when it can be written. A file removed
// while the game runs (with its folder or alone) is made again as soon as its
// folder exists.
//
// Any thread may log (the network sender does); one lock keeps lines whole
// and in one order across all outputs. A sink runs under that lock, so once
// RemoveSink returns no other thread is still inside that sink. A sink may log
// itself: such a nested message reaches standard error and the file but not
// the sinks again, so a sink cannot loop forever.
// ---------------------------------------------------------------------------
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // All levels end here; the three above are shorthands.
    static void Write(LogLevel level, std::string_view message);

    // Appends to the file from now on (the app opens <data dir>/scrumble.log);
    // false when it cannot be opened yet. That is a warning unless reportFailure
    // is false (the caller has said why already); either way logging goes on
    // without the file, which is tried again later.
    static bool OpenFile(const std::filesystem::path& file, bool reportFailure = true);
    static void CloseFile();

    // The lowest level that is written anywhere; Info until changed.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // "debug", "info", "warning" or "error"; nullopt for any other text.
    static std::optional<LogLevel> ParseLevel(std::string_view name);

    // Tests switch standard error off to keep their output readable.
    static void SetConsole(bool enabled);

    // Registers a receiver of every raw message; returns the id to remove it with.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Turns colour tags into ANSI 24-bit colour codes (ansiColours) or strips
    // them; unknown or unmatched tags stay as text. Public so the terminal and
    // the redirected cases can both be checked without a terminal.
    static std::string RenderColourTags(std::string_view message, bool ansiColours);

    // The line prefix of a level, e.g. "[warning] ".
    static std::string_view Prefix(LogLevel level);
    // A time as the file writes it: "2027-01-02T13:05:07.123Z" (UTC).
    static std::string Timestamp(std::chrono::system_clock::time_point when);

private:
    static void WriteToFile(const std::string& line);
};

} // namespace Engine
