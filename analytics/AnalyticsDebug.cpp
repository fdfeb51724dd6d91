/*
 * Puts the module's prefix before each message and hands it to the engine log at debug, warning or
 * error level. Exceptions are logged as errors with their text alone, without the prefix.
 */
#include "analytics/AnalyticsDebug.h"

#include <string>

#include "engine/Log.h"

namespace QuillonModules::Analytics {

namespace {
std::string WithPrefix(std::string_view message) {
    std::string line;
    line.reserve(AnalyticsDebug::PREFIX.size() + message.size());
    line.append(AnalyticsDebug::PREFIX);
    line.append(message);
    return line;
}
} // namespace

// The module's running commentary is for its developers: the debug level, off unless raised.
void AnalyticsDebug::Log(std::string_view message) { Engine::Log::Debug(WithPrefix(message)); }

void AnalyticsDebug::LogWarning(std::string_view message) { Engine::Log::Warning(WithPrefix(message)); }

void AnalyticsDebug::LogError(std::string_view message) { Engine::Log::Error(WithPrefix(message)); }

void AnalyticsDebug::LogException(const std::exception& failure) {
    Engine::Log::Error(failure.what());
}

void AnalyticsDebug::LogException(const std::exception_ptr& failure) {
    // std::rethrow_exception requires a non-null pointer, so an empty one logs nothing.
    if (!failure) return;
    // The pointer gives no direct access to its exception, so it is rethrown here to be caught by
    // type; one not derived from std::exception has no what() to print.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Engine::Log::Error("unknown failure");
    }
}

} // namespace QuillonModules::Analytics
