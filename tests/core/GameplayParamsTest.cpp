/*
 * Checks how the gameplay parameters come out of their JSON asset: the shipped values, the lookup
 * of power-up records in a hand-made list, and the error raised for a faulty asset. The fault
 * tests share a fixture that reads the shipped JSON first and then points the asset root at a
 * temporary directory. Each fault is one change to a fresh copy, written there and loaded, and the
 * test judges the field path in the error that comes back. The asset root is shared state outside
 * the fixture, so it is put back after each test.
 */
#include "core/GameplayParams.h"

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using Scrumble::Game::GameplayParams;
using Scrumble::Game::Structs;
using Scrumble::Game::Difficulty;

namespace {

using PowerUpType = Structs::PowerUpType;

TEST(GameplayParamsTest, ShippedAssetLoadsWithItsDesignerValues) {
    const GameplayParams params = GameplayParams::Load();
    EXPECT_FLOAT_EQ(params.cameraDistance, 20.f);
    EXPECT_FLOAT_EQ(params.maxSpeed, 11.f);
    EXPECT_FLOAT_EQ(params.playerFallLimit, -6.f);
    EXPECT_TRUE(params.enableDash);
    EXPECT_EQ(params.endRoundPoints, (std::vector<std::int32_t>{10, 6, 3, 1}));
    EXPECT_EQ(params.countDownGradient.colorKeys.size(), 2u);
    EXPECT_EQ(params.currentPowerUpInBox, PowerUpType::Random);
    EXPECT_EQ(params.projectileQuantity, 3);
    // Fatal on purpose: the next check indexes the first entry.
    ASSERT_EQ(params.aiConfigurations.size(), 3u);
    EXPECT_EQ(params.aiConfigurations[0].aiName, "ByDifficulty");
    // Harder levels react sooner, aim better, look farther and hunt more.
    const auto& easy = params.Level(Difficulty::Easy);
    const auto& hard = params.Level(Difficulty::Hard);
    // Only the order between easy and hard is fixed here, so the numbers can be retuned as long as
    // hard stays the stricter level.
    EXPECT_GT(easy.reactionDelay, hard.reactionDelay);
    EXPECT_GT(easy.aimError, hard.aimError);
    EXPECT_LT(easy.lookAhead, hard.lookAhead);
    EXPECT_LT(easy.aggression, hard.aggression);
    EXPECT_EQ(hard.brains.size(), params.aiConfigurations.size());
    EXPECT_EQ(params.playersIcons.size(), params.playersSkins.size());
    // Spare names are allowed, while icons and skins must match in number.
    EXPECT_GE(params.aiNames.size(), params.aiConfigurations.size());
    // A type without a record would come back with duration 0, so a positive duration also shows
    // that the record exists.
    for (PowerUpType type : {PowerUpType::SpeedBoost, PowerUpType::Giant, PowerUpType::Jump,
                             PowerUpType::Projectile, PowerUpType::Trampoline})
        EXPECT_GT(params.GetPowerUpAttributes(type).duration, 0.f) << static_cast<int>(type);
    EXPECT_FLOAT_EQ(params.GetPowerUpAttributes(PowerUpType::Jump).duration, 2.5f);
}

TEST(GameplayParamsTest, GetPowerUpAttributesReturnsTheFirstMatchOrADefaultRecord) {
    GameplayParams params;
    // The two Giant records differ in name and duration, so the result tells which one was taken:
    // 5 for the first, 9 for the second.
    params.powerUpData = {{"boost", PowerUpType::SpeedBoost, 4.f},
                          {"first giant", PowerUpType::Giant, 5.f},
                          {"second giant", PowerUpType::Giant, 9.f}};

    const auto giant = params.GetPowerUpAttributes(PowerUpType::Giant);
    EXPECT_EQ(giant.name, "first giant");
    EXPECT_FLOAT_EQ(giant.duration, 5.f);

    // No record has the type Jump, so the lookup answers with an empty name, type None and
    // duration 0 instead of throwing.
    const auto missing = params.GetPowerUpAttributes(PowerUpType::Jump);
    EXPECT_EQ(missing.name, "");
    EXPECT_EQ(missing.type, PowerUpType::None);
    EXPECT_FLOAT_EQ(missing.duration, 0.f);
    EXPECT_EQ(params.powerUpData.size(), 3u) << "a lookup never changes the list";
}

// Writes a variant of the shipped asset to a temporary asset root, so each
// case shows exactly one fault.
class GameplayParamsLoadTest : public ::testing::Test {
protected:
    // The shipped JSON must be read before the root moves, because the temporary directory holds
    // no asset until LoadFailure writes one.
    void SetUp() override {
        _previousRoot = Engine::Assets::Root();
        shipped = Engine::Assets::LoadJson("GameplayParams");
        _temp = std::make_unique<TestSupport::TempDir>();
        _root = _temp->Path();
        Engine::Assets::SetRoot(_root);
    }
    // The root goes back before the temporary directory object is released, so it doesn't point at
    // a directory that is gone.
    void TearDown() override {
        Engine::Assets::SetRoot(_previousRoot);
        _temp.reset();
    }

