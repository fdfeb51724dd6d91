#include "look/GameMaterials.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace Scrumble::Game::Look {

namespace {
using Engine::Material;
using Engine::Pattern;
using Engine::ShaderKind;

glm::vec4 Rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

std::shared_ptr<Material> Make(std::string name, ShaderKind kind, glm::vec4 base, float rimStrength = 0.35f) {
    auto m = std::make_shared<Material>(std::move(name), kind, base);
    m->rimStrength = rimStrength;
    return m;
}

std::shared_ptr<Material> Skin(std::string name, glm::vec4 base, Pattern pattern, glm::vec4 secondary, float scale) {
    auto m = Make(std::move(name), ShaderKind::Lit, base, 0.45f);
    m->pattern = pattern;
    m->secondaryColor = secondary;
    m->patternScale = scale;
    return m;
}

void AddSkins(Engine::MaterialLibrary& library) {
    // Skins differ in pattern and in light/dark contrast as well as in hue, so they hold up
    // for every kind of colour blindness; the pattern colours are near white or near black.
    const glm::vec4 white = Rgb(255, 250, 240);
    const glm::vec4 dark = Rgb(45, 40, 60);
    library.Add(Skin("skin_red", Rgb(235, 64, 70), Pattern::Stripes, white, 0.22f));
    library.Add(Skin("skin_blue", Rgb(52, 120, 230), Pattern::Dots, white, 0.26f));
    library.Add(Skin("skin_yellow", Rgb(255, 205, 40), Pattern::Checker, dark, 0.25f));
    library.Add(Skin("skin_green", Rgb(70, 190, 90), Pattern::Trim, white, 0.3f));
    library.Add(Skin("skin_purple", Rgb(150, 85, 210), Pattern::Stripes, Rgb(255, 220, 90), 0.12f));
    library.Add(Skin("skin_orange", Rgb(255, 140, 40), Pattern::Dots, dark, 0.2f));
    library.Add(Skin("skin_pink", Rgb(255, 120, 185), Pattern::Trim, dark, 0.3f));
    library.Add(Skin("skin_teal", Rgb(30, 175, 170), Pattern::None, white, 0.3f));
}

void AddTiles(Engine::MaterialLibrary& library) {
    // Pastel tops; the mesh darkens the bevel and sides through its vertex colours.
    library.Add(Make("tile_sand", ShaderKind::Lit, Rgb(255, 228, 160), 0.2f));
    library.Add(Make("tile_mint", ShaderKind::Lit, Rgb(165, 238, 195), 0.2f));
    library.Add(Make("tile_peach", ShaderKind::Lit, Rgb(255, 190, 165), 0.2f));
    library.Add(Make("tile_lilac", ShaderKind::Lit, Rgb(210, 190, 250), 0.2f));
    library.Add(Make("tile_sky", ShaderKind::Lit, Rgb(170, 215, 255), 0.2f));
}
} // namespace

void GameMaterials::AddTo(Engine::MaterialLibrary& library) {
    AddSkins(library);
    AddTiles(library);
    auto water = Make("water", ShaderKind::Water, Rgb(95, 225, 215));
    water->secondaryColor = Rgb(40, 175, 195);
    library.Add(water);
    // A cool dark blue rather than black, so the tile's colour still shows through.
    library.Add(Make("blob_shadow", ShaderKind::Transparent, Rgb(25, 30, 70, 0.6f)));
    library.Add(Make("bunzo", ShaderKind::Lit, Rgb(255, 236, 200)));
    library.Add(Make("wheel", ShaderKind::Lit, glm::vec4(1.f)));
    library.Add(Make("bumper", ShaderKind::Lit, Rgb(250, 250, 245), 0.5f));
}

const std::vector<std::string>& GameMaterials::SkinNames() {
    static const std::vector<std::string> names{"skin_red",    "skin_blue",   "skin_yellow", "skin_green",
                                                "skin_purple", "skin_orange", "skin_pink",   "skin_teal"};
    return names;
}

} // namespace Scrumble::Game::Look
