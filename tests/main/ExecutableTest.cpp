// The scrumble executable run headless, as a player's machine would run it.
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include "tests/support/Files.h"
#include "tests/support/StoredValue.h"
#include "tests/support/TempDir.h"

namespace {

// Starts the built game with chosen flags and checks what it leaves behind: its exit code, its
// console text and the files in its data folder. Most tests prepare a temporary data folder or a
// copy of the assets, often with one thing damaged, then call RunGame and read the database or the
// log. RunGame returns after the game has ended, so those files are no longer being written when
// they are read. The tests expect code 0 for a completed run, 1 for a refused command line and 2
// for bad assets.
struct RunResult {
    int exitCode;
    std::string output; // stdout and stderr
};

// Reads the pipe to its end before closing it, so a talkative game cannot block on a full pipe.
// The code is -1 both when the pipe could not be opened and when a signal ended the game.
RunResult RunGame(const std::string& args) {
    const std::string command = std::string(SCRUMBLE_BINARY) + " " + args + " 2>&1";
    RunResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The fallback text lets a test tell a key that was not stored from one stored with an empty
// value.
std::string ReadValue(const std::filesystem::path& db, const std::string& key) {
    return TestSupport::StoredValue(db, key, "<absent>");
}

// Makes the parent folder first, so a test can plant a file before the game has created its data
// folder. An existing file is replaced, and the temporary stream is closed by the end of the
// statement, so the next line can rely on the full content.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Frames of a headless run by which the splash has handed over to the menu scene (about 2.2 s).
constexpr const char* kPastSplash = "200";

// Compared as a whole string, so the order of the members and the lack of spaces count as well as
// the values.
constexpr const char* kNewProfile = R"({"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":false})";

TEST(ExecutableTest, FirstHeadlessRunGoesFromTheSplashToTheMenuAndStoresTheNewProfile) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    // At 1/60 s a frame, 60 frames are 1 s, well inside the splash, while the 200 of kPastSplash
    // are about 3.3 s. The second run reuses the folder and so also shows that the first left
    // nothing in the way.
    const RunResult early = RunGame("--headless --frames 60 --seed 7 --data-dir " + data.string());
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_EQ(ReadValue(data / "prefs.db", "PLAYER_DATA"), "<absent>"); // still on the splash
    const RunResult r = RunGame(std::string("--headless --frames ") + kPastSplash + " --seed 7 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadValue(data / "prefs.db", "PLAYER_DATA"), kNewProfile);
    // The mask drops the set-id and sticky bits; what remains must be exactly 0700, with no access
    // for group or others.
    EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::exists(data / "scrumble.log"));
}

TEST(ExecutableTest, ACorruptStoreIsMovedAsideAndAFreshOneUsed) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    // An SQLite database begins with a fixed header text, so a file of these bytes cannot pass for
    // one.
    WriteFile(data / "prefs.db", std::string(4096, '\x7f') + "not a database");
    const RunResult r = RunGame(std::string("--headless --frames ") + kPastSplash + " --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadValue(data / "prefs.db", "PLAYER_DATA"), kNewProfile);
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The rest of the name is left open.
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) ++movedAside;
    }
    EXPECT_EQ(movedAside, 1);
    EXPECT_NE(r.output.find("corrupt"), std::string::npos) << r.output;
}

