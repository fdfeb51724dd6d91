#pragma once
// ---------------------------------------------------------------------------
// MaterialLibrary: the materials of one world, by name, so data can name a
// surface's look instead of building colours in code.
//
// The engine defines no materials of its own. A program registers its
// starting set once (SetStartingSet) and every fresh world's library starts
// with it; parts of the program may add their own later (FindOrAdd). Blob
// shadows are drawn with the material named "blob_shadow" when there is one.
// Changing a material changes it for every renderer that shares it.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/WorldSystem.h"
#include "engine/render/Material.h"

namespace Engine {

class MaterialLibrary final : public WorldSystem {
public:
    // Fills a fresh library with the program's own materials.
    using StartingSet = void (*)(MaterialLibrary&);

    // Starts with the registered starting set, if any.
    MaterialLibrary();

    // Every library made from now on starts with what `fill` adds; null starts them empty.
    static void SetStartingSet(StartingSet fill);

    // The current world's library.
    static MaterialLibrary& Current();

    // The material of that name; throws std::invalid_argument naming it when there is none.
    std::shared_ptr<Material> Get(std::string_view name) const;
    // Null when there is none.
    std::shared_ptr<Material> Find(std::string_view name) const;
    // Adds or replaces the material under its own name.
    void Add(std::shared_ptr<Material> material);
    // The material of that name; when there is none, `make()` makes it and it is added first.
    // For materials a part of the game defines itself and shares with everything drawn after.
    template <class Make>
    std::shared_ptr<Material> FindOrAdd(std::string_view name, Make&& make) {
        if (auto found = Find(name)) return found;
        std::shared_ptr<Material> made = make();
        Add(made);
        return made;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
};

} // namespace Engine
