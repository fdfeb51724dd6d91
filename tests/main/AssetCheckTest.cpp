// Every asset file checked whole before the first frame: each mutation of a shipped asset stops start-up
// with one line naming the file, the field, the value and what was expected.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "main/AssetCheck.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// A copy of the shipped assets to change one file of, installed as the asset root.
class AssetCheckTest : public ::testing::Test {
protected:
    // The old root is saved in the initializer list, before the body replaces it. The copy is
    // complete before SetRoot points the engine at it, and the tests then change only files under
    // _root.
    AssetCheckTest() : _previous(Engine::Assets::Root()) {
        std::filesystem::copy(SCRUMBLE_SOURCE_ASSETS, _root, std::filesystem::copy_options::recursive);
        Engine::Assets::SetRoot(_root);
    }
    // The body runs before the members are destroyed, so the engine has its former root back
    // before _dir goes.
    ~AssetCheckTest() override { Engine::Assets::SetRoot(_previous); }

    // The name is relative to the copied root and may hold a folder, as in "Levels/Crater.json".
    std::filesystem::path File(const std::string& name) const { return _root / name; }
    // The message of the check's failure, or "accepted".
    static std::string Check() {
        try {
            // Only an AssetError is turned into text. Another kind of exception leaves this
            // function and fails the test, so a wrong error type cannot pass as a message.
            Scrumble::AssetCheck::CheckAll();
        } catch (const Engine::AssetError& e) {
            return e.what();
        }
        return "accepted";
    }

private:
    // Must be declared before _root, whose initializer reads it; members are initialized in
    // declaration order.
    TestSupport::TempDir _dir;
    std::filesystem::path _root = _dir / "assets";
    std::filesystem::path _previous;
};

// The baseline for the tests below: with the unchanged copy accepted, a refusal there comes from
// the change just made.
TEST_F(AssetCheckTest, TheShippedAssetsPass) { EXPECT_EQ(Check(), "accepted"); }

// One change to one JSON file, applied to the parsed document, so the file stays valid JSON and
// only its content is wrong.
struct Mutation {
    const char* file;
    const char* pointer;  // JSON pointer of the member to change
    const char* value;    // its new JSON text; "" removes it; "first N" keeps an array's first N elements
    // Compared as a beginning, so it may stop early: "field 'playersSkins'" leaves the rest of
    // that message open.
    const char* message;  // what the failure says, after the file's path
};

