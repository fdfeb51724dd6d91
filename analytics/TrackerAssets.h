#pragma once
// ---------------------------------------------------------------------------
// TrackerAssets: the shared tracker assets of the process, by name.
//
// A tracker is an asset: the settings list it, and game code holds the same
// object (the game's AnalyticsManager refers to its tracker). Get creates a
// tracker the first time its name is asked for, from a registered type, and
// hands out that same object ever after. The module's own tracker types are
// known from the start; the game registers its types before the module
// starts. Trackers live until UnloadAll (which only tests call): the module
// merely refers to them.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace QuillonModules::Analytics {

class AScriptableTracker;

class TrackerAssets {
public:
    using Factory = std::function<std::shared_ptr<AScriptableTracker>(const std::string& name)>;

    static void RegisterType(const std::string& typeName, Factory factory);
    template <class T>
    static void RegisterType(const std::string& typeName) {
        RegisterType(typeName, [](const std::string& name) { return std::make_shared<T>(name); });
    }
    static bool IsTypeRegistered(std::string_view typeName);

    // The tracker of that name, created from the type on first use.
    // Throws std::invalid_argument for an unknown type, or for a name already used with another type.
    static std::shared_ptr<AScriptableTracker> Get(const std::string& name, const std::string& typeName);
    // The tracker of that name if it was created, else null.
    static std::shared_ptr<AScriptableTracker> Find(std::string_view name);
    // Forgets every tracker (not the types).
    static void UnloadAll();
};

} // namespace QuillonModules::Analytics
