/*
 * Fills, checks, stores and publishes the record of one install. InitializeUserData takes the
 * install moment and platform facts for a new record, while WriteFields and ReadFields carry it to
 * and from JSON under matching names. IsValid decides whether the contents are usable, and
 * Populate copies the reportable part into an event's dictionary. Derived cohort values are stored
 * rather than worked out again on load, so a change to the week or weekday rules affects new
 * records only.
 */
#include "analytics/AnalyticsUserData.h"

#include <cmath>

#include <fmt/format.h>

#include "analytics/AnalyticsClock.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AnalyticsServices.h"
#include "analytics/JsonFields.h"
#include "analytics/JsonTextWriter.h"
#include "analytics/UserData_AnalyticsModule.h"
#include "analytics/TextChecks.h"
#include "engine/Screen.h"

namespace QuillonModules::Analytics {

using Keys = UserData_AnalyticsModule;

std::string AnalyticsUserData::ToString() const {
    // The stored timestamp is an encoded integer and has to be decoded before it can be formatted.
    // The full JSON follows the summary, so fields left out of the summary still show up.
    return fmt::format("[UserData] lastLoginDateTime:{}\n", UtcTimestamp::FormatGeneral(UtcTimestamp::Decode(lastSessionDateTime))) +
           fmt::format("appName:{} | deviceId:{} | cohortDay:{} | cohortDayNumber:{} | cohortYearNumber:{} | startVersion:{}\n",
                       appName, deviceId, cohortDay, cohortDayNumber, cohortYearNumber, startVersion) +
           fmt::format("appVersion:{} | deviceType:{} | session:{} | daysAfterInstall:{} | timeSpentInGame:{}\n\n",
                       appVersion, deviceType, sessionCount, daysAfterInstall, timeSpentInGame) +
           ToJsonText();
}

// Fields not assigned here, such as sessionCount, lastSeen and the AppsFlyer id, keep the values
// they hold, which are zero or empty in a newly constructed record.
void AnalyticsUserData::InitializeUserData() {
    // The clock is read once so that all cohort fields describe the same instant. With separate
    // reads around midnight on 31 December, cohortDay could name the old year and cohortYearNumber
    // the new one.
    const UtcTimestamp::TimePoint now = AnalyticsClock::UtcNow();
    IAnalyticsPlatform& platform = AnalyticsServices::Platform();
    lastSessionDateTime = UtcTimestamp::Encode(now);
    appName = platform.ProductName();
    cohortDateTime = UtcTimestamp::Encode(now);
    cohortDay = UtcTimestamp::FormatDay(now);
    cohortDayNumber = UtcTimestamp::DayOfYear(now);
    cohortYearNumber = UtcTimestamp::Year(now);
    cohortWeekday = GetWeekdayNumber(now);
    cohortWeekNumber = GetWeekNumber(now);
    // Starts out equal to appVersion below; the two are separate fields so that the install's
    // version can still be told from the current one after an update.
    startVersion = platform.AppVersion();
    deviceId = platform.DeviceUniqueId();
    deviceType = GetDeviceType();
    appVersion = platform.AppVersion();
    activeDaysAfterInstall = 0;
    timeSpentInGame = 0;
    isNewUser = true;
}

bool AnalyticsUserData::IsValid() {
    // Logs the reason and returns false, so each check below stays a single statement and the
    // first one that fails ends the validation.
    const auto fail = [](const std::string& error) {
        ANALYTICS_DEBUG_ERROR(error);
        return false;
    };
    if (TextChecks::IsBlank(appName)) return fail("appName is invalid");
    if (TextChecks::IsBlank(deviceId)) return fail("deviceId is invalid");
    if (TextChecks::IsBlank(cohortDay)) return fail("cohortDay is invalid");
    if (TextChecks::IsBlank(startVersion)) return fail("startVersion is invalid");
    // Zero is the default of both cohort numbers, so a record in which they were never set is
    // rejected here.
    if (cohortDayNumber <= 0) return fail("cohortDayNumber is invalid");
    if (cohortYearNumber <= 0) return fail("cohortYearNumber is invalid");
    if (TextChecks::IsBlank(appVersion)) return fail("appVersion is invalid");
    if (TextChecks::IsBlank(deviceType)) return fail("deviceType is invalid");
    // The counters, unlike the cohort numbers, may be zero, because a new record has no counted
    // session yet; only a negative value fails. A count of -1 is logged as "session is invalid ::
    // -1".
    if (sessionCount < 0) return fail("session is invalid :: " + std::to_string(sessionCount));
    if (uninterruptedSessionCount < 0)
        return fail("uninterrupted session is invalid :: " + std::to_string(uninterruptedSessionCount));
    if (timeSpentInGame < 0) return fail("timeSpentInGame is invalid :: " + std::to_string(timeSpentInGame));
    if (lastSeen < 0) return fail("lastSeen is invalid :: " + std::to_string(lastSeen));
    return true;
}

// Publishes under the Keys names, which are separate from the JSON names in WriteFields, so
// renaming one side leaves the other as it was. cohortDateTime, lastSessionDateTime,
// sessionDuringDayCount and isNewUser are stored but not published.
void AnalyticsUserData::Populate(AnalyticsDictionary& into) const {
    into.Set(Keys::APP_NAME, appName);
    into.Set(Keys::DEVICE_ID, deviceId);
    into.Set(Keys::APPS_FLYER_ID, appsFlyerId);
    into.Set(Keys::IDFA_GAID, idfa_gaid);
    into.Set(Keys::COHORT_DAY, cohortDay);
    into.Set(Keys::COHORT_DAY_NUMBER, cohortDayNumber);
    into.Set(Keys::COHORT_YEAR_NUMBER, cohortYearNumber);
    into.Set(Keys::COHORT_WEEKDAY, cohortWeekday);
    into.Set(Keys::COHORT_WEEK_NUMBER, cohortWeekNumber);
    into.Set(Keys::START_VERSION, startVersion);
    into.Set(Keys::DEVICE_TYPE, deviceType);
    into.Set(Keys::APP_VERSION, appVersion);
    into.Set(Keys::SESSION_COUNT, sessionCount);
    into.Set(Keys::DAYS_AFTER_INSTALL, daysAfterInstall);
    into.Set(Keys::ACTIVE_DAYS_AFTER_INSTALL, activeDaysAfterInstall);
    into.Set(Keys::TIME_SPENT_IN_GAME, timeSpentInGame);
    into.Set(Keys::SESSION_COUNT_UNINTERRUPTED, uninterruptedSessionCount);
    into.Set(Keys::LAST_SEEN, lastSeen);
    // Comes from the running module and not from the record, so it is absent from WriteFields.
    into.Set(Keys::ANALYTICS_MODULE_VERSION, AnalyticsModule::VERSION);
}

int32_t AnalyticsUserData::GetWeekdayNumber(UtcTimestamp::TimePoint time) { return UtcTimestamp::Weekday(time); }

int32_t AnalyticsUserData::GetWeekNumber(UtcTimestamp::TimePoint time) { return UtcTimestamp::WeekOfYear(time); }

std::string AnalyticsUserData::GetDeviceType() {
    const float dpi = Engine::Screen::Dpi();
    // Pixels divided by dots per inch give inches. A 1080 x 1920 screen at 400 dpi is 2.7 by 4.8
    // inches, a diagonal of about 5.5, hence "phone"; 1600 x 2560 at 300 dpi comes to about 10.1,
    // hence "tab".
    const float width = static_cast<float>(Engine::Screen::Width()) / dpi;
    const float height = static_cast<float>(Engine::Screen::Height()) / dpi;
    const float diagonal = std::sqrt(width * width + height * height);
    // The comparison is strict, so a diagonal of exactly 7 inches still counts as "phone".
    return diagonal > 7.0f ? "tab" : "phone";
}

// These names are the stored format. A new field needs a line here and in ReadFields, and renaming
// one cuts existing installs off from the value saved under the old name.
void AnalyticsUserData::WriteFields(JsonTextWriter& json) const {
    json.Field("appName", appName);
    json.Field("deviceId", deviceId);
    json.Field("deviceType", deviceType);
    json.Field("appsFlyerId", appsFlyerId);
    json.Field("idfa_gaid", idfa_gaid);
    json.Field("cohortDateTime", cohortDateTime);
    json.Field("cohortDay", cohortDay);
    json.Field("cohortDayNumber", cohortDayNumber);
    json.Field("cohortYearNumber", cohortYearNumber);
    json.Field("cohortWeekday", cohortWeekday);
    json.Field("cohortWeekNumber", cohortWeekNumber);
    json.Field("startVersion", startVersion);
    json.Field("appVersion", appVersion);
    json.Field("sessionCount", sessionCount);
    json.Field("uninterruptedSessionCount", uninterruptedSessionCount);
    json.Field("sessionDuringDayCount", sessionDuringDayCount);
    json.Field("daysAfterInstall", daysAfterInstall);
    json.Field("activeDaysAfterInstall", activeDaysAfterInstall);
    json.Field("timeSpentInGame", timeSpentInGame);
    json.Field("lastSeen", lastSeen);
    json.Field("isNewUser", isNewUser);
    json.Field("lastSessionDateTime", lastSessionDateTime);
}

void AnalyticsUserData::ReadFields(const nlohmann::json& json) {
    using JsonFields::Read;
    Read(json, "appName", appName);
    Read(json, "deviceId", deviceId);
    Read(json, "deviceType", deviceType);
    Read(json, "appsFlyerId", appsFlyerId);
    Read(json, "idfa_gaid", idfa_gaid);
    Read(json, "cohortDateTime", cohortDateTime);
    Read(json, "cohortDay", cohortDay);
    Read(json, "cohortDayNumber", cohortDayNumber);
    Read(json, "cohortYearNumber", cohortYearNumber);
    Read(json, "cohortWeekday", cohortWeekday);
    Read(json, "cohortWeekNumber", cohortWeekNumber);
    Read(json, "startVersion", startVersion);
    Read(json, "appVersion", appVersion);
    Read(json, "sessionCount", sessionCount);
    Read(json, "uninterruptedSessionCount", uninterruptedSessionCount);
    Read(json, "sessionDuringDayCount", sessionDuringDayCount);
    Read(json, "daysAfterInstall", daysAfterInstall);
    Read(json, "activeDaysAfterInstall", activeDaysAfterInstall);
    Read(json, "timeSpentInGame", timeSpentInGame);
    Read(json, "lastSeen", lastSeen);
    Read(json, "isNewUser", isNewUser);
    Read(json, "lastSessionDateTime", lastSessionDateTime);
}

} // namespace QuillonModules::Analytics
