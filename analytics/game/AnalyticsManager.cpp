#include "analytics/game/AnalyticsManager.h"

#include <glm/vec4.hpp>

#include "analytics/AnalyticsModule.h"
#include "analytics/TrackerAssets.h"
#include "engine/Log.h"
#include "utils/TorvoUtils.h"

using QuillonModules::Analytics::AnalyticsModule;
using QuillonModules::Analytics::TrackerAssets;

void AnalyticsManager::Awake() {
    TorvoUtils::Log("AWAKE ANALITICS", glm::vec4(0.f, 0.f, 1.f, 1.f));
    if (instance) return;
    instance = this;
    // The settings name the game's tracker by type; the type must be known before they load.
    TrackerAssets::RegisterType<GameAnalyticsTracker>(GameAnalyticsTracker::TYPE_NAME);
    // A tracker assigned beforehand is kept. The cast is unchecked, so the asset under this name
    // must really be a GameAnalyticsTracker.
    if (!myGameTracker)
        myGameTracker = std::static_pointer_cast<GameAnalyticsTracker>(
            TrackerAssets::Get(GameAnalyticsTracker::TYPE_NAME, GameAnalyticsTracker::TYPE_NAME));
    AnalyticsModule::Initialize();
}

void AnalyticsManager::OnDestroy() {
    // Only the owner clears the pointer, so destroying a later manager leaves the first in place.
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::TrackLevelEnd(bool win, std::int32_t level, std::int32_t stars, std::int32_t coins) {
    if (myGameTracker) {
        myGameTracker->TrackLevelEnd(win, level, stars, coins);
    } else {
        Engine::Log::Warning("AnalyticsManager has no game tracker; the level end is not reported");
    }
}
