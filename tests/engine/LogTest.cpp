/*
 * Follows log messages to their three destinations: sinks, which get the raw text, and the file
 * and standard error, which get a plain line with the level in front. Separate tests cover the
 * timestamp, the rendering of colour tags and the level filter. The logger is static and shared by
 * the whole process, so whatever a test changes (sinks, console, file, level) has to be put back
 * before the next one.
 */
#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace Engine {
namespace {

using TestSupport::ReadFile;

class LogTest : public testing::Test {
protected:
    void SetUp() override
    {
        _dir = _temp.Path();
        Log::SetConsole(false);
    }
    void TearDown() override
    {
        // Closes the file a test may have left open, before the temporary folder goes away.
        Log::CloseFile();
        Log::SetConsole(true);
    }
    TestSupport::TempDir _temp;
    std::filesystem::path _dir;
};

// A message as a sink received it, copied so that it outlives the call.
struct Captured {
    LogLevel level;
    std::string message;
};

TEST_F(LogTest, SinkGetsRawMessagesUntilRemoved)
{
    std::vector<Captured> lines;
    int id = Log::AddSink([&](LogLevel level, const std::string& message) { lines.push_back({level, message}); });
    // The tags must arrive untouched; removing or colouring them is left to the file and the
    // console.
    Log::Warning("<color=red>hot</color>");
    Log::Write(LogLevel::Error, "bad");
    Log::RemoveSink(id);
    Log::Info("after removal");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].message, "<color=red>hot</color>");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].message, "bad");
}

TEST_F(LogTest, SinkThatLogsIsNotCalledAgainForItsOwnMessage)
{
    int calls = 0;
    // This sink logs from inside its own call. Without a guard in the logger it would call itself
    // without end, so the count must stay at 1 for one outer message.
    int id = Log::AddSink([&](LogLevel, const std::string&) {
        ++calls;
        Log::Info("from inside the sink");
    });
    Log::Info("outer");
    Log::RemoveSink(id);
    EXPECT_EQ(calls, 1);
}

// Lines of the file after what was there: the time (ISO 8601, UTC, milliseconds) taken off.
std::vector<std::string> FileLinesWithoutTimes(const std::filesystem::path& file, std::size_t skip)
{
    // The only group takes what follows the time and one space. Static, so the pattern is compiled
    // once.
    static const std::regex kTimed(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z (.*)$)");
    std::istringstream in(ReadFile(file));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t n = 0; std::getline(in, line); ++n) {
        // Skipped lines are not checked for a time, since what was there before need not have one.
        if (n < skip) continue;
        std::smatch match;
        if (!std::regex_match(line, match, kTimed)) {
            // Records the failure and reads on, so one bad line does not hide the others.
            ADD_FAILURE() << "no time at the start of: " << line;
            continue;
        }
        lines.push_back(match[1]);
    }
    return lines;
}

TEST_F(LogTest, FileAppendsOneTimedPlainLinePerMessage)
{
    const auto file = _dir / "scrumble.log";
    std::ofstream(file) << "earlier run\n";
    Log::OpenFile(file);
    Log::Info("<color=#00FF00>go</color>");
    // One message must stay one line: the inner line break becomes " | " and the trailing one
    // disappears, giving "two | lines".
    Log::Warning("two\nlines\n");
    Log::Error("e");
    Log::CloseFile();
    Log::Info("not in the file");
    EXPECT_TRUE(ReadFile(file).starts_with("earlier run\n"));
    // The first line is the text from before and is skipped. The message logged after CloseFile
    // must be missing.
    EXPECT_EQ(FileLinesWithoutTimes(file, 1), (std::vector<std::string>{"[info] go", "[warning] two | lines", "[error] e"}));
}

TEST(LogTimestampTest, IsIso8601InUtcWithMilliseconds)
{
    using namespace std::chrono;
    struct Case {
        sys_days day;
        milliseconds time;
        const char* expected;
    };
    // Besides an ordinary time these cover the epoch, a leap day and a time before 1970. The last
    // lies 500 ms before the epoch, so it must be rounded down to second 59 of the previous day,
    // not towards zero.
    const Case cases[] = {
        {sys_days{year{2027} / 1 / 2}, hours{13} + minutes{5} + seconds{7} + milliseconds{123}, "2027-01-02T13:05:07.123Z"},
        {sys_days{year{1970} / 1 / 1}, milliseconds{0}, "1970-01-01T00:00:00.000Z"},
        {sys_days{year{2028} / 2 / 29}, hours{23} + minutes{59} + seconds{59} + milliseconds{999}, "2028-02-29T23:59:59.999Z"},
        {sys_days{year{1969} / 12 / 31}, hours{23} + minutes{59} + seconds{59} + milliseconds{500}, "1969-12-31T23:59:59.500Z"},
    };
    // Day plus time gives a time point in milliseconds, which is cast to the system clock's own
    // duration.
    for (const Case& c : cases) EXPECT_EQ(Log::Timestamp(time_point_cast<system_clock::duration>(c.day + c.time)), c.expected);
}

TEST_F(LogTest, FileThatCannotBeOpenedIsReportedAsWarning)
{
    std::vector<Captured> lines;
    // Added before OpenFile, because the warning is logged from inside that call.
    int id = Log::AddSink([&](LogLevel level, const std::string& message) { lines.push_back({level, message}); });
    const auto file = _dir / "no" / "such" / "folder.log";
    Log::OpenFile(file);
    Log::Info("still logging");
    Log::RemoveSink(id);
    // The warning comes first and names the path. The second entry shows that logging goes on
    // without a file.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].message.find(file.string()), std::string::npos) << lines[0].message;
}

