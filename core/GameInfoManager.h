#pragma once
// ---------------------------------------------------------------------------
// GameInfoManager: the holder through which every part of the game reads the
// tuning asset "GameplayParams", the level list "LevelProgression" and what
// matches earn, "Progression".
// All three are loaded when the component is created and are read-only after.
// A bad asset stops start-up with an Engine::AssetError naming the field.
// ---------------------------------------------------------------------------
#include "core/GameplayParams.h"
#include "core/LevelProgression.h"
#include "core/ProgressionParams.h"
#include "engine/Component.h"

#include <optional>

namespace Scrumble::Game {

class GameInfoManager : public Engine::Behaviour<GameInfoManager> {
public:
    static inline GameInfoManager* instance = nullptr;

    GameplayParams gameplayParams;
    LevelProgression levelProgression;
    ProgressionParams progressionParams;
    // Set by --difficulty for the whole run: every level plays at this difficulty instead of its own.
    static inline std::optional<Difficulty> difficultyOverride;

    // The difficulty of a match on the level of that index: the override, else the level's own.
    Difficulty DifficultyOf(std::int32_t levelIndex) const {
        if (difficultyOverride) return *difficultyOverride;
        const auto& levels = levelProgression.levels;
        if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= levels.size()) return Difficulty::Normal;
        return levels[static_cast<std::size_t>(levelIndex)].difficulty;
    }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Scrumble::Game
