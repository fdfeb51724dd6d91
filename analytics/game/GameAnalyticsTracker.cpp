/*
 * Sends the start-up and level-end events; eventData is reused, so it is cleared before each fill.
 */
#include "analytics/game/GameAnalyticsTracker.h"

void GameAnalyticsTracker::Initialize() { TrackEvent("Initializing my awesome game tracker!"); }

void GameAnalyticsTracker::TrackLevelEnd(bool win) {
    eventData.Clear();
    eventData.Set("win", win);
    TrackEvent("game_level_completed", &eventData, m_endPoint);
}
