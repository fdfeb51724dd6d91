#include "core/LevelProgression.h"

#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Scrumble::Game {

LevelProgression LevelProgression::Load(const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    const std::string file = Engine::Assets::PathOf(assetPath).string();
    const Engine::AssetReader reader(file, json);

    LevelProgression progression;
    for (const Engine::AssetReader& entry : reader.Objects("levels")) {
        LevelData level;
        level.levelName = entry.String("levelName");
        level.coupsEarned = entry.Int("coupsEarned");
        const std::string difficulty = entry.String("difficulty");
        const std::optional<Difficulty> parsed = ParseDifficulty(difficulty);
        if (!parsed)
            throw Engine::AssetError(file, entry.Path().empty() ? "difficulty" : entry.Path() + ".difficulty",
                                     "\"" + difficulty + "\"", "one of \"easy\", \"normal\", \"hard\"");
        level.difficulty = *parsed;
        progression.levels.push_back(std::move(level));
    }
    if (progression.levels.size() < 2)
        throw Engine::AssetError(file, "levels", json.at("levels").dump(),
                                 "at least 2 levels (index 0 is the tutorial's slot, then the arenas)");
    return progression;
}

} // namespace Scrumble::Game
