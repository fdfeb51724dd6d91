// ArenaTemplate: reading an arena file, and the one clear line that rejects a broken one.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "arena/ArenaBuilder.h"
#include "arena/ArenaTemplate.h"
#include "core/LevelProgression.h"
#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/Templates.h"
#include "tests/support/TempDir.h"

using namespace Scrumble::Game;
using Json = nlohmann::ordered_json;

namespace {

// Two floor tiles at (0, 0) and (1, 0) with one of everything on them.
Json SmallArena() {
    // The cases further down edit this text by index, so the order of entries matters: tiles[0] is
    // the floor at q 0 and tiles[1] the hill at q 1. The "_comment" key is there to show that an
    // unknown underscore key does not get the file rejected.
    return Json::parse(R"({
      "_comment": "test arena",
      "description": "two tiles",
      "tiles": [ { "q": 0, "r": 0, "kind": "floor" }, { "q": 1, "r": 0, "kind": "hill" } ],
      "obstacles": [ { "kind": "crate", "position": [1, 0, 1], "size": [2, 2, 2], "yaw": 45 } ],
      "spawnPoints": [ { "position": [0, 2.5, 0], "heading": 90 } ],
      "powerUpBoxPlaces": [ { "position": [6.9, 0.5, 0] } ],
      "decorations": [ { "kind": "flower", "position": [-2, 0, 1], "yaw": 10, "scale": 1.2 } ]
    })");
}

TEST(ArenaTemplate, ReadsEveryPart) {
    const ArenaTemplate arena = ArenaTemplate::Parse("Small.json", SmallArena(), "Small");
    EXPECT_EQ(arena.name, "Small");
    EXPECT_EQ(arena.description, "two tiles");
    // ASSERT ends the test when the size is wrong, so the indexing after it cannot run past the
    // end of the list. The other lists get the same guard.
    ASSERT_EQ(arena.tiles.size(), 2u);
    EXPECT_EQ(arena.tiles[1].coordinates, HexCoordinates(1, 0));
    EXPECT_EQ(arena.tiles[1].kind, ArenaTemplate::TileKind::Hill);
    ASSERT_EQ(arena.obstacles.size(), 1u);
    EXPECT_EQ(arena.obstacles[0].kind, ArenaTemplate::ObstacleKind::Crate);
    EXPECT_FLOAT_EQ(arena.obstacles[0].yaw, 45.f);
    ASSERT_EQ(arena.spawnPoints.size(), 1u);
    EXPECT_FLOAT_EQ(arena.spawnPoints[0].heading, 90.f);
    ASSERT_EQ(arena.powerUpBoxPlaces.size(), 1u);
    ASSERT_EQ(arena.decorations.size(), 1u);
    EXPECT_EQ(arena.decorations[0].kind, "flower");
    EXPECT_FLOAT_EQ(arena.decorations[0].scale, 1.2f);
    // The answer is an index into tiles, not a coordinate: x 7 lands on the hill, entry 1, even
    // from height 3. A point off the tiles gives -1.
    EXPECT_EQ(arena.TileUnder({7.f, 3.f, 0.5f}), 1);
    EXPECT_EQ(arena.TileUnder({30.f, 0.f, 0.f}), -1);
}

// One way to spoil the small arena, together with the complaint it must cause. To cover a new
// rule, add a row; the loop needs no change.
struct Broken {
    const char* what;
    std::function<void(Json&)> edit;
    const char* field;    // the field the line must name
    const char* expected; // part of what it says was expected
};