    // The error that loading the changed asset raises (fails the test if none).
    Engine::AssetError LoadFailure(const std::function<void(nlohmann::ordered_json&)>& change) {
        // Works on a copy, so several calls in one test don't add up their changes.
        nlohmann::ordered_json json = shipped;
        change(json);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(_root / "GameplayParams.json") << json.dump(2);
        try {
            GameplayParams::Load();
        } catch (const Engine::AssetError& error) {
            // Returned by value, since the caught object ends with the handler. Another exception
            // type isn't caught here and fails the test by itself.
            return error;
        }
        ADD_FAILURE() << "the changed asset loaded";
        // ADD_FAILURE records the failure but doesn't leave the function, so a placeholder still
        // has to be returned.
        return Engine::AssetError("", "", "", "");
    }

    // The unchanged shipped asset, from which each variant starts.
    nlohmann::ordered_json shipped;

private:
    std::filesystem::path _previousRoot;
    std::filesystem::path _root;
    std::unique_ptr<TestSupport::TempDir> _temp;
};

TEST_F(GameplayParamsLoadTest, RejectsAMissingFieldByItsName) {
    const auto error = LoadFailure([](auto& json) { json.erase("shakeTime"); });
    EXPECT_EQ(error.field, "shakeTime");
    EXPECT_EQ(error.value, "missing");
    EXPECT_NE(std::string(error.what()).find("GameplayParams.json"), std::string::npos) << error.what();
}

TEST_F(GameplayParamsLoadTest, RejectsValuesOutsideTheirRangesOrTypes) {
    struct Case {
        const char* field;
        nlohmann::ordered_json value;
        const char* expectedField;
    };
    // Numbers fall just outside a limit (41 over 40, 4.9 under 5), a count can't be the fraction
    // 2.5, a flag can't be the number 1, and an enum name must be a known one.
    const Case cases[] = {
        {"maxSpeed", 41, "maxSpeed"},
        {"maxSpeed", 4.9, "maxSpeed"},
        {"drift", 1.01, "drift"},
        {"projectileQuantity", 11, "projectileQuantity"},
        {"projectileQuantity", 2.5, "projectileQuantity"},
        {"steerInAir", 1, "steerInAir"},
        {"currentPowerUpInBox", "Rocket", "currentPowerUpInBox"},
    };
    for (const Case& c : cases) {
        const auto error = LoadFailure([&](auto& json) { json[c.field] = c.value; });
        EXPECT_EQ(error.field, c.expectedField) << c.field << " = " << c.value.dump();
    }
    const auto range = LoadFailure([](auto& json) { json["maxSpeed"] = 41; });
    EXPECT_EQ(range.expected, "a number from 5 to 40");
}

// Paths join members with dots and give list positions in brackets from zero, so a fault in the
// second power-up reads powerUpData[1].type.
TEST_F(GameplayParamsLoadTest, NamesTheEntryOfANestedFault) {
    EXPECT_EQ(LoadFailure([](auto& json) { json["powerUpData"][1]["type"] = "Huge"; }).field, "powerUpData[1].type");
    EXPECT_EQ(LoadFailure([](auto& json) { json["aiConfigurations"][2].erase("aiName"); }).field,
              "aiConfigurations[2].aiName");
    // A misspelt brain is a load error too, not a kart quietly left without a brain.
    EXPECT_EQ(LoadFailure([](auto& json) { json["aiConfigurations"][1]["aiName"] = "Scrumble.Game.AI.BunzoBasicAl"; }).field,
              "aiConfigurations[1].aiName");
    // ...and so is one in a difficulty's brains, where "ByDifficulty" would name itself.
    EXPECT_EQ(LoadFailure([](auto& json) { json["difficultyLevels"]["hard"]["brains"][2] = "BunzoHunterAI"; }).field,
              "difficultyLevels.hard.brains[2]");
    // The same name is valid in aiConfigurations, where the shipped first entry uses it; only
    // inside a difficulty's brains is it refused.
    EXPECT_EQ(LoadFailure([](auto& json) { json["difficultyLevels"]["easy"]["brains"][0] = "ByDifficulty"; }).field,
              "difficultyLevels.easy.brains[0]");
    EXPECT_EQ(LoadFailure([](auto& json) { json["countDownGradient"][0]["time"] = 2; }).field,
              "countDownGradient[0].time");
}

TEST_F(GameplayParamsLoadTest, EnforcesEnoughIconsSkinsAndNamesForEveryKart) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> change;
        const char* field;
    };
    // The limits come from other lists: two names are too few for the three aiConfigurations, and
    // dropping the last skin leaves one fewer than there are icons. The error names the list that
    // is too short.
    const Case cases[] = {
        {"fewer icons than karts", [](auto& json) { json["playersIcons"] = {"a", "b", "c"}; }, "playersIcons"},
        {"one skin short", [](auto& json) { json["playersSkins"].erase(json["playersSkins"].size() - 1); },
         "playersSkins"},
        {"fewer names than computer karts", [](auto& json) { json["aiNames"] = {"Pip", "Bean"}; }, "aiNames"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadFailure(c.change).field, c.field) << c.what;
}

} // namespace
