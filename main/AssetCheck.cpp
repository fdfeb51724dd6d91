/*
 * Runs the game's asset files through their own loaders and keeps nothing: a load that returns
 * without throwing is the check. Gameplay parameters and level progression are loaded first
 * because later steps draw on them, for the kart count, the skin count, the arena names and the
 * songs. The steps run in sequence and none catches an exception, so the first fault ends the run
 * and the later files stay unread.
 */
#include "main/AssetCheck.h"

#include <string>

#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/TrackerAssets.h"
#include "analytics/game/GameAnalyticsTracker.h"
#include "arena/ArenaTemplate.h"
#include "core/CollisionLayers.h"
#include "core/GameplayParams.h"
#include "core/LevelProgression.h"
#include "core/ProgressionParams.h"
#include "core/MatchState.h"
#include "engine/AssetError.h"
#include "engine/Assets.h"
#include "engine/physics/LayerMatrix.h"
#include "services/Notifications.h"
#include "sound/SoundManager.h"
#include "tutorial/TutorialStageBuilder.h"
#include "tutorial/TutorialStageTemplate.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/FlexibleUIData.h"

namespace Scrumble {

namespace {

// Each arena of a level holds a spawn point for every kart of a match.
void CheckArenas(const Game::LevelProgression& progression, std::size_t karts) {
    // Levels before kFirstArenaLevel are not loaded as arenas; a progression too short to reach
    // that index skips the loop without an error.
    for (auto i = static_cast<std::size_t>(Game::MatchState::kFirstArenaLevel); i < progression.levels.size(); ++i) {
        const std::string path = "Levels/" + progression.levels[i].levelName;
        const Game::ArenaTemplate arena = Game::ArenaTemplate::Load(path);
        // Spare spawn points are fine, too few are not: with three aiConfigurations karts is 4, so
        // an arena with 3 points throws and one with 4 or 5 passes.
        if (arena.spawnPoints.size() < karts)
            throw Engine::AssetError(Engine::Assets::PathOf(path).string(), "spawnPoints",
                                     std::to_string(arena.spawnPoints.size()) + " spawn points",
                                     "at least " + std::to_string(karts) +
                                         ", one per kart of a match (the player and GameplayParams' aiConfigurations)");
    }
}

void CheckAnalyticsSettings() {
    const std::string name(QuillonModules::Analytics::AnalyticsModuleSettings::SETTINGS_RESOURCE_PATH);
    const std::string file = Engine::Assets::PathOf(name).string();
    // Tested before LoadJson below, so an absent file is reported as missing, under its resolved
    // path.
    if (!Engine::Assets::Exists(name)) throw Engine::AssetError::MissingFile(file);
    // The settings name the game's tracker by type, which the analytics manager registers when it wakes.
    QuillonModules::Analytics::TrackerAssets::RegisterType<::GameAnalyticsTracker>(
        ::GameAnalyticsTracker::TYPE_NAME);
    QuillonModules::Analytics::AnalyticsModuleSettings::Read(file, Engine::Assets::LoadJson(name));
}

} // namespace

void AssetCheck::CheckAll() {
    const Game::GameplayParams params = Game::GameplayParams::Load("GameplayParams");
    const Game::LevelProgression progression = Game::LevelProgression::Load("LevelProgression");
    // The extra one is the player, who has no entry in aiConfigurations.
    CheckArenas(progression, params.aiConfigurations.size() + 1);
    // Takes the skin count from params, so GameplayParams has to be loaded before this.
    Game::ProgressionParams::Load(params.playersSkins.size());
    Game::TutorialStageTemplate::Load(Game::kTutorialStagePath);
    Game::CollisionLayers::CheckNames(Engine::LayerMatrix::LoadAsset());
    FlexibleUIData::Load();
    Notifications::Load();
    Game::UI::PanelSettings::Pages::Load();
    CheckAnalyticsSettings();
    // The sound assets through the sound manager's own reader, with the songs the levels name.
    Game::SoundManager::LoadBank(&progression);
}

} // namespace Scrumble
