/*
 * Holds compile-time text only: each name is a string_view over a literal, so reading one
 * allocates nothing and no object of the class is needed. Identifier and text are independent and
 * in places differ, so renaming a constant leaves the property name as it was, while editing its
 * text makes a different property.
 */
#pragma once
// ---------------------------------------------------------------------------
// UserData_AnalyticsModule: the user-property names under which the module's
// record goes to Amplitude. Dashboards and cohorts are built on these names:
// they never change.
// ---------------------------------------------------------------------------
#include <string_view>

namespace QuillonModules::Analytics {

class UserData_AnalyticsModule {
public:
    static constexpr std::string_view APP_NAME = "app";
    // The text is "uuid", not a lower-case form of the identifier, so search reported data for
    // that word.
    static constexpr std::string_view DEVICE_ID = "uuid";
    static constexpr std::string_view APPS_FLYER_ID = "appsflyer_id";
    static constexpr std::string_view IDFA_GAID = "idfa_gaid";
    static constexpr std::string_view COHORT_DAY = "cohort_day";
    static constexpr std::string_view COHORT_DAY_NUMBER = "cohort_day_number";
    static constexpr std::string_view COHORT_YEAR_NUMBER = "cohort_year_number";
    static constexpr std::string_view COHORT_WEEKDAY = "cohort_weekday";
    static constexpr std::string_view COHORT_WEEK_NUMBER = "cohort_week_number";
    static constexpr std::string_view START_VERSION = "start_version";
    static constexpr std::string_view DEVICE_TYPE = "device_type";
    static constexpr std::string_view APP_VERSION = "app_version";
    // Sent as plain "session"; "session_uninterrupted" below is a separate property, and the two
    // texts must stay distinct.
    static constexpr std::string_view SESSION_COUNT = "session";
    static constexpr std::string_view DAYS_AFTER_INSTALL = "days_after_install";
    static constexpr std::string_view ACTIVE_DAYS_AFTER_INSTALL = "active_days_after_install";
    static constexpr std::string_view TIME_SPENT_IN_GAME = "time_spent_in_game";
    static constexpr std::string_view SESSION_COUNT_UNINTERRUPTED = "session_uninterrupted";
    static constexpr std::string_view LAST_SEEN = "last_seen";
    static constexpr std::string_view ANALYTICS_MODULE_VERSION = "analytics_module_version";
};

} // namespace QuillonModules::Analytics