TEST(ExecutableTest, AMalformedProfileIsKeptUnderTheBackupKey) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    // This run creates the prefs table and a good profile; the INSERT below needs the table to
    // exist.
    ASSERT_EQ(RunGame(std::string("--headless --frames ") + kPastSplash + " --data-dir " + data.string()).exitCode, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        // The JSON breaks off after the colon, so the database itself stays sound and only the
        // value in it cannot be parsed.
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES ('PLAYER_DATA', 'string', '{\"_coins\":')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    const RunResult r = RunGame(std::string("--headless --frames ") + kPastSplash + " --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The broken text must survive character for character, so that nothing of the player's data
    // is lost.
    EXPECT_EQ(ReadValue(data / "prefs.db", "PLAYER_DATA.corrupt"), "{\"_coins\":");
    EXPECT_NE(r.output.find("PLAYER_DATA.corrupt"), std::string::npos) << r.output;
}

TEST(ExecutableTest, ABadTuningValueStopsStartUpWithOneLineAndCodeTwo) {
    TestSupport::TempDir dir;
    const auto assets = dir / "assets";
    std::filesystem::copy(SCRUMBLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "GameplayParams.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("\"maxSpeed\"");
    ASSERT_NE(at, std::string::npos);
    // The old value ends at the next comma, line end or brace. Replacing only up to there keeps
    // the JSON valid, so the run fails on the range (55 is above 40) and not on the syntax.
    const std::size_t end = text.find_first_of(",\n}", at);
    text.replace(at, end - at, "\"maxSpeed\": 55");
    WriteFile(assets / "GameplayParams.json", text);

    const RunResult r = RunGame(std::string("--headless --frames ") + kPastSplash + " --assets " + assets.string() +
                                " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("GameplayParams.json: field 'maxSpeed' = 55: expected a number from 5 to 40"),
              std::string::npos)
        << r.output;
}

TEST(ExecutableTest, AMalformedArenaStopsTheMenusLoadWithOneLineAndCodeTwo) {
    TestSupport::TempDir dir;
    const auto assets = dir / "assets";
    std::filesystem::copy(SCRUMBLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    std::filesystem::path arena;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels")) {
        // Ends on the last arena listed other than the tutorial. Directory order is unspecified,
        // so the expectations have to hold for whichever one that is, and its name is taken from
        // here.
        if (entry.path().filename() != "Tutorial.json") arena = entry.path();
    }
    ASSERT_FALSE(arena.empty());
    // Valid JSON with a number under "tiles", so it is the content of the arena that gets refused,
    // not its syntax.
    WriteFile(arena, "{\"tiles\": 3}");
    const RunResult r = RunGame(std::string("--headless --frames ") + kPastSplash + " --assets " + assets.string() +
                                " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(arena.filename().string()), std::string::npos) << r.output;
}

TEST(ExecutableTest, AutoplayPlaysTheAskedMatchesHeadlessAndEndsTheRun) {
    TestSupport::TempDir dir;
    const RunResult r = RunGame("--headless --autoplay --matches 1 --seed 3 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A search rather than a comparison, because the output also holds whatever went to standard
    // error.
    EXPECT_NE(r.output.find("{\"match\":1"), std::string::npos) << r.output;
}

TEST(ExecutableTest, HelpVersionAndBadFlags) {
    EXPECT_EQ(RunGame("--help").exitCode, 0);
    const RunResult v = RunGame("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_NE(v.output.find("scrumble "), std::string::npos);
    const RunResult badFrames = RunGame("--frames -3");
    EXPECT_EQ(badFrames.exitCode, 1);
    // Exact equality: the refusal is one line and nothing else may be printed with it.
    EXPECT_EQ(badFrames.output, "scrumble: --frames '-3': expected a whole number of frames, 0 or more. Run with --help\n");
}

TEST(ExecutableTest, ALevelTheAssetsDoNotHaveIsABadCommandLine) {
    TestSupport::TempDir dir;
    const RunResult r = RunGame("--headless --autoplay --level 999 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The text stops before the upper bound, which depends on how many levels the assets list.
    EXPECT_NE(r.output.find("scrumble: --level '999': expected a level of the level selector, from 1 to "),
              std::string::npos)
        << r.output;
}

} // namespace

// The log of a plain run is for people: one line an event, nothing at [error] when nothing
// failed, no rich-text markup, and each line starts with its time in ISO 8601 (UTC).
TEST(ExecutableTest, ThreeAutoplayedMatchesLeaveAShortPlainLogWithoutErrors) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    const RunResult r = RunGame("--headless --autoplay --matches 3 --seed 1 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream log(TestSupport::ReadFile(data / "scrumble.log"));
    // The \S after the level demands a message that is not blank. The regex is static, so it is
    // built only once.
    static const std::regex kLine(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z \[(info|warning|error)\] \S.*$)");
    int lines = 0;
    std::string line;
    while (std::getline(log, line)) {
        ++lines;
        EXPECT_TRUE(std::regex_match(line, kLine)) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("<color"), std::string::npos) << line;
        EXPECT_EQ(line.find("</color>"), std::string::npos) << line;
    }
    // A missing or empty log would pass through the loop without a single check, so this makes
    // sure there was something to read.
    EXPECT_GT(lines, 1);
    EXPECT_LE(lines, 40) << "the log of three matches fits on one screen";
}

// A log file that cannot be written (here: a folder stands at its path) does not stop the
// game: it plays on and says so once on standard error.
TEST(ExecutableTest, ALogFileThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    TestSupport::TempDir dir;
    const auto data = dir / "data";
    // A folder at the log's path makes opening it for writing fail whatever the user's rights,
    // which removing write permission would not do for root.
    std::filesystem::create_directories(data / "scrumble.log");
    const RunResult r = RunGame("--headless --autoplay --matches 1 --seed 2 --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\"match\":1"), std::string::npos) << r.output;
    int problems = 0;
    std::istringstream out(r.output);
    // Counts only lines that start with a warning or error tag, so the match's JSON line is passed
    // over. Exactly one must remain: none would mean silence, two a repeated complaint.
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("[warning]") || line.starts_with("[error]")) ++problems;
    EXPECT_EQ(problems, 1) << r.output;
    EXPECT_NE(r.output.find("could not open the log file " + (data / "scrumble.log").string()), std::string::npos) << r.output;
    // The database lies in the same folder as the blocked log, so this shows that saving does not
    // depend on logging.
    EXPECT_NE(ReadValue(data / "prefs.db", "PLAYER_DATA"), "<absent>") << "the profile is saved all the same";
}