TEST(ArenaTemplate, ABrokenFileIsRejectedWithTheFileAndTheField) {
    // An edit should leave just one fault, or the reported field depends on the order of the
    // checks. Taking away the second tile also leaves the box at x 6.9 over water, so the "one
    // tile" row empties the box list as well.
    const Broken cases[] = {
        {"no tiles", [](Json& j) { j.erase("tiles"); }, "tiles", "array of objects"},
        {"one tile", [](Json& j) { j["tiles"].erase(1); j["powerUpBoxPlaces"] = Json::array(); }, "tiles", "at least 2"},
        {"unknown kind", [](Json& j) { j["tiles"][1]["kind"] = "lava"; }, "tiles[1].kind", "floor, hill"},
        {"fractional q", [](Json& j) { j["tiles"][0]["q"] = 0.5; }, "tiles[0].q", "integer"},
        {"q far away", [](Json& j) { j["tiles"][0]["q"] = 99; }, "tiles[0].q", "from -32 to 32"},
        {"same place twice", [](Json& j) { j["tiles"][1]["q"] = 0; }, "tiles[1]", "tiles[0] is already at q 0, r 0"},
        {"no description", [](Json& j) { j.erase("description"); }, "description", "string"},
        {"spawn over water", [](Json& j) { j["spawnPoints"][0]["position"] = {20, 2.5, 0}; },
         "spawnPoints[0].position", "over one of the arena's tiles"},
        {"spawn without heading", [](Json& j) { j["spawnPoints"][0].erase("heading"); }, "spawnPoints[0].heading", "number"},
        {"two numbers", [](Json& j) { j["spawnPoints"][0]["position"] = {0, 2.5}; }, "spawnPoints[0].position", "3 numbers"},
        {"box over water", [](Json& j) { j["powerUpBoxPlaces"][0]["position"] = {0, 0, -9}; },
         "powerUpBoxPlaces[0].position", "over one of the arena's tiles"},
        {"flat obstacle", [](Json& j) { j["obstacles"][0]["size"] = {2, 0, 2}; }, "obstacles[0].size", "above 0"},
        {"unknown obstacle", [](Json& j) { j["obstacles"][0]["kind"] = "tree"; }, "obstacles[0].kind", "rock, post, crate, pillar"},
        {"obstacle out of the world", [](Json& j) { j["obstacles"][0]["position"] = {1e6, 0, 0}; },
         "obstacles[0].position", "within 500 units"},
        {"unknown decoration", [](Json& j) { j["decorations"][0]["kind"] = "unicorn"; }, "decorations[0].kind", "flower"},
        {"decoration of no size", [](Json& j) { j["decorations"][0]["scale"] = 0; }, "decorations[0].scale", "from 0.05 to 20"},
        {"spawns not a list", [](Json& j) { j["spawnPoints"] = 8; }, "spawnPoints", "array of objects"},
    };
    for (const Broken& c : cases) {
        // A fresh copy for each row, so that one row's damage does not carry over into the next.
        Json json = SmallArena();
        c.edit(json);
        try {
            ArenaTemplate::Parse("assets/Levels/Small.json", json, "Small");
            // Reached only when Parse returns normally. ADD_FAILURE does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Engine::AssetError& e) {
            const std::string line = e.what();
            // The field must match in full, index included, as in tiles[1].kind. The file path and
            // the expectation are only searched for inside the message, so its wording around them
            // may change.
            EXPECT_EQ(e.field, c.field) << c.what << ": " << line;
            EXPECT_NE(line.find("assets/Levels/Small.json"), std::string::npos) << c.what << ": " << line;
            EXPECT_NE(line.find(c.expected), std::string::npos) << c.what << ": " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
        }
    }
}

// Lends the engine a temporary asset folder. The asset root and the template registry are global
// and outlive a test, so both have to be put back afterwards.
class ArenaFilesTest : public ::testing::Test {
protected:
    ArenaFilesTest() {
        // Must be read before SetRoot replaces it, or there is nothing to go back to.
        previous = Engine::Assets::Root();
        Engine::Assets::SetRoot(dir.Path());
        // An ofstream does not create folders, so Levels has to exist before the first Write.
        std::filesystem::create_directories(dir / "Levels");
    }
    // The destructor's body runs before the members are destroyed, so the root stops pointing at
    // dir while dir still exists. Both paths are unregistered whichever test ran; a test that
    // registers another name must add it here.
    ~ArenaFilesTest() override {
        Engine::Assets::SetRoot(previous);
        for (const char* path : {"Levels/Good", "Levels/Bad"}) Engine::Templates::Unregister(path);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line of a test reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Slot 0 is filled with the tutorial and the given names follow from slot 1. The list is taken
    // by value, so moving its strings out leaves the caller's own untouched.
    static LevelProgression Levels(std::vector<std::string> names) {
        LevelProgression progression;
        progression.levels.push_back({"Tutorial", 0, ""});
        for (std::string& n : names) progression.levels.push_back({std::move(n), 1, ""});
        return progression;
    }

    TestSupport::TempDir dir;
    std::filesystem::path previous;
};

TEST_F(ArenaFilesTest, RegistersTheLevelsAfterTheTutorialSlotOnce) {
    Write("Levels/Good.json", SmallArena().dump());
    // The same level is listed twice but must be registered, and reported, once.
    const auto registered = ArenaBuilder::RegisterArenaTemplates(Levels({"Good", "Good"}));
    EXPECT_EQ(registered, std::vector<std::string>{"Levels/Good"});
    EXPECT_TRUE(Engine::Templates::IsRegistered("Levels/Good"));
    EXPECT_FALSE(Engine::Templates::IsRegistered("Levels/Tutorial")); // the tutorial brings its own stage
    EXPECT_EQ(ArenaTemplate::Load("Levels/Good").name, "Good");
}

// Good comes before Bad in the list on purpose: code that registered while it was still reading
// would leave Good behind, and the check after the catch would find it.
TEST_F(ArenaFilesTest, ABadFileStopsRegistrationBeforeAnythingIsRegistered) {
    Write("Levels/Good.json", SmallArena().dump());
    // The array is never closed, so this fails as JSON, before any field can be checked. It must
    // still arrive as an AssetError that names the file.
    Write("Levels/Bad.json", "{ \"tiles\": [ ");
    try {
        ArenaBuilder::RegisterArenaTemplates(Levels({"Good", "Bad"}));
        ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Engine::Templates::IsRegistered("Levels/Good"));
    try {
        // No file of this name was written, so this covers a level that is listed but absent, as
        // opposed to one that cannot be parsed.
        ArenaBuilder::RegisterArenaTemplates(Levels({"Missing"}));
        ADD_FAILURE() << "accepted";
    } catch (const Engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Missing.json: missing asset file"), std::string::npos) << e.what();
    }
}

} // namespace
