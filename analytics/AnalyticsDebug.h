#pragma once
// ---------------------------------------------------------------------------
// AnalyticsDebug: the one log every analytics class writes through.
//
// Lines carry the prefix "<color=#00B6FF>[Analytics Module] </color>" so the
// engine's log view shows them in the module's blue. Each level can be
// compiled out with its build switch (ANALYTICS_LOG, ANALYTICS_WARNING,
// ANALYTICS_ERROR, ANALYTICS_EXCEPTION; 1 = on, 0 = off, a missing definition
// counts as on). Code logs through the ANALYTICS_DEBUG_* macros below: with a
// switch off, the call and the building of its message never run, so a
// release without information lines pays nothing for them.
// Exceptions are logged as they are, without the prefix.
// ---------------------------------------------------------------------------
#include <exception>
#include <string>
#include <string_view>

#ifndef ANALYTICS_LOG
#define ANALYTICS_LOG 1
#endif
#ifndef ANALYTICS_WARNING
#define ANALYTICS_WARNING 1
#endif
#ifndef ANALYTICS_ERROR
#define ANALYTICS_ERROR 1
#endif
#ifndef ANALYTICS_EXCEPTION
#define ANALYTICS_EXCEPTION 1
#endif

namespace QuillonModules::Analytics {

class AnalyticsDebug {
public:
    static constexpr std::string_view PREFIX = "<color=#00B6FF>[Analytics Module] </color>";

    // Engine log at debug, warning and error level: prefix + message.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Engine error log of the failure's own text, no prefix.
    static void LogException(const std::exception_ptr& failure);
    static void LogException(const std::exception& failure);
};

} // namespace QuillonModules::Analytics

// `if constexpr` keeps the message compiled (so it cannot rot) but never evaluated when off.
#define ANALYTICS_DEBUG_WHEN(enabled, call, argument)                                    \
    do {                                                                                 \
        if constexpr ((enabled) != 0) ::QuillonModules::Analytics::AnalyticsDebug::call(argument); \
    } while (false)
#define ANALYTICS_DEBUG_LOG(message) ANALYTICS_DEBUG_WHEN(ANALYTICS_LOG, Log, message)
#define ANALYTICS_DEBUG_WARNING(message) ANALYTICS_DEBUG_WHEN(ANALYTICS_WARNING, LogWarning, message)
#define ANALYTICS_DEBUG_ERROR(message) ANALYTICS_DEBUG_WHEN(ANALYTICS_ERROR, LogError, message)
#define ANALYTICS_DEBUG_EXCEPTION(failure) ANALYTICS_DEBUG_WHEN(ANALYTICS_EXCEPTION, LogException, failure)
