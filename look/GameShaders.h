#pragma once
// ---------------------------------------------------------------------------
// GameShaders: the game's own shader looks, handed to the renderer through
// the engine's ShaderLibrary.
//   water     the sea around the arena: a flat sheet whose waves show in
//             its light, worked out per pixel from wave phases the vertex
//             stage hands over (exact on any grid, so the sheet needs only
//             a coarse one); shallow-to-deep colour and a wobbling foam
//             ring from the shoreline distance (one look-up in the shore
//             field); drifting glints; the sky's reflection toward the
//             horizon
//   breaking  a crumbling tile's cracks: a few jagged lines that open as
//             _Breaking grows
// ---------------------------------------------------------------------------

namespace Scrumble::Game::Look {

class GameShaders {
public:
    // Registers the game's shaders; before the first renderer is made.
    static void Install();
};

} // namespace Scrumble::Game::Look
