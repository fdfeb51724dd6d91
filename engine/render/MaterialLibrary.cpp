/*
 * Fills the library's table of shared materials during construction and answers lookups by name
 * from it. Find reports a miss as null, and Get builds on it to throw instead; both hand out the
 * stored pointer, not a copy of the material. The table is keyed by the name a material had when
 * it was added, so renaming one later does not move its entry.
 */
#include "engine/render/MaterialLibrary.h"

#include <stdexcept>

#include "engine/World.h"

namespace Engine {

namespace {
// Channels are given as 0 to 255 and scaled to 0 to 1, but alpha is already a fraction: Rgb(51, 0,
// 255, 0.6f) gives (0.2, 0, 1, 0.6).
glm::vec4 Rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

std::shared_ptr<Material> Make(std::string name, ShaderKind kind, glm::vec4 base) {
    return std::make_shared<Material>(std::move(name), kind, base);
}

std::shared_ptr<Material> Skin(std::string name, glm::vec4 base, Pattern pattern, glm::vec4 secondary, float scale) {
    auto m = Make(std::move(name), ShaderKind::Lit, base);
    m->pattern = pattern;
    m->secondaryColor = secondary;
    m->patternScale = scale;
    m->rimStrength = 0.45f;
    return m;
}
} // namespace

MaterialLibrary::MaterialLibrary() { AddBuiltIns(); }

MaterialLibrary& MaterialLibrary::Current() { return World::Current().System<MaterialLibrary>(); }

const std::vector<std::string>& MaterialLibrary::SkinNames() {
    // Built once on the first call and kept for the life of the process, so the returned reference
    // stays valid. These strings have to match the names added in AddBuiltIns, or a Get on one of
    // them throws.
    static const std::vector<std::string> names{"skin_red",    "skin_blue",   "skin_yellow", "skin_green",
                                                "skin_purple", "skin_orange", "skin_pink",   "skin_teal"};
    return names;
}

void MaterialLibrary::AddBuiltIns() {
    // Skins differ in pattern and in light/dark contrast as well as in hue, so they hold up
    // for every kind of colour blindness; the pattern colours are near white or near black.
    const glm::vec4 white = Rgb(255, 250, 240);
    const glm::vec4 dark = Rgb(45, 40, 60);
    Add(Skin("skin_red", Rgb(235, 64, 70), Pattern::Stripes, white, 0.22f));
    Add(Skin("skin_blue", Rgb(52, 120, 230), Pattern::Dots, white, 0.26f));
    Add(Skin("skin_yellow", Rgb(255, 205, 40), Pattern::Checker, dark, 0.25f));
    Add(Skin("skin_green", Rgb(70, 190, 90), Pattern::Trim, white, 0.3f));
    Add(Skin("skin_purple", Rgb(150, 85, 210), Pattern::Stripes, Rgb(255, 220, 90), 0.12f));
    Add(Skin("skin_orange", Rgb(255, 140, 40), Pattern::Dots, dark, 0.2f));
    Add(Skin("skin_pink", Rgb(255, 120, 185), Pattern::Trim, dark, 0.3f));
    Add(Skin("skin_teal", Rgb(30, 175, 170), Pattern::None, white, 0.3f));

    // Tiles: pastel tops; the mesh darkens the bevel and sides through its vertex colours.
    Add(Make("tile_sand", ShaderKind::Lit, Rgb(255, 228, 160)));
    Add(Make("tile_mint", ShaderKind::Lit, Rgb(165, 238, 195)));
    Add(Make("tile_peach", ShaderKind::Lit, Rgb(255, 190, 165)));
    Add(Make("tile_lilac", ShaderKind::Lit, Rgb(210, 190, 250)));
    Add(Make("tile_sky", ShaderKind::Lit, Rgb(170, 215, 255)));
    // The names here must already have been added above: operator[] would insert a null pointer
    // for a missing one, and the next line would dereference it.
    for (const char* name : {"tile_sand", "tile_mint", "tile_peach", "tile_lilac", "tile_sky"}) {
        _materials[name]->rimStrength = 0.2f;
    }

    auto water = Make("water", ShaderKind::Water, Rgb(95, 225, 215));
    water->secondaryColor = Rgb(40, 175, 195);
    Add(water);
    // A cool dark blue rather than black, so the tile's colour still shows through.
    Add(Make("blob_shadow", ShaderKind::Transparent, Rgb(25, 30, 70, 0.6f)));
    Add(Make("bunzo", ShaderKind::Lit, Rgb(255, 236, 200)));
    Add(Make("wheel", ShaderKind::Lit, glm::vec4(1.f)));
    auto bumper = Make("bumper", ShaderKind::Lit, Rgb(250, 250, 245));
    bumper->rimStrength = 0.5f;
    Add(bumper);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    // The map's default hash takes only std::string keys, so the view is copied into one for the
    // lookup.
    auto it = _materials.find(std::string(name));
    return it == _materials.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) const {
    if (auto m = Find(name)) return m;
    throw std::invalid_argument("Unknown material '" + std::string(name) + "'");
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) return;
    // Reading the name beside std::move is fine, because the pointer is only moved from once the
    // assignment itself runs. Replacing an entry does not touch the old material: whoever still
    // holds its pointer keeps using it.
    _materials[material->name] = std::move(material);
}

} // namespace Engine
