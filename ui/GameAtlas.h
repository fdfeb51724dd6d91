#pragma once
// ---------------------------------------------------------------------------
// GameAtlas: every sprite of the game's interface, drawn with our own vector
// code and packed into one atlas, once per process.
//
// The power-up icons come from PowerUpIcons, the kart badges from
// KartBadges; the interface's own drawings are here (icons 128 x 128 unless
// noted, see IconStyle):
//   Stars          Star_Filled (also StarMain), Star_Empty
//   Symbols        Lock, Cross, Check, Hand (pointing up, for the tutorial),
//                  Coin, Bell; white: Pause, Play, Settings (gear), Home,
//                  Retry, Sound_On, Sound_Off, Music_On, Music_Off, Arrow_Up,
//                  Arrow_Down, Arrow_Left, Arrow_Right
//   Frames         Button_Rounded (96 x 96, nine-slice border 40), Button_Circle,
//                  Panel (128 x 128, nine-slice border 48), all white to tint
//   Utility        White (solid white, for plain rectangles), SoftCircle
//                  (white disc fading out, for shadows and particles)
//   Logo           Logo (512 x 224: "SCRUMBLE" on a badge)
// Install makes it the sprite source of every world's interface.
// ---------------------------------------------------------------------------
#include <memory>
#include <vector>

#include "engine/ui/AtlasPacker.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class GameAtlas {
public:
    // Draws and packs every sprite (a noticeable moment: use Shared, which does it once).
    static std::unique_ptr<Engine::SpriteAtlas> Generate();
    // The atlas of the running process, generated on first use and then shared.
    static std::shared_ptr<const Engine::SpriteAtlas> Shared();
    // Hands Shared to the engine's interface as the sprites of every world; once, at start-up.
    static void Install();

private:
    static void AddSymbols(std::vector<Engine::AtlasPacker::Drawing>& drawings);
    static void AddControls(std::vector<Engine::AtlasPacker::Drawing>& drawings);
    static void AddFrames(std::vector<Engine::AtlasPacker::Drawing>& drawings);
    static void AddLogo(std::vector<Engine::AtlasPacker::Drawing>& drawings);
};

} // namespace Scrumble::Game::UI
