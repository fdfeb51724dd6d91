/*
 * Checks the loading of the ordered level list, first as shipped and then from broken lists that
 * must be refused. The broken ones are written one after another to the same file in a temporary
 * asset root, which also holds stub arena files for the level names to refer to. A refusal is
 * judged by the field path in the error, so each case shows which entry and member was blamed.
 */
#include "core/LevelProgression.h"

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using Scrumble::Game::LevelProgression;

namespace {

TEST(LevelProgressionTest, ShippedListStartsWithTheTutorialSlot) {
    const LevelProgression progression = LevelProgression::Load();
    // Fatal, because the checks below index up to entry 8.
    ASSERT_EQ(progression.levels.size(), 9u);
    EXPECT_EQ(progression.levels[0].levelName, "Tutorial");
    EXPECT_EQ(progression.levels[1].levelName, "Meadow");
    EXPECT_EQ(progression.levels[8].levelName, "Archipelago");
    EXPECT_EQ(progression.levels[8].coupsEarned, 8);
    // The first arenas are easy, the middle normal, the last hard.
    EXPECT_EQ(progression.levels[1].difficulty, Scrumble::Game::Difficulty::Easy);
    // Entries 1, 4 and 8 stand for the easy, normal and hard stretches; the ones between aren't
    // checked.
    EXPECT_EQ(progression.levels[4].difficulty, Scrumble::Game::Difficulty::Normal);
    EXPECT_EQ(progression.levels[8].difficulty, Scrumble::Game::Difficulty::Hard);
}

TEST(LevelProgressionTest, RejectsListsWithoutAnArenaAndIncompleteEntries) {
    // A copy of the path, so it still holds the old root after SetRoot.
    const std::filesystem::path previous = Engine::Assets::Root();
    const TestSupport::TempDir dir;
    const std::filesystem::path& root = dir.Path();
    Engine::Assets::SetRoot(root);
    // Each level names an arena file, which must be there.
    std::filesystem::create_directories(root / "Levels");
    // With these two files present, a case using Tutorial and Ring fails for its intended fault
    // and not for a lost arena. Nowhere has no file on purpose.
    for (const char* arena : {"Tutorial", "Ring"}) std::ofstream(root / "Levels" / (std::string(arena) + ".json")) << "{}";

    struct Case {
        const char* json;
        const char* field;
    };
    // A list with the tutorial alone is refused as a whole, under levels, since it has no arena.
    // The entry without a levelName lacks its difficulty too, yet levelName is the field expected,
    // so the name has to be reported first.
    const Case cases[] = {
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}]})", "levels"},
        {R"({"levels": []})", "levels"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"coupsEarned": 1}]})", "levels[1].levelName"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "Ring", "coupsEarned": 0.5, "difficulty": "easy"}]})",
         "levels[1].coupsEarned"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "Ring", "coupsEarned": 1}]})",
         "levels[1].difficulty"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "Ring", "coupsEarned": 1, "difficulty": "brutal"}]})",
         "levels[1].difficulty"},
        {R"({"stages": []})", "levels"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "Nowhere", "coupsEarned": 1, "difficulty": "easy"}]})",
         "levels[1].levelName"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "../Ring", "coupsEarned": 1, "difficulty": "easy"}]})",
         "levels[1].levelName"},
        {R"({"levels": [{"levelName": "Tutorial", "coupsEarned": 0, "difficulty": "easy"}, {"levelName": "Ring", "coupsEarned": -3, "difficulty": "easy"}]})",
         "levels[1].coupsEarned"},
    };
    for (const Case& c : cases) {
        // Opening the stream empties the file of the previous case, and the temporary closes it
        // before Load runs.
        std::ofstream(root / "LevelProgression.json") << c.json;
        try {
            LevelProgression::Load();
            // Non-fatal, so the remaining cases still run and the root is restored at the end.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.field, c.field) << c.json;
        }
    }

    Engine::Assets::SetRoot(previous);
}

} // namespace
