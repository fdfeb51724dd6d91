#pragma once
// ---------------------------------------------------------------------------
// LevelProgression: the game's list of levels, loaded from the tuning asset
// "LevelProgression".
//
// Index 0 is the tutorial's slot: a current level of 0 means the tutorial,
// the random choice of a level never picks it, and the level selector offers
// indices 1 and up only. The loader therefore insists on at least two
// levels, so that there is always a real arena to draw.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <vector>

#include "core/Difficulty.h"

namespace Scrumble::Game {

class LevelProgression {
public:
    class LevelData {
    public:
        std::string levelName;       // arena template, created from "Levels/" + levelName
        std::int32_t coupsEarned = 0; // kept in the asset; nothing reads it
        std::string music;            // the song of "Audio/Music" its matches play; empty: the default theme
        Difficulty difficulty = Difficulty::Normal; // how hard its computer karts play ("easy", "normal", "hard")
    };

    std::vector<LevelData> levels; // index 0 is the tutorial's slot

    // Reads the asset; throws Engine::AssetError naming the file and field of
    // the first missing or wrong value, or "levels" when there are fewer
    // than two.
    static LevelProgression Load(const std::string& assetPath = "LevelProgression");
};

} // namespace Scrumble::Game
