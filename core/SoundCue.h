#pragma once
// ---------------------------------------------------------------------------
// SoundCue: a moment of the game that makes a sound, told on the hub
// (EventsManager::OnSoundCue) by whoever sees it happen. The actors and the
// interface raise cues and never know who listens; the soundscape listens and
// never reaches down into them. Moments the hub already carries (a kart's
// fall, push, box pick-up) are not repeated here.
// ---------------------------------------------------------------------------
#include <cstdint>

#include <glm/vec3.hpp>

namespace Scrumble::Game {

struct SoundCue {
    enum class Kind : std::int32_t {
        Splash,           // a kart hit the water
        Respawn,          // a kart was put back on the arena
        GiantShove,       // a giant kart shoved another (value: the giant's kart id)
        PowerUpStart,     // a kart started its power-up (value: the PowerUpType)
        ProjectileHit,    // a projectile struck a kart
        TrampolineBounce, // a trampoline threw a kart up
        BoxRespawn,       // a pick-up box came back
        TileShake,        // a tile started shaking before its drop
        TileDrop,         // a tile fell away
        MatchSetUp,       // a match was set up (value: the level index, 0 the tutorial)
        MatchOver,        // a match ended (value: 1 won, 0 lost)
        ReturnHome,       // the main menu came back
        CountDown,        // a count-down number showed (value: the number)
        Go,               // the count-down's "Go!"
        ButtonPress,      // an interface button was pressed
        PageOpen,         // a panel opened
        TutorialHint,     // the tutorial showed a hint
        LastTiles,        // few tiles are left (value: the count)
    };

    Kind kind = Kind::ButtonPress;
    std::int32_t value = 0;
    glm::vec3 position{0.f}; // where it happened, for world sounds
    bool inWorld = false;    // true when position means something

    static SoundCue At(Kind kind, const glm::vec3& where, std::int32_t value = 0) { return {kind, value, where, true}; }
    static SoundCue Ui(Kind kind, std::int32_t value = 0) { return {kind, value, glm::vec3(0.f), false}; }
};

} // namespace Scrumble::Game
