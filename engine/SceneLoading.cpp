/*
 * Keeps one program-wide map from scene name to builder, where registering a name again replaces
 * its earlier builder.
 */
#include "engine/SceneLoading.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, SceneLoading::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneLoading::Builder, std::less<>> registry;
    return registry;
}
} // namespace

void SceneLoading::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void SceneLoading::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end()) Registry().erase(it);
}

// The pointer leads into the map itself, so it holds only until that name is unregistered.
const SceneLoading::Builder* SceneLoading::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace Engine