TEST(LogColourTest, TagsBecomeAnsiColoursOrPlainText)
{
    // The escape sequence sets a 24-bit text colour as red, green and blue in decimal, so #FF0000
    // becomes 255;0;0.
    const std::string red = "\x1b[38;2;255;0;0m", blue = "\x1b[38;2;0;0;255m", reset = "\x1b[0m";
    struct Case {
        std::string input, plain, ansi;
    };
    const Case cases[] = {
        {"<color=#FF0000>abc</color>", "abc", red + "abc" + reset},
        {"<color=red>a</color> b", "a b", red + "a" + reset + " b"},
        {"<color=Orange>o</color>", "o", "\x1b[38;2;255;165;0mo" + reset},
        {"<color=#00ff0080>alpha dropped</color>", "alpha dropped", "\x1b[38;2;0;255;0malpha dropped" + reset},
        // A closing tag returns to the enclosing colour.
        {"<color=red>a<color=blue>b</color>c</color>", "abc", red + "a" + blue + "b" + reset + red + "c" + reset},
        // An unclosed colour is reset at the end so the next line is not tinted.
        {"<color=red>open", "open", red + "open" + reset},
        // Unknown colours, malformed and unmatched tags are text.
        {"<color=teal>t</color>", "<color=teal>t</color>", "<color=teal>t</color>"},
        {"<color=#12345>x", "<color=#12345>x", "<color=#12345>x"},
        {"a < b </color> <color=red", "a < b </color> <color=red", "a < b </color> <color=red"},
    };
    // Each input is rendered both ways. A tag kept as text must come out the same in both.
    for (const Case& c : cases) {
        EXPECT_EQ(Log::RenderColourTags(c.input, false), c.plain) << c.input;
        EXPECT_EQ(Log::RenderColourTags(c.input, true), c.ansi) << c.input;
    }
}

// Points standard error at a file for the life of the object.
class StderrToFile {
public:
    explicit StderrToFile(const std::filesystem::path& file)
    {
        // Text still buffered belongs to the old destination and has to leave before the switch.
        std::fflush(stderr);
        // Keeps a second descriptor for the original standard error, so the destructor can restore
        // it.
        _saved = dup(STDERR_FILENO);
        int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        // Descriptor 2 now refers to the file itself, so the first descriptor is no longer needed.
        close(fd);
    }
    ~StderrToFile()
    {
        // Flushed before switching back, or buffered text would miss the file.
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }

private:
    int _saved;
};

TEST_F(LogTest, RedirectedStandardErrorGetsPlainTextAndCanBeSwitchedOff)
{
    const auto file = _dir / "stderr.txt";
    {
        StderrToFile redirect(file);
        Log::SetConsole(true);
        Log::Info("<color=red>hot</color> stuff");
        Log::SetConsole(false);
        Log::Info("silent");
    }
    // A file is not a terminal, so the tags are dropped without colour codes. The exact match also
    // shows that this line has no time and that "silent" was not written.
    EXPECT_EQ(ReadFile(file), "[info] hot stuff\n");
}

// Eight threads log 200 lines each. All 1600 must arrive unbroken, and the lines of one thread in
// the order it wrote them; the threads may interleave freely.
TEST_F(LogTest, LinesFromManyThreadsStayWhole)
{
    const auto file = _dir / "threads.log";
    Log::OpenFile(file);
    std::mutex mutex;
    int sinkCalls = 0;
    int id = Log::AddSink([&](LogLevel, const std::string&) {
        // The sink is called for messages from all the threads, so the counter has its own lock.
        std::lock_guard lock(mutex);
        ++sinkCalls;
    });
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info(fmt::format("thread {} line {}", t, i));
        });
    for (auto& thread : threads) thread.join();
    Log::RemoveSink(id);
    Log::CloseFile();

    EXPECT_EQ(sinkCalls, kThreads * kLines);
    std::istringstream lines(ReadFile(file));
    // The line number expected next from each thread.
    std::vector<int> next(kThreads, 0);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        int t = -1, i = -1;
        // The time contains no space, so %*s skips it whole. Skipped fields are not counted, hence
        // 2 for the two numbers.
        ASSERT_EQ(std::sscanf(line.c_str(), "%*s [info] thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << "lines of one thread out of order";
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}


TEST_F(LogTest, MessagesBelowTheLevelGoNowhereAndDebugIsOffByDefault)
{
    std::vector<Captured> lines;
    int id = Log::AddSink([&](LogLevel level, const std::string& message) { lines.push_back({level, message}); });
    EXPECT_EQ(Log::Level(), LogLevel::Info);
    Log::Debug("hidden");
    Log::SetLevel(LogLevel::Debug);
    Log::Debug("shown");
    Log::SetLevel(LogLevel::Error);
    Log::Warning("hidden too");
    Log::Error("kept");
    // The level is shared by the process, so the default goes back for the tests that follow.
    Log::SetLevel(LogLevel::Info);
    Log::RemoveSink(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "shown");
    EXPECT_EQ(lines[1].message, "kept");
    EXPECT_EQ(Log::ParseLevel("warning"), LogLevel::Warning);
    // An unknown name gives no level rather than a silent default, leaving the choice to the
    // caller.
    EXPECT_EQ(Log::ParseLevel("verbose"), std::nullopt);
}

} // namespace
} // namespace Engine
