// The game's layer constants held to the names of assets/Physics.json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/CollisionLayers.h"
#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/physics/LayerMatrix.h"

using namespace Scrumble::Game;

namespace {

TEST(CollisionLayersTest, TheShippedNamesMatchTheConstants) {
    EXPECT_NO_THROW(CollisionLayers::CheckNames(Engine::LayerMatrix::LoadAsset()));
    // 8704 is 512 + 8192, the bits of layers 9 and 13.
    EXPECT_EQ(CollisionLayers::kGroundMask, 8704u); // floor and hill floor, as the karts' rays always used
}

// Each case spoils the shipped names in one way and states which entry CheckNames must report.
// Swapping 9 and 10 makes both wrong, and the lower index is the one expected in the error.
TEST(CollisionLayersTest, ALayerRenamedOrMovedInTheAssetStopsWithItsField) {
    struct Case {
        const char* what;
        void (*change)(nlohmann::ordered_json& names);
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"floor renamed", [](auto& n) { n[9] = "Tiles"; }, "layerNames[9]", "\"Tiles\""},
        {"floor and obstacle swapped", [](auto& n) { std::swap(n[9], n[10]); }, "layerNames[9]", "\"Obstacle\""},
        {"bumper left unnamed", [](auto& n) { n[16] = ""; }, "layerNames[16]", "\"\""},
        {"large props moved", [](auto& n) { std::swap(n[14], n[20]); }, "layerNames[14]", "\"\""},
    };
    const nlohmann::ordered_json shipped = Engine::Assets::LoadJson(Engine::LayerMatrix::kAssetName);
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        nlohmann::ordered_json settings = shipped;
        c.change(settings["layerNames"]);
        // Kept outside the try block: the altered names must still load as a matrix, and an error
        // thrown here would fail the test instead of passing for the one CheckNames owes.
        const Engine::LayerMatrix layers = Engine::LayerMatrix::Read(Engine::AssetReader("Physics.json", settings));
        try {
            CollisionLayers::CheckNames(layers);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Engine::AssetError& error) {
            EXPECT_EQ(error.field, c.field) << c.what;
            EXPECT_EQ(error.value, c.value) << c.what;
            EXPECT_NE(std::string(error.what()).find("Physics.json"), std::string::npos) << error.what();
        }
    }
}

} // namespace
