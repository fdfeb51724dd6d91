/*
 * Fills a user-data record from the store or sets up a new one. LoadStored answers true only for a
 * record that was read and is valid; Initialize creates and saves a fresh one.
 */
#include "analytics/UserDataLoader.h"

#include <exception>

#include <fmt/format.h>

#include "analytics/AnalyticsDebug.h"
#include "analytics/StoredTextBackup.h"
#include "engine/Prefs.h"

namespace QuillonModules::Analytics {

// An empty text means nothing is stored and needs no backup. After a failed read or check, the
// record may already hold stored values.
bool UserDataLoader::LoadStored(AUserData& record, const std::string& key) {
    const std::string text = Engine::Prefs::GetString(key);
    if (text.empty()) return false;
    try {
        record.ReadJson(nlohmann::json::parse(text));
    } catch (const std::exception&) {
        ANALYTICS_DEBUG_ERROR("Old user, but serialization failed!");
        StoredTextBackup::Keep(key, text);
        return false;
    }
    record.playerPrefsKey = key;
    if (record.IsValid()) return true;
    ANALYTICS_DEBUG_ERROR("Old user, but data is not valid!\nuserData: " + record.ToString());
    StoredTextBackup::Keep(key, text);
    return false;
}

void UserDataLoader::Initialize(AUserData& record, const std::string& key) {
    record.InitializeUserData();
    // Set before Save, so that the record already carries its key when it is stored.
    record.playerPrefsKey = key;
    record.Save();
    ANALYTICS_DEBUG_LOG(fmt::format("Creating new user ({})\n{}", key, record.ToString()));
}

} // namespace QuillonModules::Analytics
