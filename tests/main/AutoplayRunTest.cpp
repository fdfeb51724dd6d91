// The executable played by its built-in player: what each run prints and how it ends.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/wait.h>

#include "tests/support/StoredValue.h"
#include "tests/support/TempDir.h"

namespace {

struct AutoplayRun {
    int exitCode = -1;
    std::vector<std::string> lines; // standard output, line by line
    std::string errors;             // standard error
};

AutoplayRun Autoplay(const TestSupport::TempDir& dir, const std::string& args) {
    const auto errorsFile = dir / "stderr.txt";
    const std::string command = std::string(SCRUMBLE_BINARY) + " --headless --autoplay --seed 7 --data-dir " +
                                (dir / "data").string() + " " + args + " 2>" + errorsFile.string();
    AutoplayRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
    std::ifstream errors(errorsFile);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return run;
}

std::string Prefs(const std::filesystem::path& db, const std::string& key) {
    return TestSupport::StoredValue(db, key);
}

// A profile that has been through the tutorial, so the run goes straight to normal matches, with
// levels 1 to `level` open.
void WriteTutorialDoneProfile(const std::filesystem::path& data, int level = 1) {
    std::filesystem::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                 nullptr, nullptr);
    const std::string profile = "{\"_level\":" + std::to_string(level) +
                                ",\"_coins\":100,\"_gems\":100,\"_lifes\":100,\"tutorialCompleted\":true}";
    sqlite3_exec(db, ("INSERT OR REPLACE INTO prefs VALUES ('PLAYER_DATA', 'string', '" + profile + "')").c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The members every line carries, in their order, with their types; and the rule that ties the
// result to the falls: the player's kart (id 0) falling is the only way to lose.
void ExpectWellFormedLine(const nlohmann::ordered_json& line) {
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(Keys(line), (std::vector<std::string>{"match", "level", "levelName", "tutorial", "win", "simSeconds",
                                                     "falls", "powerUps", "difficulty", "fallsBy", "playerFallCause",
                                                     "opponentInView", "topSpeed", "maxSpeed", "stars", "coinsEarned"}));
    // Stars are a win's; a normal match always pays something, the tutorial nothing.
    EXPECT_TRUE(line["stars"].is_number_integer());
    EXPECT_GE(line["stars"].get<int>(), line["win"].get<bool>() && !line["tutorial"].get<bool>() ? 1 : 0);
    EXPECT_LE(line["stars"].get<int>(), line["win"].get<bool>() ? 3 : 0);
    EXPECT_EQ(line["coinsEarned"].get<int>() > 0, !line["tutorial"].get<bool>());
    EXPECT_TRUE(line["difficulty"] == "easy" || line["difficulty"] == "normal" || line["difficulty"] == "hard");
    // Every fall has one cause, and the player's is named exactly when the player fell.
    int causes = 0;
    for (const auto& [cause, count] : line["fallsBy"].items()) causes += count.get<int>();
    const auto allFalls = line["falls"].get<std::vector<int>>();
    EXPECT_EQ(causes, static_cast<int>(allFalls.size()));
    const bool playerDown = std::find(allFalls.begin(), allFalls.end(), 0) != allFalls.end();
    EXPECT_EQ(line["playerFallCause"].is_string(), playerDown);
    EXPECT_GE(line["opponentInView"].get<double>(), 0.0);
    EXPECT_LE(line["opponentInView"].get<double>(), 1.0);
    EXPECT_LE(line["topSpeed"].get<double>(), 1.05 * line["maxSpeed"].get<double>());
    EXPECT_TRUE(line["match"].is_number_integer());
    EXPECT_TRUE(line["level"].is_number_integer());
    EXPECT_TRUE(line["levelName"].is_string());
    EXPECT_TRUE(line["tutorial"].is_boolean());
    EXPECT_TRUE(line["win"].is_boolean());
    ASSERT_TRUE(line["simSeconds"].is_number());
    EXPECT_GT(line["simSeconds"].get<double>(), 0.0);
    EXPECT_LT(line["simSeconds"].get<double>(), 600.0);
    ASSERT_TRUE(line["falls"].is_array());
    for (const auto& id : line["falls"]) EXPECT_TRUE(id.is_number_integer()) << id;
    EXPECT_EQ(Keys(line["powerUps"]),
              (std::vector<std::string>{"SpeedBoost", "Giant", "Jump", "Projectile", "Trampoline"}));
    for (const auto& [type, uses] : line["powerUps"].items()) {
        EXPECT_TRUE(uses.is_number_integer() && uses.get<int>() >= 0) << type;
    }
}

TEST(AutoplayRunTest, AFirstRunPlaysTheTutorialAndTheNextRunANormalMatch) {
    TestSupport::TempDir dir;
    const AutoplayRun run = Autoplay(dir, "--matches 1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.errors;
    const auto line = nlohmann::ordered_json::parse(run.lines[0]);
    ExpectWellFormedLine(line);
    EXPECT_EQ(line["match"], 1);
    EXPECT_EQ(line["level"], 0);
    EXPECT_EQ(line["levelName"], "Tutorial");
    EXPECT_EQ(line["tutorial"], true);
    EXPECT_EQ(line["win"], true);
    // The last lesson is a power-up from the box, which the tutorial always fills with a giant.
    EXPECT_GE(line["powerUps"]["Giant"].get<int>(), 1);
    const auto profile = nlohmann::json::parse(Prefs(dir / "data" / "prefs.db", "PLAYER_DATA"));
    EXPECT_EQ(profile["tutorialCompleted"], true);

    // The profile remembers it: the next run on the same data folder starts with a normal match.
    const AutoplayRun next = Autoplay(dir, "--matches 1");
    ASSERT_EQ(next.exitCode, 0) << next.errors;
    ASSERT_EQ(next.lines.size(), 1u) << next.errors;
    const auto match = nlohmann::ordered_json::parse(next.lines[0]);
    ExpectWellFormedLine(match);
    EXPECT_EQ(match["tutorial"], false);
    EXPECT_EQ(match["level"], 1); // Play goes to the first level to beat
}

// Play after play on the next level to beat, shopping as the coins allow: the records the run
// leaves agree with what its lines say it earned.
TEST(AutoplayRunTest, WhatTheMatchesEarnIsWhatTheRecordsHold) {
    TestSupport::TempDir dir;
    WriteTutorialDoneProfile(dir / "data");
    const AutoplayRun run = Autoplay(dir, "--matches 5");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 5u) << run.errors;
    int coins = 100;
    int nextToBeat = 1;
    std::map<int, int> best;
    for (const std::string& text : run.lines) {
        const auto line = nlohmann::ordered_json::parse(text);
        ExpectWellFormedLine(line);
        EXPECT_EQ(line["level"], nextToBeat) << text;
        coins += line["coinsEarned"].get<int>();
        best[line["level"].get<int>()] = std::max(best[line["level"].get<int>()], line["stars"].get<int>());
        if (line["win"].get<bool>()) ++nextToBeat;
    }
    const std::filesystem::path db = dir / "data" / "prefs.db";
    const auto profile = nlohmann::json::parse(Prefs(db, "PLAYER_DATA"));
    const auto records = nlohmann::json::parse(Prefs(db, "LEVEL_RECORDS"));
    EXPECT_EQ(profile["_level"], nextToBeat);
    for (const auto& [level, stars] : best) EXPECT_EQ(records[std::to_string(level)]["stars"], stars) << level;
    // Every skin beyond the first was bought with the coins the matches paid.
    const auto shop = nlohmann::ordered_json::parse(std::ifstream(std::filesystem::path(SCRUMBLE_SOURCE_ASSETS) / "Progression.json"));
    const auto skins = nlohmann::ordered_json::parse(std::ifstream(std::filesystem::path(SCRUMBLE_SOURCE_ASSETS) / "GameplayParams.json"))["playersSkins"];
    int spent = 0;
    if (const std::string text = Prefs(db, "GARAGE"); !text.empty()) {
        const auto garage = nlohmann::json::parse(text);
        for (const auto& owned : garage["owned"]) {
            for (std::size_t i = 0; i < skins.size(); ++i) spent += skins[i] == owned ? shop["skinPrices"][i].get<int>() : 0;
        }
    }
    EXPECT_EQ(profile["_coins"].get<int>(), coins - spent);
}

TEST(AutoplayRunTest, AChosenLevelIsStartedFromTheLevelSelector) {
    TestSupport::TempDir dir;
    WriteTutorialDoneProfile(dir / "data", 3); // level 2 is open: its button starts it
    const AutoplayRun run = Autoplay(dir, "--matches 2 --level 2");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2u) << run.errors;
    for (int i = 0; i < 2; ++i) {
        const auto line = nlohmann::ordered_json::parse(run.lines[i]);
        ExpectWellFormedLine(line);
        EXPECT_EQ(line["match"], i + 1);
        EXPECT_EQ(line["level"], 2);
        EXPECT_EQ(line["levelName"], "Ring");
        EXPECT_EQ(line["tutorial"], false);
        const auto falls = line["falls"].get<std::vector<int>>();
        const bool playerFell = std::find(falls.begin(), falls.end(), 0) != falls.end();
        EXPECT_EQ(line["win"].get<bool>(), !playerFell) << run.lines[i];
        // A match ends on its deciding fall: the player's own, or the last computer kart's.
        ASSERT_FALSE(falls.empty());
        if (playerFell) {
            EXPECT_EQ(falls.back(), 0) << run.lines[i];
        }
    }
}

TEST(AutoplayRunTest, AMatchThatOutlastsItsLimitStopsTheRunWithExitCode3) {
    TestSupport::TempDir dir;
    // The tutorial alone needs far more than 5 s of game time.
    const AutoplayRun run = Autoplay(dir, "--matches 1 --match-limit 5");
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    const std::string reason = "did not finish within 5 s of game time";
    const auto first = run.errors.find(reason);
    ASSERT_NE(first, std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find(reason, first + 1), std::string::npos) << run.errors;
}

TEST(AutoplayRunTest, ATenthArenaNeedsOnlyItsFileAndALineInTheLevelList) {
    // The shipped assets with a ninth and a tenth arena: copies of Meadow under new names.
    TestSupport::TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(SCRUMBLE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    nlohmann::ordered_json list = nlohmann::ordered_json::parse(std::ifstream(assets / "LevelProgression.json"));
    for (const char* name : {"Lagoon", "Reef"}) {
        std::filesystem::copy_file(assets / "Levels" / "Meadow.json", assets / "Levels" / (std::string(name) + ".json"));
        list["levels"].push_back({{"levelName", name}, {"coupsEarned", 9}, {"difficulty", "easy"}});
    }
    ASSERT_EQ(list["levels"].size(), 11u);
    std::ofstream(assets / "LevelProgression.json") << list.dump(2);
    WriteTutorialDoneProfile(dir / "data"); // level 10 is locked: a chosen level is played all the same

    const AutoplayRun run = Autoplay(dir, "--matches 1 --level 10 --assets " + assets.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.errors;
    const auto line = nlohmann::ordered_json::parse(run.lines[0]);
    EXPECT_EQ(line["level"], 10);
    EXPECT_EQ(line["levelName"], "Reef");
}

} // namespace
