/*
 * Keeps one program-wide map from path to template builder; registering a path again replaces the
 * builder, and unregistering an unknown path does nothing.
 */
#include "engine/Templates.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}
} // namespace

void Templates::Register(std::string path, Builder builder) { Registry()[std::move(path)] = std::move(builder); }

void Templates::Unregister(std::string_view path) {
    auto it = Registry().find(path);
    if (it != Registry().end()) Registry().erase(it);
}

bool Templates::IsRegistered(std::string_view path) { return Registry().find(path) != Registry().end(); }

// Null for an unknown path; otherwise a pointer into the map, good until that path is
// unregistered.
const Templates::Builder* Templates::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

} // namespace Engine
