#pragma once
// The difficulty of the match being played: the run's --difficulty, else the current level's own
// (Normal before the tuning holder exists).
#include "core/Difficulty.h"
#include "core/GameInfoManager.h"
#include "core/MatchState.h"

namespace Scrumble::Game::AI {

inline Difficulty MatchDifficulty() {
    const GameInfoManager* info = GameInfoManager::instance;
    if (!info) return Difficulty::Normal;
    const MatchState* match = MatchState::current;
    return info->DifficultyOf(match ? match->CurrentLevel() : 0);
}

} // namespace Scrumble::Game::AI
