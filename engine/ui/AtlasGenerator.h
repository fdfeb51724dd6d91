#pragma once
// ---------------------------------------------------------------------------
// AtlasGenerator: draws the game's icons with our own vector code and packs
// them into one sprite atlas, once, at start-up.
//
// Every icon comes from VectorShapes painted in the house style of
// ShapePainter (flat colour, dark outline, soft top highlight), so the set is
// consistent and scales to any icon size. Icons are 128 x 128 pixels unless
// noted; white icons are meant to be tinted by the image's colour.
//
// Sprite names:
//   Power-ups      PowerUp_None (an empty slot), PowerUp_SpeedBoost (lightning
//                  bolt), PowerUp_Giant (mushroom), PowerUp_Jump (spring),
//                  PowerUp_Projectile (ball with motion lines),
//                  PowerUp_Trampoline, PowerUp_Random (question box)
//   Kart badges    Kart_Red, Kart_Blue, Kart_Green, Kart_Yellow, Kart_Purple,
//                  Kart_Orange, Kart_Pink, Kart_Teal — a round badge with a
//                  kart; each skin also has its own pattern (stripes, dots,
//                  chevrons, checks, stars, flames, hearts, waves) so players
//                  who cannot tell the colours apart still can tell the karts
//   Stars          Star_Filled (also StarMain), Star_Empty
//   Logo           Logo (512 x 224: "SCRUMBLE" on a badge)
//   Symbols        Lock, Cross, Check, Hand (pointing up, for the tutorial),
//                  Coin, Bell; white: Pause, Play, Settings (gear), Home,
//                  Retry, Sound_On, Sound_Off, Music_On, Music_Off, Arrow_Up,
//                  Arrow_Down, Arrow_Left, Arrow_Right
//   Frames         Button_Rounded (96 x 96, nine-slice border 40), Button_Circle,
//                  Panel (128 x 128, nine-slice border 48), all white to tint
//   Utility        White (solid white, for plain rectangles), SoftCircle
//                  (white disc fading out, for shadows and particles)
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class ShapePainter;
class SpriteAtlas;

class AtlasGenerator {
public:
    static constexpr int kIconSize = 128;

    // Draws and packs every sprite (a noticeable moment: use GameAtlas, which does it once).
    static std::unique_ptr<SpriteAtlas> Generate();
    // The atlas of the running process, generated on first use and then shared.
    static std::shared_ptr<const SpriteAtlas> GameAtlas();

private:
    struct Entry {
        std::string name;
        int width = kIconSize;
        int height = kIconSize;
        float designWidth = 100.f;
        glm::vec4 border{0.f};
        std::function<void(ShapePainter&)> paint;
        std::vector<std::string> aliases;
    };
    static void AddPowerUps(std::vector<Entry>& entries);
    static void AddKarts(std::vector<Entry>& entries);
    static void AddSymbols(std::vector<Entry>& entries);
    static void AddControls(std::vector<Entry>& entries);
    static void AddFrames(std::vector<Entry>& entries);
    static void AddLogo(std::vector<Entry>& entries);
};

} // namespace Engine
