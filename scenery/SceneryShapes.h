#pragma once
// ---------------------------------------------------------------------------
// SceneryShapes: the pieces the cinematic sets are built from — hex tiles
// like the arenas', the sea, rocks, foam rings — with the measures they
// share, so the sets look like the game they frame.
//
// The cinematic stage's sea surface is at its local height 0, the world's
// water line, which is what the lit shader's "_ObjWorldHeight" sinking is
// measured against; tile tops stand kTileTop above it. Meshes are made once
// per process and shared, so all tiles of one colour draw as one batch.
// ---------------------------------------------------------------------------
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "arena/HexCoordinates.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class SceneryShapes {
public:
    SceneryShapes() = delete;

    static constexpr float kTileTop = 1.3f;     // tile tops above the sea
    static constexpr float kTileDepth = 3.4f;   // tile prisms reach this far down from the top
    static constexpr float kSeaSize = 150.f;    // the stage's sea, square

    // The pastel tile materials, picked by index (wraps around).
    static std::shared_ptr<Engine::Material> TileMaterial(int index);
    // The scenery's own materials, added to the current world's library on first use:
    // kPodiumMaterial (the podium blocks), kPodiumCapMaterial (their rims), kFoamMaterial
    // (ripples), kRockMaterial.
    static constexpr const char* kPodiumMaterial = "scenery_podium";
    static constexpr const char* kPodiumCapMaterial = "scenery_podium_cap";
    static constexpr const char* kFoamMaterial = "scenery_foam";
    static constexpr const char* kRockMaterial = "scenery_rock";
    static std::shared_ptr<Engine::Material> SceneryMaterial(std::string_view name);

    // A hex tile at grid `coordinates` with its top at `top` (local to `parent`).
    static Engine::MeshRenderer* Tile(Engine::Transform* parent, const HexCoordinates& coordinates,
                                      std::shared_ptr<Engine::Material> material, float top = kTileTop);
    // An upright round column (podium blocks) of the given size, its middle at the local origin.
    static Engine::MeshRenderer* Column(Engine::Transform* parent, const char* name, float radius, float height,
                                        std::shared_ptr<Engine::Material> material);
    // The sea under the whole stage.
    static Engine::GameObject* Sea(Engine::Transform* parent);
    // A soft foam disc lying on the water (ripples, splash rings).
    static Engine::GameObject* Foam(Engine::Transform* parent, float radius);
    // A chunky rock, resting on local y 0.
    static Engine::GameObject* Rock(Engine::Transform* parent, const glm::vec3& localPosition, float size);
};

} // namespace Scrumble::Game