// Each case goes through the same round: keep the file's text, change one member, write the file,
// run the whole check, compare the message and put the text back. Cases therefore do not build on
// each other, and their order does not matter.
TEST_F(AssetCheckTest, EachChangedFieldStopsStartUpNamingFileFieldValueAndExpectation) {
    const Mutation cases[] = {
        {"GameplayParams.json", "/gravity", "0", "field 'gravity' = 0: expected a number from 1 to 30"},
        {"GameplayParams.json", "/destroyTimer", "-1", "field 'destroyTimer' = -1: expected a number from 0.1 to 600"},
        {"GameplayParams.json", "/shakeTime", "-2.5", "field 'shakeTime' = -2.5: expected a number from 0 to 6"},
        {"GameplayParams.json", "/shakeTime", "100", "field 'shakeTime' = 100: expected a number from 0 to 6"},
        {"GameplayParams.json", "/endRoundPoints", "[]", "field 'endRoundPoints' = []: expected an array of 1 to 8 elements"},
        {"GameplayParams.json", "/endRoundPoints", "[10, -6]", "field 'endRoundPoints[1]' = -6: expected an integer from 0 to 1000"},
        {"GameplayParams.json", "/countDownGradient", "[]", "field 'countDownGradient' = []: expected an array of 1 to 8 elements"},
        {"GameplayParams.json", "/powerUpData", "[]", "field 'powerUpData' = []: expected an array of 1 to 16 elements"},
        {"GameplayParams.json", "/powerUpData/0/duration", "-5", "field 'powerUpData[0].duration' = -5: expected a number from 0.1 to 60"},
        {"GameplayParams.json", "/powerUpData/4", "", "field 'powerUpData' = 0 entries of type Trampoline: expected exactly one entry for each power-up type"},
        {"GameplayParams.json", "/aiConfigurations", "[]", "field 'aiConfigurations' = []: expected an array of 1 to 7 elements"},
        {"GameplayParams.json", "/aiConfigurations/0/aiName", "\"No.Such.AI\"", "field 'aiConfigurations[0].aiName' = \"No.Such.AI\": expected one of the brains \"None\", \"ByDifficulty\""},
        {"GameplayParams.json", "/gravityy", "20", "field 'gravityy' = 20: expected no such field here"},
        {"GameplayParams.json", "/playersSkins/7", "", "field 'playersSkins'"},
        {"LevelProgression.json", "/levels/1/coupsEarned", "-3", "field 'levels[1].coupsEarned' = -3: expected an integer from 0 to 1000000"},
        {"LevelProgression.json", "/levels/1/levelName", "\"Nowhere\"", "field 'levels[1].levelName' = \"Nowhere\": expected the name of an arena in Levels/"},
        {"LevelProgression.json", "/levels/1/stars", "3", "field 'levels[1].stars' = 3: expected no such field here"},
        {"Levels/Crater.json", "/flavour", "\"sour\"", "field 'flavour' = \"sour\": expected no such field here"},
        {"Levels/Crater.json", "/spawnPoints", "[]", "field 'spawnPoints' = []: expected an array of 1 to 8 elements"},
        {"Levels/Crater.json", "/spawnPoints", "first 3", "field 'spawnPoints' = 3 spawn points: expected at least 4, one per kart"},
        {"Levels/Crater.json", "/obstacles/0/yaw", "1000", "field 'obstacles[0].yaw' = 1000: expected a number from -360 to 360"},
        {"Levels/Tutorial.json", "/platforms/1/name", "\"FirstPlatform\"", "field 'platforms[1].name' = \"FirstPlatform\": expected a name no other platform has"},
        {"Levels/Tutorial.json", "/platforms/0/colour", "1", "field 'platforms[0].colour' = 1: expected no such field here"},
        {"Analytics/Settings.json", "/trackCity", "\"yes\"", "field 'trackCity' = \"yes\": expected a boolean"},
        {"Analytics/Settings.json", "/trackCarrier", "", "field 'trackCarrier' = missing: expected a boolean"},
        {"UI/Pages.json", "/privacyPolicy", "7", "field 'privacyPolicy' = 7: expected a string"},
        {"UI/Pages.json", "/termsOfService", "", "field 'termsOfService' = missing: expected a string"},
        {"Physics.json", "/ignore/0/layr", "1", "field 'ignore[0].layr' = 1: expected no such field here"},
        {"Physics.json", "/layerNames/9", "\"Tiles\"", "field 'layerNames[9]' = \"Tiles\": expected \"Floor\""},
        {"GameplayParams.json", "/difficultyLevels/normal/brains/1", "\"Scrumble.Game.AI.BunzoHuntrAI\"", "field 'difficultyLevels.normal.brains[1]' = \"Scrumble.Game.AI.BunzoHuntrAI\": expected one of the brains \"None\", \"Scrumble"},
        {"Notifications.json", "/notis/0/mins", "75", "field 'notis[0].mins' = 75: expected an integer from 0 to 59"},
        {"Audio/Effects.json", "/effects/shove/layers/0/wave", "\"bell\"", "field 'effects.shove.layers[0].wave' = \"bell\": expected"},
        {"Audio/Effects.json", "/effects/shove/layers/0/freq", "-170", "field 'effects.shove.layers[0].freq' = -170: expected"},
        {"Audio/Effects.json", "/effects/skid", "", "field 'effects.skid' = missing: expected a sound the game plays"},
        {"Audio/Music.json", "/songs/menuTheme/bpm", "0", "field 'songs.menuTheme.bpm' = 0: expected"},
        {"Audio/Music.json", "/songs/menuTheme", "", "field 'songs.menuTheme' = missing: expected a sound the game plays"},
        {"LevelProgression.json", "/levels/1/music", "\"noSuchSong\"", "field 'levels[1].music' = \"noSuchSong\": expected a song of"},
    };
    for (const Mutation& c : cases) {
        const std::string original = TestSupport::ReadFile(File(c.file));
        // The ordered JSON type keeps members in file order, so the rewritten file differs in
        // layout and in the changed member, not in the order of its fields.
        Json json = Json::parse(original);
        const Json::json_pointer at(c.pointer);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (std::string(c.value).rfind("first ", 0) == 0) {
            // Skips the six characters of "first " to read the count: "first 3" gives 3, so
            // elements from index 3 on are erased. The array must hold at least that many.
            json[at].erase(json[at].begin() + std::stoi(c.value + 6), json[at].end());
        } else if (*c.value) {
            // Assigning through a pointer to an absent member creates it, which is how "/gravityy"
            // adds an unknown field. The value is JSON text, so a string case carries its own
            // escaped quotes.
            json[at] = Json::parse(c.value);
        } else {
            // Removal works on the parent, since a value cannot erase itself. An array takes the
            // last pointer part as an index, an object as a key: "/powerUpData/4" erases the fifth
            // element of powerUpData, "/effects/skid" the member skid of effects. The target must
            // exist, because erasing the end iterator is not allowed.
            json[at.parent_pointer()].erase(json[at.parent_pointer()].is_array()
                                                ? json[at.parent_pointer()].begin() + std::stoi(at.back())
                                                : json[at.parent_pointer()].find(at.back()));
        }
        TestSupport::WriteFile(File(c.file), json.dump(2));
        const std::string message = Check();
        // Position 0 requires the message to begin with the file's full path and the expected
        // words; text after them is ignored.
        EXPECT_EQ(message.rfind(File(c.file).string() + ": " + c.message, 0), 0u) << c.file << c.pointer << "\n" << message;
        // Reached even after a mismatch, because EXPECT_EQ does not leave the loop, so one failing
        // case does not spoil the next.
        TestSupport::WriteFile(File(c.file), original);
    }
}

