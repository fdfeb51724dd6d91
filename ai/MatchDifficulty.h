#pragma once
// The difficulty of the match being played: the run's --difficulty, else the current level's own
// (Normal before the tuning holder exists).
#include "core/Difficulty.h"
#include "core/GameDirector.h"
#include "core/GameInfoManager.h"

namespace Scrumble::Game::AI {

inline Difficulty MatchDifficulty() {
    const GameInfoManager* info = GameInfoManager::instance;
    if (!info) return Difficulty::Normal;
    const GameDirector* director = GameDirector::instance;
    return info->DifficultyOf(director ? director->CurrentLevel() : 0);
}

} // namespace Scrumble::Game::AI
