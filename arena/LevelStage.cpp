/*
 * Runs the crumbling of an arena: a countdown that, each time it runs out, picks an outermost tile
 * and calls its Disable. Setup has to run first, as it readies the tiles, builds the grid, draws
 * the centre and arms the clock. After that the Arena tick drives DoUpdate, and _canDestroy ends
 * the countdown once it turns false.
 */
#include "arena/LevelStage.h"

#include "arena/StageNode.h"
#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace Scrumble::Game {

namespace {

// Read anew for each countdown, so a changed destroyTimer counts from the next drop on.
float DestroyInterval() {
    static const GameplayParams defaults;
    const GameplayParams& params = GameInfoManager::instance ? GameInfoManager::instance->gameplayParams : defaults;
    return params.destroyTimer;
}

bool InGame() {
    return MatchState::current && MatchState::current->GameState() == Structs::GameState::Game;
}

} // namespace

void LevelStage::Setup() {
    _canDestroy = true;
    _destroyTimer = DestroyInterval();
    _dropCandidates.reserve(mapNodes.size()); // drops during the match reuse it
    for (StageNode* node : mapNodes)
        if (node) node->Setup();
    // Built after the tiles' own Setup, which has put them at local height 0 and enabled them.
    _grid.Build(mapNodes);
    if (mapNodes.empty()) {
        // Nothing to crumble and no centre to draw.
        _centerNode = nullptr;
        _canDestroy = false;
        return;
    }
    // Relies on Range leaving out its upper end, as an index equal to size() would be out of
    // bounds.
    _centerNode = mapNodes[static_cast<std::size_t>(
        Engine::Random::Global().Range(0, static_cast<std::int32_t>(mapNodes.size())))];
}

void LevelStage::DoUpdate() {
    if (!_canDestroy || !InGame()) return;
    _destroyTimer -= Engine::Time::DeltaTime();
    if (_destroyTimer <= 0.f) {
        DropOneTile();
        // Restarts from the full interval and drops the overshoot, so one long frame costs at most
        // one tile.
        _destroyTimer = DestroyInterval();
    }
}

namespace {
constexpr int kLastTiles = 7;
}

void LevelStage::DropOneTile() {
    if (!_centerNode) {
        _canDestroy = false;
        return;
    }
    // The enabled tiles farthest from the centre (other than the centre and its twins), gathered
    // in a buffer kept from drop to drop so that a drop allocates nothing.
    std::vector<StageNode*>& candidates = _dropCandidates;
    candidates.clear();
    // Starting at 1 shuts out distance 0. With distances 1, 2, 1, 2 the first tile is gathered,
    // then cleared by the second, the third is skipped and the fourth joins the second.
    std::int32_t farthest = 1;
    for (StageNode* node : mapNodes) {
        if (!node || !node->isEnabled || node == _centerNode) continue;
        const std::int32_t distance = node->coordinates.GetDistance(_centerNode->coordinates);
        if (distance < farthest) continue;
        if (distance > farthest) {
            farthest = distance;
            candidates.clear();
        }
        candidates.push_back(node);
    }
    if (candidates.empty()) {
        _canDestroy = false;
        return;
    }
    candidates[static_cast<std::size_t>(
                   Engine::Random::Global().Range(0, static_cast<std::int32_t>(candidates.size())))]
        ->Disable();

    // Disable clears isEnabled at once, so the tile still shaking is no longer counted; the centre
    // is.
    int enabled = 0;
    for (const StageNode* node : mapNodes)
        if (node && node->isEnabled) ++enabled;
    if (enabled == 1) _canDestroy = false;
    // The last ring's worth of tiles: the music hurries.
    if (enabled <= kLastTiles) EventsManager::CastSoundCue(SoundCue::Ui(SoundCue::Kind::LastTiles, enabled));
}

// Disabled tiles are included, which CanDisableNode needs for its count.
std::vector<StageNode*> LevelStage::GetNeighbors(const StageNode* node) const {
    std::vector<StageNode*> neighbours;
    if (!node) return neighbours;
    for (StageNode* other : mapNodes)
        if (other && other->coordinates.GetDistance(node->coordinates) == 1) neighbours.push_back(other);
    return neighbours;
}

bool LevelStage::CanDisableNode(const StageNode* node) const {
    const std::vector<StageNode*> neighbours = GetNeighbors(node);
    int disabled = 0;
    for (const StageNode* n : neighbours)
        if (!n->isEnabled) ++disabled;
    // Four neighbours, one of them disabled, give 2 + 1 = 3 gaps and true; five with one disabled
    // give 2 and false.
    return (6 - static_cast<int>(neighbours.size())) + disabled > 2;
}

void LevelStage::OnEnable() { GameTick::Register(TickPhase::Arena, this, &LevelStage::DoUpdate); }

void LevelStage::OnDisable() { GameTick::Unregister(TickPhase::Arena, this, &LevelStage::DoUpdate); }

// Points the copied lists at the copy's own tiles and spawns instead of the original's.
void LevelStage::RemapReferences(const Engine::CloneMap& map) {
    _grid.Clear(); // a copy lays out its own grid at its own Setup
    for (Engine::Transform*& spawn : bunzoSpawns) map.Remap(spawn);
    for (StageNode*& node : mapNodes) map.Remap(node);
}

} // namespace Scrumble::Game
