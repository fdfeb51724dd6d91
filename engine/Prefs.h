#pragma once
// ---------------------------------------------------------------------------
// Prefs: the game's door to the one KeyValueStore of the run.
//
// The app opens the store in the data folder and installs it here; game code
// then calls Prefs::GetInt("…") without carrying the store around. Tests
// install a store in a temporary folder. Using Prefs with nothing installed is
// a programming error and throws std::logic_error rather than quietly
// dropping the player's data. Prefs does not own the store.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"

namespace Engine {

class Prefs {
public:
    // nullptr uninstalls (the app does so before destroying the store).
    static void Install(KeyValueStore* store);
    // Throws std::logic_error when no store is installed.
    static KeyValueStore& Store();
    static bool Installed();

    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, std::string value) { Store().SetString(key, std::move(value)); }
    static void SetStrings(std::vector<std::pair<std::string, std::string>> entries) { Store().SetStrings(std::move(entries)); }
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") { return Store().GetString(key, defaultValue); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
    static void SaveAsync() { Store().SaveAsync(); }
};

} // namespace Engine
