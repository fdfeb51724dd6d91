#pragma once
// ---------------------------------------------------------------------------
// GameMaterials: the game's palette as named materials, so game data can say
// "skin_red" or "tile_sand" instead of building colours in code.
//
// The set: eight kart skins (skin_red, skin_blue, skin_yellow, skin_green,
// skin_purple, skin_orange, skin_pink, skin_teal; each with its own pattern
// or pattern colour so no two depend on hue alone), pastel tiles
// (tile_sand, tile_mint, tile_peach, tile_lilac, tile_sky), water,
// blob_shadow (the engine draws blob shadows with it), bunzo, wheel and
// bumper. GameLook makes every fresh world's MaterialLibrary start with it.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

namespace Engine {
class MaterialLibrary;
}

namespace Scrumble::Game::Look {

class GameMaterials {
public:
    // Adds the game's materials to `library` (replacing any of the same names).
    static void AddTo(Engine::MaterialLibrary& library);
    // The skin names, in the order the game hands them out.
    static const std::vector<std::string>& SkinNames();
};

} // namespace Scrumble::Game::Look
