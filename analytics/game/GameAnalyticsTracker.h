#pragma once
// ---------------------------------------------------------------------------
// GameAnalyticsTracker: the game's one tracker. It announces itself once per
// launch ("Initializing my awesome game tracker!") and reports the end of
// every level ("game_level_completed" with "win") to Amplitude, where each
// event carries all user properties and the conversion data. A level end
// that has to wait in the held-back queue arrives with "win" as the text
// "True" or "False". Runs after the module's own tracker (order 0).
// ---------------------------------------------------------------------------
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

    void TrackLevelEnd(bool win);

protected:
    void Initialize() override;

private:
    QuillonModules::Analytics::ETrackingEndpoint m_endPoint = QuillonModules::Analytics::ETrackingEndpoint::AMPLITUDE;
};
