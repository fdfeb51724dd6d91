#pragma once
// ---------------------------------------------------------------------------
// GameAnalyticsTracker: the game's one tracker. It announces itself once per
// launch ("Initializing my awesome game tracker!") and reports the end of
// every level ("game_level_completed" with "win", "level", "stars" and
// "coins_earned") to Amplitude, where each event carries all user properties
// and the conversion data; Firebase counts it under the same names, which
// already keep to GA4's rules (letters, digits and underscores, starting with
// a letter, none reserved). A level end that has to wait in the held-back
// queue arrives with its values as text ("True", "3"). Runs after the
// module's own tracker (order 0).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

#include "analytics/AScriptableTrackerOf.h"
#include "analytics/ETrackingEndpoint.h"
#include "analytics/game/GameUserData.h"

class GameAnalyticsTracker : public QuillonModules::Analytics::AScriptableTrackerOf<GameUserData> {
public:
    // The type name under which the settings list this tracker.
    static constexpr const char* TYPE_NAME = "GameAnalyticsTracker";

    explicit GameAnalyticsTracker(std::string name = TYPE_NAME) : AScriptableTrackerOf(std::move(name)) {}

    std::string playerPrefsKey() const override { return "Tozzle_UserData"; }

    // The end of a level: the result, the level's number, the stars and the coins the match earned.
    void TrackLevelEnd(bool win, std::int32_t level, std::int32_t stars, std::int32_t coins);

protected:
    void Initialize() override;

private:
    QuillonModules::Analytics::ETrackingEndpoint m_endPoint = QuillonModules::Analytics::ETrackingEndpoint::AMPLITUDE;
};
