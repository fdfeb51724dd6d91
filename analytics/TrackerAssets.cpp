/*
 * Keeps two process-wide maps: factories by type name, and created trackers by tracker name. Get
 * looks for an existing tracker first and calls the factory only when there is none, then stores
 * the result for later calls. Nothing here locks the maps, so callers must not change them from
 * several threads at once.
 */
#include "analytics/TrackerAssets.h"

#include <map>
#include <stdexcept>

#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/NoUserDataScriptableTracker.h"

namespace QuillonModules::Analytics {

namespace {
// The type name is kept so that Get can refuse a later request for the same name with another
// type.
struct Loaded {
    std::string typeName;
    std::shared_ptr<AScriptableTracker> tracker;
};

// A static inside the function is built on first call, so registration works even during static
// initialization. std::less<> lets a string_view be looked up without building a string.
std::map<std::string, TrackerAssets::Factory, std::less<>>& Types() {
    static std::map<std::string, TrackerAssets::Factory, std::less<>> types = [] {
        std::map<std::string, TrackerAssets::Factory, std::less<>> builtIn;
        builtIn["AnalyticsModuleTracker"] = [](const std::string& n) { return std::make_shared<AnalyticsModuleTracker>(n); };
        builtIn["NoUserDataScriptableTracker"] = [](const std::string& n) {
            return std::make_shared<NoUserDataScriptableTracker>(n);
        };
        return builtIn;
    }();
    return types;
}

std::map<std::string, Loaded, std::less<>>& LoadedTrackers() {
    static std::map<std::string, Loaded, std::less<>> loaded;
    return loaded;
}
} // namespace

// Registering a name again replaces its factory, built-in ones included; trackers already created
// stay as they are.
void TrackerAssets::RegisterType(const std::string& typeName, Factory factory) { Types()[typeName] = std::move(factory); }

bool TrackerAssets::IsTypeRegistered(std::string_view typeName) { return Types().find(typeName) != Types().end(); }

std::shared_ptr<AScriptableTracker> TrackerAssets::Get(const std::string& name, const std::string& typeName) {
    auto& loaded = LoadedTrackers();
    if (const auto it = loaded.find(name); it != loaded.end()) {
        if (it->second.typeName != typeName)
            throw std::invalid_argument("tracker '" + name + "' is a " + it->second.typeName + ", not a " + typeName);
        return it->second.tracker;
    }
    const auto type = Types().find(typeName);
    if (type == Types().end()) throw std::invalid_argument("unknown tracker type '" + typeName + "'");
    // The factory runs before the name is stored, so if it throws, a later Get can try again.
    std::shared_ptr<AScriptableTracker> tracker = type->second(name);
    loaded.emplace(name, Loaded{typeName, tracker});
    return tracker;
}

std::shared_ptr<AScriptableTracker> TrackerAssets::Find(std::string_view name) {
    const auto it = LoadedTrackers().find(name);
    return it == LoadedTrackers().end() ? nullptr : it->second.tracker;
}

// Releases only the map's share. A tracker held elsewhere lives on, and the next Get for its name
// creates a separate object.
void TrackerAssets::UnloadAll() { LoadedTrackers().clear(); }

} // namespace QuillonModules::Analytics
