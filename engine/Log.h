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
// Each line written to standard error or the file starts with its level
// ("[debug] ", "[info] ", "[warning] ", "[error] "). Messages below the
// threshold (SetLevel; Info by default, so debug lines are off) go nowhere.
//
// Any thread may log (the network sender does); one lock keeps lines whole
// and in one order across all outputs. A sink runs under that lock, so once
// RemoveSink returns no other thread is still inside that sink. A sink may log
// itself: such a nested message reaches standard error and the file but not
// the sinks again, so a sink cannot loop forever.
// ---------------------------------------------------------------------------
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

    // Appends to the file from now on (the app opens <data dir>/scrumble.log).
    // A file that cannot be opened is reported as a warning; logging goes on
    // without it rather than stopping the game.
    static void OpenFile(const std::filesystem::path& file);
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
};

} // namespace Engine
