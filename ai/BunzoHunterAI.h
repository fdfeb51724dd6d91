#pragma once
// ---------------------------------------------------------------------------
// BunzoHunterAI: a brain that plays to win.
//
// It works on two clocks, as a driver does. Every reactionDelay (jittered)
// it takes a look at the match and settles what it is after:
//   - Evade: a kart is coming at it with water not far behind it along that
//     line; it turns across the line, to the side with more floor, and a
//     power-up in hand goes off (a kart running one cannot be shoved).
//   - Box: with nothing in hand, a box that is near or on the way.
//   - Hunt: for a share of its time (aggression), never in its first
//     seconds of the match, it picks a victim — close to the water, near to
//     hand, and not one another kart is already on or closing on, so that the
//     hunters spread — comes round to its inland side and rams it toward the
//     water.
//   - Roam: otherwise the safest tile: whole neighbours all round, near the
//     middle of what is left, clear of the other karts (the more so the less
//     aggressive it is), and never one where an opponent stands between it
//     and the middle, with the water at its back.
//   - Give way: a brain that is not hunting moves off from a kart that comes
//     too near (the less aggressive, the wider the berth), so that a timid
//     opponent seldom shoves by chance.
// In between, every few hundredths of a second, it steers for its aim with
// a DrivePlanner that keeps it on whole floor: it never drives onto a tile
// that has started to shake, and leaves one it stands on.
//
// It sees only what a player could: the karts' places, headings, speeds and
// held power-ups as of its last look (moved on by their speeds since), the
// tiles' state and the boxes on show. It never reads the arena's drop order,
// another kart's input or anyone's random draws.
//
// The difficulty knobs (DifficultyParams): reactionDelay, the time between
// two looks (a slow brain sees a ram coming late); aimError, the largest
// error of its aim at a look; lookAhead, units of floor it wants ahead on
// top of its planning horizon; aggression, the share of its time spent
// hunting and the berth it gives the others while it does not; powerUpDelay, how long it
// holds a power-up before it may use one; openingCalm, how long into the
// match before its first hunt.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "ai/ArenaView.h"
#include "ai/BunzoAI.h"
#include "ai/DrivePlanner.h"
#include "core/DifficultyParams.h"

namespace Scrumble::Game::AI {

class BunzoHunterAI : public BunzoAI {
public:
    static constexpr const char* kClassName = "Scrumble.Game.AI.BunzoHunterAI";

    enum class Intent { Roam, Box, Hunt, Evade, GiveWay };

    BunzoHunterAI();
    // A brain with the given knobs, whatever the match's difficulty (tests).
    explicit BunzoHunterAI(const DifficultyParams& knobs);

    BunzoAIOutputData ProcessAI(const BunzoAIInputData& inputData) override;

    const DifficultyParams& Knobs() const { return _knobs; }
    Intent CurrentIntent() const { return _intent; }
    // The victim's id while it hunts, else -1.
    std::int32_t VictimId() const { return _victimId; }
    // Where it steers for.
    glm::vec3 AimPoint() const { return _aim; }

protected:
    void InitializeAI(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateMapTarget(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateNearestBunzo(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateDirection(const BunzoAIInputData& inputData) override;

private:
    // Another kart as seen at the last look.
    struct Seen {
        std::int32_t id = -1;
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        glm::vec3 heading{0.f, 0.f, 1.f};
    };

    // One look at the match: what it is after, and where to steer.
    void Think(const BunzoAIInputData& inputData);
    void See(const BunzoAIInputData& inputData);
    // Where a seen kart is by now, moved on by its speed since the look.
    glm::vec3 Now(const Seen& kart) const;
    const Seen* Find(std::int32_t id) const;
    // A kart coming at it with the water close behind along that line.
    const Seen* Threat(const glm::vec3& position) const;
    glm::vec3 EvadeAim(const glm::vec3& position, const Seen& threat) const;
    // Where to go to keep clear of a kart too close, for a brain that does not want a fight.
    std::optional<glm::vec3> GiveWay(const glm::vec3& position, const glm::vec3& heading) const;
    std::optional<glm::vec3> BoxWorthIt(const glm::vec3& position, const glm::vec3& heading) const;
    bool KeepsHunting(const glm::vec3& position);
    // A rest between two hunts: on average kHuntSeconds x (1 - aggression) / aggression.
    float RestSeconds() const;
    std::int32_t PickVictim(const glm::vec3& position) const;
    glm::vec3 HuntAim(const glm::vec3& position, const Seen& victim);
    // The best tile to be on, sticking to the last one unless another is clearly better.
    std::int32_t SafestTile(const glm::vec3& position);
    float TileCost(std::int32_t tile, const glm::vec3& position) const;

    std::int32_t Steer(const BunzoAIInputData& inputData);
    bool WantsPowerUp(const BunzoAIInputData& inputData) const;
    // A seen kart inside the cone of halfAngle degrees round `direction`, within range.
    bool KartInCone(const glm::vec3& position, const glm::vec3& direction, float halfAngle, float range) const;
    void LogLook(const BunzoAIInputData& inputData) const;
    void NoteFloor(const BunzoAIInputData& inputData);

    DifficultyParams _knobs;
    ArenaView _arena;
    DrivePlanner _planner;
    float _cruise = 10.f;      // the kart's top speed on flat floor
    float _boostSpeed = 15.f;  // its speed while a speed boost runs
    float _jumpSeconds = 2.5f;

    float _clock = 0.f;
    float _nextThink = 0.f;
    float _lookTime = 0.f;
    float _nextPlan = 0.f;
    std::int32_t _direction = 0;
    float _steer = 0.f;        // the kart's steering angle, followed from the inputs given
    float _aimErrorDegrees = 0.f;
    float _heldSince = -1.f;   // when the held power-up came; -1 while none is held
    float _runningSince = -1.f; // when the running power-up started; -1 while none runs
    bool _useNow = false;      // the last look decided to use the held power-up
    bool _onFloor = true;
    // What the debug log tells of a fall: when the planner last found a path on whole floor, and
    // when the kart's speed last jumped (a shove or a knock).
    float _lastSafePlan = 0.f;
    float _lastBump = -100.f;
    glm::vec3 _lastVelocity{0.f};

    Intent _intent = Intent::Roam;
    std::int32_t _victimId = -1;
    float _huntUntil = 0.f;    // the running hunt ends by then
    float _restUntil = 0.f;    // no new hunt before then
    bool _ramming = false;     // lined up on the inland side, going for the shove
    std::int32_t _tile = -1;   // the tile it roams to
    glm::vec3 _aim{0.f};
    glm::vec3 _middle{0.f};

    static constexpr std::size_t kMaxSeen = 8;
    std::array<Seen, kMaxSeen> _seen{};
    std::array<DrivePlanner::Other, kMaxSeen> _others{}; // the planner's view of them
    std::size_t _seenCount = 0;
};

} // namespace Scrumble::Game::AI
