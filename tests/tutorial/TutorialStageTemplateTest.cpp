// The tutorial arena file: the shipped one builds the stage the script needs, and a broken one is
// rejected in one line that names the file and the field.
#include <gtest/gtest.h>

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "tests/tutorial/TutorialFixture.h"
#include "tutorial/TutorialStageTemplate.h"

namespace TutorialTesting {
namespace {

using Json = nlohmann::ordered_json;

class TutorialStageTemplateTest : public TutorialFixture {
protected:
    static Json Shipped() { return Engine::Assets::LoadJson(kTutorialStagePath); }
};

TEST_F(TutorialStageTemplateTest, ShippedStageHasEveryPartTheScriptIndexes) {
    const TutorialStageTemplate stage = TutorialStageTemplate::Load(kTutorialStagePath);
    TutorialStage* built = BuildTutorialStage(stage);
    EXPECT_GE(built->mapNodes.size(), 2u);
    EXPECT_EQ(built->bunzoCheckPoints.size(), 2u);
    EXPECT_EQ(built->fences.size(), 4u);
    EXPECT_EQ(built->tutorialBunzos.size(), 3u);
    ASSERT_NE(built->powerUpBox, nullptr);
    // The practice kart and the start stand on the platform that drops; the refuge and the far
    // platform hold the respawn, the box and the last karts.
    EXPECT_EQ(stage.PlatformUnder(stage.checkpoints[0].position), 0);
    EXPECT_EQ(stage.PlatformUnder(stage.karts[0].position), 0);
    EXPECT_EQ(stage.PlatformUnder(stage.checkpoints[1].position), 1);
    EXPECT_NE(stage.PlatformUnder(stage.karts[1].position), 0);
    EXPECT_NE(stage.PlatformUnder(stage.karts[2].position), 0);
    EXPECT_NE(stage.PlatformUnder(stage.powerUpBox), 0);
}

TEST_F(TutorialStageTemplateTest, BrokenFilesAreRejectedNamingTheField) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        const char* field;
    };
    const Case cases[] = {
        {"no fences", [](Json& j) { j.erase("fences"); }, "fences"},
        {"three fences", [](Json& j) { j["fences"].erase(3); }, "fences"},
        {"five fences", [](Json& j) { j["fences"].push_back(j["fences"][0]); }, "fences"},
        {"one checkpoint", [](Json& j) { j["checkpoints"].erase(1); }, "checkpoints"},
        {"two karts", [](Json& j) { j["karts"].erase(2); }, "karts"},
        {"one platform",
         [](Json& j) {
             // Every tile in the first platform: nothing is over the water, but nothing is left to flee to.
             for (std::size_t i = 1; i < j["platforms"].size(); ++i)
                 for (const Json& tile : j["platforms"][i]["tiles"]) j["platforms"][0]["tiles"].push_back(tile);
             while (j["platforms"].size() > 1) j["platforms"].erase(1);
         },
         "platforms"},
        {"a kart over the water", [](Json& j) { j["karts"][1]["position"] = {200, 2.4, 200}; }, "karts[1].position"},
        {"a box over the water", [](Json& j) { j["powerUpBox"]["position"] = {0, 0, -200}; }, "powerUpBox.position"},
        {"an unknown skin", [](Json& j) { j["karts"][0]["skin"] = "skin_plaid"; }, "karts[0].skin"},
        {"a tile twice", [](Json& j) { j["platforms"][1]["tiles"].push_back(j["platforms"][0]["tiles"][0]); },
         "platforms[1].tiles[9]"},
        {"an empty platform", [](Json& j) { j["platforms"][3]["tiles"] = Json::array(); }, "platforms[3].tiles"},
        {"a wall over the water", [](Json& j) { j["walls"][0]["position"] = {0, 0, -100}; }, "walls[0].position"},
        {"a flat fence", [](Json& j) { j["fences"][0]["size"] = {1, 0, 13}; }, "fences[0].size"},
        {"a fence without mass", [](Json& j) { j["fences"][2].erase("mass"); }, "fences[2].mass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = Shipped();
        c.breakIt(json);
        try {
            TutorialStageTemplate::Parse("assets/Levels/Tutorial.json", json);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.field, c.field);
            EXPECT_NE(std::string(error.what()).find("assets/Levels/Tutorial.json"), std::string::npos);
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
    }
}

} // namespace
} // namespace TutorialTesting
