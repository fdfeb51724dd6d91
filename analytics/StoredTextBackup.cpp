/*
 * Builds a key from the original key and the current clock time, stores the text there and logs
 * both names.
 */
#include "analytics/StoredTextBackup.h"

#include <chrono>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "analytics/AnalyticsClock.h"
#include "analytics/AnalyticsDebug.h"
#include "engine/Prefs.h"

namespace QuillonModules::Analytics {

std::string StoredTextBackup::Keep(const std::string& key, const std::string& text) {
    // Cut to whole seconds, so that %S prints two digits without a fraction.
    const auto now = std::chrono::floor<std::chrono::seconds>(AnalyticsClock::UtcNow());
    std::string backupKey = fmt::format("{}.corrupt-{:%Y%m%d-%H%M%S}", key, now);
    Engine::Prefs::SetString(backupKey, text);
    ANALYTICS_DEBUG_WARNING("The unusable text stored under '" + key + "' was kept under '" + backupKey + "'");
    return backupKey;
}

} // namespace QuillonModules::Analytics
