#pragma once
// ---------------------------------------------------------------------------
// AnalyticsModuleTracker: the module's own tracker. It keeps every session,
// cohort and time counter of AnalyticsUserData and reports the session
// events: "LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED",
// "LAUNCH_SESSION_COMPLETED" and "INSTALL_PARAMETERS_RECEIVED".
//
// It always runs first (the smallest execution order), so before any other
// tracker looks at an event, time in game and "last seen" are up to date and
// saved. Days are UTC calendar days; durations are real time since start-up,
// cut to whole seconds.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <limits>
#include <string>

#include "analytics/AScriptableTrackerOf.h"
#include "analytics/AnalyticsUserData.h"

namespace QuillonModules::Analytics {

class AnalyticsModuleTracker : public AScriptableTrackerOf<AnalyticsUserData> {
public:
    static constexpr const char* PLAYER_PREFS_KEY = "AnalyticsModule_User_Data";

    explicit AnalyticsModuleTracker(std::string name = "AnalyticsModuleTracker")
        : AScriptableTrackerOf(std::move(name)) {}

    std::string playerPrefsKey() const override { return PLAYER_PREFS_KEY; }
    int32_t executionOrder() const override { return std::numeric_limits<int32_t>::min(); }

    // Connects like any tracker and forgets session facts of an earlier module.
    void InternalInitialize(AnalyticsModule& module) override;
    // Counts the new session and reports it (and a new user's first launch).
    void OnSessionStart(bool interrupted);
    // Reports the session's length.
    void OnSessionEnded(bool interrupted);
    // Brings time in game and "last seen" up to date and saves the record.
    void OnBeforeTrackEvent(const std::string& eventName) override;
    // Reports "INSTALL_PARAMETERS_RECEIVED" to Amplitude, then to AppsFlyer.
    void OnConversionDataReceived();
    // Refreshed at every start-up; written with the record's next save.
    void SetAppsFlyerId(const std::string& appsFlyerId);
    void SetIDFA_GAID(const std::string& idfaGaid);

    // The record, for reading.
    const AnalyticsUserData& Record() { return userData(); }

protected:
    void Initialize() override {}

private:
    bool m_hasSession = false;
    int32_t m_timeSpentInGameOnSessionStart = 0;
    float m_timeSinceStartupOnSessionStart = 0.f;
};

} // namespace QuillonModules::Analytics
