/*
 * Loads the list of levels and checks each entry while reading it, so a faulty asset throws before
 * any list is returned. Every entry passes the same steps: plain fields, difficulty by name, then
 * a lookup of its arena asset.
 */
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
        level.coupsEarned = entry.Int("coupsEarned", 0, 1000000);
        // The one optional field: without it the music name stays empty.
        if (entry.Has("music")) level.music = entry.String("music");
        const std::string difficulty = entry.String("difficulty");
        // Parsed here rather than by the reader, so the error has to build its own field path from
        // entry.Path().
        const std::optional<Difficulty> parsed = ParseDifficulty(difficulty);
        if (!parsed)
            throw Engine::AssetError(file, entry.Path() + ".difficulty", "\"" + difficulty + "\"",
                                     "one of \"easy\", \"normal\", \"hard\"");
        level.difficulty = *parsed;
        entry.RefuseUnknownFields();
        // Each level names the arena it is played on: that arena must be among the assets.
        const std::string arena = "Levels/" + level.levelName;
        // Applies to index 0 as well, so the tutorial's slot must also name an existing arena.
        bool exists = false;
        // Exists can throw for such a name. Catching it turns the failure into the error below,
        // which names the level's own field.
        try {
            exists = Engine::Assets::Exists(arena);
        } catch (const Engine::AssetError&) {
            exists = false; // a name that reaches outside the asset folder
        }
        if (!exists)
            throw Engine::AssetError(file, entry.Path() + ".levelName", "\"" + level.levelName + "\"",
                                     "the name of an arena in Levels/ (no " + arena + ".json)");
        progression.levels.push_back(std::move(level));
    }
    reader.RefuseUnknownFields();
    // One entry would fill only slot 0 and leave no index from 1 up to choose.
    if (progression.levels.size() < 2)
        throw Engine::AssetError(file, "levels", json.at("levels").dump(),
                                 "at least 2 levels (index 0 is the tutorial's slot, then the arenas)");
    return progression;
}

} // namespace Scrumble::Game
