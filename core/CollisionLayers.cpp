/*
 * Compares a fixed table of layer numbers and names with the loaded layer settings and throws at
 * the first mismatch, so later mismatches stay unreported until that one is corrected.
 */
#include "core/CollisionLayers.h"

#include <string>

#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/physics/LayerMatrix.h"

namespace Scrumble::Game::CollisionLayers {

namespace {
struct Named {
    int layer;
    const char* name;
};
// A layer constant added to the header needs a row here too, or CheckNames passes over it.
constexpr Named kNamed[] = {
    {kKartSphere, "KartSphere"}, {kFloor, "Floor"},         {kObstacle, "Obstacle"},
    {kKart, "Kart"},             {kProps, "Props"},         {kHillFloor, "HillFloor"},
    {kPropsLarge, "PropsLarge"}, {kPropsWater, "PropsWater"}, {kBumper, "Bumper"},
};
} // namespace

void CheckNames(const Engine::LayerMatrix& layers) {
    for (const Named& named : kNamed) {
        const std::string& name = layers.Name(named.layer);
        // The match is exact, case included: "floor" on layer 9 throws for field layerNames[9].
        if (name == named.name) continue;
        throw Engine::AssetError(Engine::Assets::PathOf(Engine::LayerMatrix::kAssetName).string(),
                                 "layerNames[" + std::to_string(named.layer) + "]", "\"" + name + "\"",
                                 "\"" + std::string(named.name) + "\", the layer the game puts its " + named.name +
                                     " objects on");
    }
}

} // namespace Scrumble::Game::CollisionLayers
