#pragma once
// ---------------------------------------------------------------------------
// AnalyticsUserData: the module's own record — who the install is (app,
// device, ids), when it began (its cohort) and how it has been used since
// (sessions, active days, time in game, last seen).
//
// Created once per install ("AnalyticsModule_User_Data") and kept up to date
// by AnalyticsModuleTracker at every session start and before every event.
// The cohort fields describe the install moment in UTC and never change
// afterwards. A stored record that fails IsValid is replaced by a new one,
// which starts a new cohort.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>

#include "analytics/AUserData.h"
#include "analytics/UtcTimestamp.h"

namespace QuillonModules::Analytics {

class AnalyticsUserData : public AUserData {
public:
    std::string appName;
    std::string deviceId;
    std::string deviceType;
    std::string appsFlyerId;
    std::string idfa_gaid;
    int64_t cohortDateTime = 0;
    std::string cohortDay;
    int32_t cohortDayNumber = 0;
    int32_t cohortYearNumber = 0;
    int32_t cohortWeekday = 0;
    int32_t cohortWeekNumber = 0;
    std::string startVersion;
    std::string appVersion;
    int32_t sessionCount = 0;
    int32_t uninterruptedSessionCount = 0;
    int32_t sessionDuringDayCount = 0;
    int32_t daysAfterInstall = 0;
    int32_t activeDaysAfterInstall = 0;
    int32_t timeSpentInGame = 0;
    int64_t lastSeen = 0;
    bool isNewUser = false;
    int64_t lastSessionDateTime = 0;

    std::string ToString() const override;
    void InitializeUserData() override;
    // Logs the first failed check and answers false.
    bool IsValid() override;
    void Populate(AnalyticsDictionary& into) const override;

    // Monday 1 … Sunday 7 (UTC).
    static int32_t GetWeekdayNumber(UtcTimestamp::TimePoint time);
    // Week 1 holds 1 January, weeks start on Monday (UTC).
    static int32_t GetWeekNumber(UtcTimestamp::TimePoint time);
    // "tab" when the screen's diagonal is over 7 inches, else "phone".
    static std::string GetDeviceType();

protected:
    void WriteFields(JsonTextWriter& json) const override;
    void ReadFields(const nlohmann::json& json) override;
};

} // namespace QuillonModules::Analytics
