/*
 * Keeps the player's session statistics in the persisted user data and reports the session and
 * install events. OnSessionStart notes the real time and the play time reached so far;
 * OnBeforeTrackEvent and OnSessionEnded measure from those two values, so a session must be
 * started before either gives a meaningful result. Counters are updated before the events that
 * report them.
 */
#include "analytics/AnalyticsModuleTracker.h"

#include "analytics/AnalyticsClock.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsServices.h"
#include "engine/Time.h"

namespace QuillonModules::Analytics {

namespace {
float RealTimeSinceStartup() { return static_cast<float>(Engine::Time::RealTime()); }

// Whole seconds from a session's start, cut towards zero.
int32_t SecondsSince(float start) { return static_cast<int32_t>(RealTimeSinceStartup() - start); }
} // namespace

void AnalyticsModuleTracker::InternalInitialize(AnalyticsModule& module) {
    // Trackers are shared assets that can outlive a module, so the values of an earlier session
    // are dropped before the base class connects the new one.
    m_hasSession = false;
    m_timeSpentInGameOnSessionStart = 0;
    m_timeSinceStartupOnSessionStart = 0.f;
    AScriptableTrackerOf::InternalInitialize(module);
}

void AnalyticsModuleTracker::OnBeforeTrackEvent(const std::string& eventName) {
    AnalyticsUserData& record = userData();
    if (m_hasSession) {
        // Recomputed from the session's base instead of added up, so frequent events count no
        // second twice. With 300 s on record and a session started at 12.0, an event at 57.9 gives
        // 345 and one at 60.2 gives 348.
        record.timeSpentInGame = m_timeSpentInGameOnSessionStart + SecondsSince(m_timeSinceStartupOnSessionStart);
    } else {
        ANALYTICS_DEBUG_ERROR("The event '" + eventName +
                              "' happened BEFORE Session Start! Please report this to the Core Team and try to find "
                              "reproduction steps.");
    }
    record.lastSeen = AnalyticsClock::UnixSeconds();
    record.Save();
}

void AnalyticsModuleTracker::OnSessionStart(bool interrupted) {
    const UtcTimestamp::TimePoint now = AnalyticsClock::UtcNow();
    AnalyticsUserData& record = userData();

    // Both base values and the flag must be set before the first TrackEvent below, since
    // OnBeforeTrackEvent reads them.
    m_timeSinceStartupOnSessionStart = RealTimeSinceStartup();
    m_timeSpentInGameOnSessionStart = record.timeSpentInGame;
    m_hasSession = true;
    record.appVersion = AnalyticsServices::Platform().AppVersion();

    record.sessionCount += 1;
    if (!interrupted) record.uninterruptedSessionCount += 1;

    // Compares with the previous session, so it must run before lastSessionDateTime is
    // overwritten. Two sessions on one day and a third on the next number 1, 2 and 1 within their
    // day, and the third adds an active day.
    if (UtcTimestamp::IsOtherDay(UtcTimestamp::Decode(record.lastSessionDateTime), now)) {
        record.activeDaysAfterInstall += 1;
        record.sessionDuringDayCount = 1;
    } else {
        record.sessionDuringDayCount += 1;
    }
    // A cohort time below 1 counts as not set and gives 0 days.
    record.daysAfterInstall =
        record.cohortDateTime >= 1 ? UtcTimestamp::WholeDaysBetween(UtcTimestamp::Decode(record.cohortDateTime), now) : 0;
    record.lastSessionDateTime = UtcTimestamp::Encode(now);

    if (record.isNewUser) {
        TrackEvent(std::string(AnalyticsEvents::LAUNCH_FIRST_TIME));
        // Cleared after the report, so the flag is still true while the first-launch event is
        // handled.
        record.isNewUser = false;
    }
    const int64_t timeSinceLast = record.lastSeen >= 1 ? AnalyticsClock::UnixSeconds() - record.lastSeen : 0;

    // The map is reused between events; clearing it keeps keys of the previous event out of this
    // one.
    eventData.Clear();
    eventData.Set("session_during_day", record.sessionDuringDayCount);
    eventData.Set("time_since_last", timeSinceLast);
    eventData.Set("session_interrupted", interrupted);
    TrackEvent(std::string(AnalyticsEvents::LAUNCH_SESSION_STARTED), &eventData);
    record.Save();
}

void AnalyticsModuleTracker::OnSessionEnded(bool interrupted) {
    // Covers this session alone, not the total play time: started at 12.0 and ended at 99.5, it
    // reports 87.
    const int32_t sessionTime = SecondsSince(m_timeSinceStartupOnSessionStart);
    eventData.Clear();
    eventData.Set("session_time", sessionTime);
    eventData.Set("session_during_day", userData().sessionDuringDayCount);
    eventData.Set("session_interrupted", interrupted);
    TrackEvent(std::string(AnalyticsEvents::LAUNCH_SESSION_COMPLETED), &eventData);
}

// One event goes to each of the two services, as a call addresses a single endpoint.
void AnalyticsModuleTracker::OnConversionDataReceived() {
    const std::string name(AnalyticsEvents::INSTALL_PARAMETERS_RECEIVED);
    TrackEvent(name, nullptr, ETrackingEndpoint::AMPLITUDE);
    TrackEvent(name, nullptr, ETrackingEndpoint::APPSFLYER);
}

// Changes the record in memory; it is stored with the next Save, such as the one in
// OnBeforeTrackEvent. The same holds for SetIDFA_GAID.
void AnalyticsModuleTracker::SetAppsFlyerId(const std::string& appsFlyerId) { userData().appsFlyerId = appsFlyerId; }

void AnalyticsModuleTracker::SetIDFA_GAID(const std::string& idfaGaid) { userData().idfa_gaid = idfaGaid; }

} // namespace QuillonModules::Analytics