// A change to the raw text, for damage that a parsed document could not hold, such as a cut file
// or a stray comma.
struct TextMutation {
    const char* file;
    // Takes the text by value, so a case may edit its own copy in place while the original stays
    // ready for the restore.
    std::function<std::string(std::string)> change;
    const char* message;
};

TEST_F(AssetCheckTest, BrokenOrMissingFilesStopStartUpNamingTheFile) {
    // The damage is an empty file, a file cut in half, a comma before the last closing brace or
    // after the last quote, and a number out of range: 1e400 is beyond the largest double, about
    // 1.8e308. The replaced text "yaw": 0.0 with its quotes is 10 characters long and must occur
    // in Crater.json just so.
    const TextMutation cases[] = {
        {"Analytics/Settings.json", [](std::string) { return std::string(); }, "not valid JSON"},
        {"Analytics/Settings.json", [](std::string t) { return t.substr(0, t.size() / 2); }, "not valid JSON"},
        {"Analytics/Settings.json", [](std::string t) { return t.insert(t.rfind('}'), ",\n"); }, "not valid JSON"},
        {"UI/Pages.json", [](std::string t) { return t.insert(t.rfind('"') + 1, ","); }, "not valid JSON"},
        {"Audio/Music.json", [](std::string t) { return t.substr(0, t.size() / 2); }, "not valid JSON"},
        {"Audio/Effects.json", [](std::string t) { return t.insert(t.rfind('}'), ",\n"); }, "not valid JSON"},
        {"Levels/Crater.json",
         [](std::string t) { return t.replace(t.find("\"yaw\": 0.0"), 10, "\"yaw\": 1e400"); },
         "cannot read asset file: not valid JSON"},
    };
    for (const TextMutation& c : cases) {
        const std::string original = TestSupport::ReadFile(File(c.file));
        TestSupport::WriteFile(File(c.file), c.change(original));
        const std::string message = Check();
        EXPECT_EQ(message.rfind(File(c.file).string() + ": ", 0), 0u) << c.file << "\n" << message;
        // The words may stand anywhere after the path, so the reader's own detail around them is
        // not fixed here.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.file << "\n" << message;
        TestSupport::WriteFile(File(c.file), original);
    }
    // Absent files are a separate case from damaged ones, with a message of their own.
    for (const char* file : {"Analytics/Settings.json", "UI/Pages.json", "Audio/Effects.json", "Audio/Music.json"}) {
        const std::string original = TestSupport::ReadFile(File(file));
        std::filesystem::remove(File(file));
        // Compares the whole message, not just its beginning, so nothing may follow these words.
        EXPECT_EQ(Check(), File(file).string() + ": missing asset file") << file;
        // Creates the file again, so that the next round misses only its own file.
        TestSupport::WriteFile(File(file), original);
    }
}

} // namespace
