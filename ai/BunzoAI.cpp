/*
 * Fixes the order of a brain's decision while derived classes supply the steps, and looks up the
 * current arena's tiles for them.
 */
#include "ai/BunzoAI.h"

#include "arena/LevelStage.h"
#include "core/MatchState.h"

namespace Scrumble::Game::AI {

const std::vector<StageNode*>& BunzoAI::MapNodes() {
    // Static, so the reference returned without an arena stays valid.
    static const std::vector<StageNode*> kNoTiles;
    const MatchState* director = MatchState::current;
    const LevelStage* stage = director ? director->CurrentLevelStage() : nullptr;
    return stage ? stage->mapNodes : kNoTiles;
}

BunzoAIOutputData BunzoAI::ProcessAI(const BunzoAIInputData& inputData) {
    if (_updateNumber == 0) InitializeAI(inputData);
    ++_updateNumber;
    bunzoTargetIndex = CalculateNearestBunzo(inputData);
    // Stored before steering, because CalculateDirection may read it as an index.
    mapTargetIndex = CalculateMapTarget(inputData);
    if (mapTargetIndex == -1) return BunzoAIOutputData::None;
    return {CalculateDirection(inputData), true};
}

} // namespace Scrumble::Game::AI
