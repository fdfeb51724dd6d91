#pragma once
// ---------------------------------------------------------------------------
// AutoplayPilot: the autoplayer's driving — which way to hold the finger and
// when to fire the held power-up, decided the way a good player looks at
// the arena.
//
// Each decision, in order of what matters most:
//   1. Keep to the floor: look ahead along the heading the kart will settle
//      on (about a second of travel at the speed the kart has, and most of
//      that along the way it slides), under its middle and both its flanks:
//      a kart whose middle leaves the tile hangs on the rim without grip and
//      drops. Water, the end of a tile, or a tile that has started to crumble
//      there means turn — toward whichever side has floor soonest, the
//      arena's centre side when both do, and once turning, the same side
//      until the way is clear (changing sides halfway runs it off the edge).
//   2. Dodge: never meet a kart bumper to bumper (both karts fly) and never
//      stay in front of one that comes on: turn across its line, to the side
//      with floor. A held power-up that makes the kart unpushable goes off.
//   3. Hunt: strike a kart worth striking — close by, with water not far
//      beyond it along the line of the shove, since a shove in the open
//      only slides it a tile — on its side or from behind, coming in from
//      the centre side so the shove sends it outward; a kart that faces us
//      is circled, not met. Without a prey worth the risk the kart keeps
//      near the arena's centre, where the tiles go last, and lets the
//      crumble and the others do the work. It never turns onto a heading
//      that leaves the floor, and it steers round walls and rocks in the
//      way to where it is going.
// Power-ups are fired when they pay: a boost or a giant with a kart close
// ahead, a projectile lined up, a jump to clear a gap the kart cannot turn
// away from, a trampoline with a kart near; anything held too long goes.
//
// The kart keeps turning for a moment after the finger lifts (its steering
// angle eases back to straight), so the pilot steers by the heading the kart
// will settle on if it let go now, not by the heading it has.
//
// A person reacts after a moment and aims roughly: decisions are taken every
// ~0.1 s (jittered) and the aim carries a small error, both drawn from the
// pilot's own seeded generator. Nothing here allocates, except the line a
// decision writes to the log at debug level.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "core/Structs.h"
#include "engine/Random.h"

namespace Scrumble::Game {
class LevelStage;
namespace Bunzo {
class BunzoController;
}
} // namespace Scrumble::Game

namespace Scrumble {

class AutoplayPilot {
public:
    // How well it plays; the defaults are tuned for a fair fight with the computer karts.
    struct Skill {
        float lookAheadSeconds = 1.0f;  // how far ahead the floor is checked, in travel time at the kart's speed
        float reactionSeconds = 0.1f;    // time between decisions (jittered by a third either way)
        float aimErrorDegrees = 8.f;    // largest aim error, drawn per decision
        float deadBandDegrees = 6.f;    // within this of the aim the kart goes straight
        float holdPowerUpSeconds = 10.f; // a held power-up is fired by then at the latest
        float dangerDistance = 9.f;     // a kart coming on nearer than this is dodged
        float huntDistance = 8.f;       // karts farther than this are not chased
        float finishingReach = 10.f;    // ...nor one with floor this far beyond it
    };

    struct Command {
        std::int32_t direction = 0; // -1 left, 0 straight, +1 right
        bool usePowerUp = false;
    };

    using Kart = Game::Bunzo::BunzoController;

    explicit AutoplayPilot(std::uint64_t seed);
    AutoplayPilot(std::uint64_t seed, Skill skill);

    // Forgets the previous match.
    void Reset();
    // One frame of driving `kart` among `others` (karts out of the match are skipped). With a
    // target the kart heads there; without one it hunts the nearest other kart.
    Command Drive(const Kart& kart, std::span<const Kart* const> others, const Game::LevelStage* stage,
                  std::optional<glm::vec3> target, float deltaTime);

    // Floor that holds for the next moment at this point: a tile (or hill) that is not crumbling.
    static bool SafeFloorAt(const glm::vec3& point);

private:
    static constexpr float kFootHalfWidth = 1.4f; // the path's flanks checked for floor, off the kart's middle

    struct View {
        glm::vec3 position{0.f};
        glm::vec3 forward{0.f, 0.f, 1.f};
        glm::vec3 moving{0.f, 0.f, 1.f}; // direction of travel (forward while slow)
        glm::vec3 settling{0.f, 0.f, 1.f}; // heading the kart ends on if the finger lifts now
        float speed = 0.f;
        glm::vec3 centre{0.f};
        float lookAhead = 4.f;
    };

    Command Decide(const Kart& kart, std::span<const Kart* const> others, const Game::LevelStage* stage,
                   std::optional<glm::vec3> target);
    static View Look(const Kart& kart, const Game::LevelStage* stage, float lookAheadSeconds);
    void LogDecision(const Kart& kart) const;
    // Floor that holds all along `length`, under the kart's middle and `halfWidth` either side of it.
    static bool PathSafe(const glm::vec3& from, const glm::vec3& direction, float length, float halfWidth = kFootHalfWidth);
    // A wall, fence or rock (or what else `mask` holds) within `length` along `direction`.
    static bool Blocked(const glm::vec3& from, const glm::vec3& direction, float length, std::uint32_t mask);
    // `heading`, or the nearest heading that clears the obstacle in its way.
    glm::vec3 AroundObstacles(const View& view, const glm::vec3& heading, std::uint32_t mask);
    // Floor all along `length` and no obstacle in the way.
    static bool WayOut(const glm::vec3& from, const glm::vec3& direction, float length, float halfWidth);
    // Turn that finds floor along the look-ahead: +1, -1, or none when there is none on either side.
    std::optional<std::int32_t> EscapeTurn(const View& view);
    static const Kart* Nearest(const View& view, std::span<const Kart* const> others);
    // The kart best worth striking, or null when none is near enough.
    const Kart* Prey(const View& view, std::span<const Kart* const> others) const;
    glm::vec3 HuntPoint(const View& view, const Kart& prey) const;
    // Heading that takes the kart out of the way of a kart coming on, if one is.
    std::optional<glm::vec3> Dodge(const View& view, std::span<const Kart* const> others) const;
    bool WantsPowerUp(const Kart& kart, const View& view, const Kart* nearest, bool cornered, bool threatened) const;
    std::int32_t TurnToward(const View& view, const glm::vec3& point);
    std::int32_t TurnOnto(const View& view, const glm::vec3& heading) const;

    Skill _skill;
    Engine::Random _random;
    Command _last;
    float _untilDecision = 0.f;
    float _aimError = 0.f;
    float _heldFor = 0.f;
    float _detourSide = 0.f; // +1 or -1 while going round an obstacle, else 0
    std::int32_t _escapeSide = 0; // the side turned to while getting away from the edge, else 0
    const char* _mode = ""; // what the last decision was about, for the debug log
};

} // namespace Scrumble
