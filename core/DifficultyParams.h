#pragma once
// ---------------------------------------------------------------------------
// DifficultyParams: the knobs of one difficulty level for the hunting brain,
// and the brains the computer karts of a match get on that level (one per
// entry of aiConfigurations, in the same order).
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

#include "engine/EngineForward.h"

namespace Scrumble::Game {

class DifficultyParams {
public:
    float reactionDelay = 0.2f;  // 0-2 s: how long a brain keeps a steering decision before it looks again
    float aimError = 10.f;       // 0-90 degrees: the largest error of its aim at a target
    float lookAhead = 12.f;      // 2-40 units: how far ahead it checks the floor
    float aggression = 0.5f;     // 0-1: the share of its decisions spent hunting a kart
    float powerUpDelay = 1.f;    // 0-10 s: how long it holds a power-up before it may use it
    float openingCalm = 0.f;     // 0-30 s: how long into the match before its first hunt
    std::vector<std::string> brains; // the brain class name of each computer kart

    static DifficultyParams Read(const Engine::AssetReader& reader);
};

} // namespace Scrumble::Game
