#pragma once
// ---------------------------------------------------------------------------
// StageNode: one hexagonal tile of an arena, and the way it goes.
//
// A tile is part of the playable arena (`isEnabled`) from Setup until
// Disable, and never comes back within the arena's life. Disable plays the
// tile's end: dust, a darkening of its renderer's "_Breaking" value over
// about the first half of the shake, a fading position shake of `shakeTime`
// seconds, more dust, and a 2 s drop to local height -50, where it stays.
// Objects standing on the tile (rocks, box places, a trampoline) are its
// children and go down with it.
//
// Only one of the shake and the drop runs at a time, held in DisableTween.
// When the tile is switched off (deactivated or destroyed) the running one
// is killed without completing, so a tile stopped mid-shake never drops.
// Tiles read `shakeTime` from the tuning holder (GameInfoManager); without
// one they use the asset's construction default.
//
// The tile's renderer (`mr`) and dust (`dirtVFX`) are optional: the tutorial
// and tests may build tiles without them, and the tile still plays its shake
// and drop.
// ---------------------------------------------------------------------------
#include "arena/HexCoordinates.h"
#include "engine/Component.h"
#include "engine/EngineForward.h"
#include "engine/render/PropertyBlock.h"
#include "engine/tween/Tween.h"

namespace Scrumble::Game {

class StageNode : public Engine::Behaviour<StageNode> {
public:
    StageNode() = default;
    // A tile whose visible model is `model`.
    explicit StageNode(Engine::Transform* model) : model(model) {}
    // Copies the set-up fields; the copy runs none of the original's animations.
    StageNode(const StageNode& other);

    Engine::Transform* model = nullptr;          // the tile's visible model (brains aim at its position)
    HexCoordinates coordinates;                  // the tile's place on the grid
    Engine::ParticleSystem* dirtVFX = nullptr;   // dust when the tile starts to break and to drop
    Engine::MeshRenderer* mr = nullptr;          // the tile's renderer
    bool isEnabled = true;                       // part of the playable arena

    // Prepares the tile for a match: fresh shader values, enabled, at local height 0. A tile set
    // up again after it broke (the tutorial reuses its tiles) also stops its shake, drop and
    // darkening and shows unbroken again.
    void Setup();
    // Starts the tile's break and drop.
    void Disable();

    // The running shake or drop (inactive when neither runs).
    const Engine::Tween& DisableTween() const { return _disableTween; }
    // The per-tile shader values as last written to the renderer.
    const Engine::PropertyBlock& Block() const { return _block; }

    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Routine Darken();
    void StartDrop();
    void PrepareBlocks();

    Engine::PropertyBlock _block;   // per-tile shader values of the renderer
    Engine::Tween _disableTween;    // the running shake or drop
    Engine::RoutineHandle _darken;  // the running darkening
};

} // namespace Scrumble::Game
