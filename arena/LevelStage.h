#pragma once
// ---------------------------------------------------------------------------
// LevelStage: the arena of a match — its tiles, its kart spawn points, and
// the clock that crumbles it.
//
// The component sits at the root of an arena template. The match director
// creates the arena and calls Setup once; from then on, only while the
// match state is Game, one tile drops every `destroyTimer` seconds (the
// timer pauses, and is not reset, during the count-down and after the
// match). The tile that drops is always one of the enabled tiles farthest
// from a centre tile drawn at Setup, each of them equally likely, so the
// arena shrinks ring by ring towards that centre until only the centre is
// left; then the clock stops for good.
//
// Promises beyond the bare rule: an arena with no tile at all draws no
// centre and never crumbles; when no tile qualifies to drop (the centre is
// the only tile, or every other tile shares its coordinates), the drop does
// nothing and the clock stops, rather than ticking on over nothing.
// `mapNodes` and `bunzoSpawns` keep template order: brains and the
// director index them. Setup also lays out the arena's grid (ArenaGrid), from
// which karts read the floor under them.
// ---------------------------------------------------------------------------
#include <vector>

#include "arena/ArenaGrid.h"
#include "engine/Component.h"
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class StageNode;

class LevelStage : public Engine::Behaviour<LevelStage> {
public:
    std::vector<Engine::Transform*> bunzoSpawns; // kart spawn points (position and rotation)
    std::vector<StageNode*> mapNodes;            // every tile, in template order

    // Called once by the match director right after it created the arena.
    void Setup();
    // The crumbling's tick, in the tick list's Arena phase while enabled.
    void DoUpdate();
    // The tiles of mapNodes at hex distance exactly 1 from `node`, in template order.
    std::vector<StageNode*> GetNeighbors(const StageNode* node) const;
    // True when more than two of the tile's six sides face a gap (a missing or disabled neighbour).
    bool CanDisableNode(const StageNode* node) const;

    // True while tiles are still to be dropped.
    bool CanDestroy() const { return _canDestroy; }
    // Seconds left until the next drop.
    float DestroyTimer() const { return _destroyTimer; }
    // The tile that is never dropped; null before Setup or for an arena without tiles.
    StageNode* CenterNode() const { return _centerNode; }
    // The floor read from the grid, laid out at Setup (not ready before, or for tiles off the grid).
    const ArenaGrid& Grid() const { return _grid; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void DropOneTile();

    bool _canDestroy = false;
    float _destroyTimer = 0.f;
    StageNode* _centerNode = nullptr;
    ArenaGrid _grid;
    std::vector<StageNode*> _dropCandidates; // DropOneTile's working list, reused
};

} // namespace Scrumble::Game
