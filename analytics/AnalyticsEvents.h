#pragma once
// ---------------------------------------------------------------------------
// AnalyticsEvents: the names of the events the module reports on its own.
// Dashboards count on these names: they never change.
// ---------------------------------------------------------------------------
#include <string_view>

namespace QuillonModules::Analytics {

class AnalyticsEvents {
public:
    // First session of a new user (Amplitude).
    static constexpr std::string_view LAUNCH_FIRST_TIME = "LAUNCH_FIRST_TIME";
    // Every session start (Amplitude).
    static constexpr std::string_view LAUNCH_SESSION_STARTED = "LAUNCH_SESSION_STARTED";
    // Every session end (Amplitude).
    static constexpr std::string_view LAUNCH_SESSION_COMPLETED = "LAUNCH_SESSION_COMPLETED";
    // Conversion data accepted (Amplitude, then AppsFlyer).
    static constexpr std::string_view INSTALL_PARAMETERS_RECEIVED = "INSTALL_PARAMETERS_RECEIVED";
};

} // namespace QuillonModules::Analytics
