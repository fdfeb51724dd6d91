/*
 * Looks up shared materials by name in the current world's library, which the registered function
 * fills on construction.
 */
#include "engine/render/MaterialLibrary.h"

#include <stdexcept>

#include "engine/World.h"

namespace Engine {

namespace {
MaterialLibrary::StartingSet startingSet = nullptr;
} // namespace

MaterialLibrary::MaterialLibrary() {
    if (startingSet) startingSet(*this);
}

// Libraries already built keep their contents.
void MaterialLibrary::SetStartingSet(StartingSet fill) { startingSet = fill; }

MaterialLibrary& MaterialLibrary::Current() { return World::Current().System<MaterialLibrary>(); }

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    auto it = _materials.find(std::string(name));
    return it == _materials.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) const {
    if (auto m = Find(name)) return m;
    throw std::invalid_argument("Unknown material '" + std::string(name) + "'");
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) return;
    // The key is the name at this moment; renaming the material later doesn't move it. Holders of
    // a replaced material keep the old one.
    _materials[material->name] = std::move(material);
}

} // namespace Engine
