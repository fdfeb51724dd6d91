#pragma once
// ---------------------------------------------------------------------------
// MaterialLibrary: the materials of one world, by name, so game data can say
// "skin_red" or "tile_sand" instead of building colours in code.
//
// A fresh world's library holds the built-in set: eight kart skins
// (skin_red, skin_blue, skin_yellow, skin_green, skin_purple, skin_orange,
// skin_pink, skin_teal; each with its own pattern or pattern colour so no
// two depend on hue alone), pastel tiles (tile_sand, tile_mint, tile_peach,
// tile_lilac, tile_sky), water, blob_shadow, bunzo, wheel and bumper.
// Changing a material changes it for every renderer that shares it.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/WorldSystem.h"
#include "engine/render/Material.h"

namespace Engine {

class MaterialLibrary final : public WorldSystem {
public:
    MaterialLibrary();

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
    // The built-in skin names, in the order the game hands them out.
    static const std::vector<std::string>& SkinNames();

private:
    void AddBuiltIns();
    std::unordered_map<std::string, std::shared_ptr<Material>> _materials;
};

} // namespace Engine
