#include "analytics/game/GameAnalyticsTracker.h"

void GameAnalyticsTracker::Initialize() { TrackEvent("Initializing my awesome game tracker!"); }

void GameAnalyticsTracker::TrackLevelEnd(bool win, std::int32_t level, std::int32_t stars, std::int32_t coins) {
    eventData.Clear();
    eventData.Set("win", win);
    eventData.Set("level", level);
    eventData.Set("stars", stars);
    eventData.Set("coins_earned", coins);
    TrackEvent("game_level_completed", &eventData, m_endPoint);
}
