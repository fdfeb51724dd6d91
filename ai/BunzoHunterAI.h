#pragma once
// ---------------------------------------------------------------------------
// BunzoHunterAI: a brain that plays to win. It reads the arena as a player
// sees it (which tiles are still whole, which shake, where the holes, edges
// and rocks are), picks a victim (a kart near the water, preferring the
// player), comes at it from the inland side and rams it outward, and uses
// its power-up when it pays: a projectile at a kart lined up ahead, a giant
// or a speed boost when a kart is close ahead, a jump over a hole, a
// trampoline against a chaser.
//
// It sees only what a player could: the karts' places, headings, speeds and
// held power-ups, and the tiles' state. It never reads the arena's drop
// order, other karts' input or anyone's random draws.
//
// The difficulty of the match (DifficultyParams) sets how often it looks
// again (reactionDelay), how far off its aim may be (aimError), how far
// ahead it checks the floor (lookAhead), how much of its time it hunts
// (aggression) and how long it sits on a power-up (powerUpDelay). A brain
// that is not out to hunt also keeps its distance from the other karts, so
// an easy opponent seldom shoves by chance.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "ai/BunzoAI.h"
#include "core/DifficultyParams.h"

namespace Scrumble::Game::AI {

class BunzoHunterAI : public BunzoAI {
public:
    static constexpr const char* kClassName = "Scrumble.Game.AI.BunzoHunterAI";

    BunzoHunterAI();
    // A brain with the given knobs, whatever the match's difficulty (tests).
    explicit BunzoHunterAI(const DifficultyParams& knobs) : _knobs(knobs) {}

    std::optional<std::string> AIName() const override { return std::nullopt; }
    BunzoAIOutputData ProcessAI(const BunzoAIInputData& inputData) override;

    const DifficultyParams& Knobs() const { return _knobs; }
    // The victim's id of the last look, -1 while it only keeps to safe floor.
    std::int32_t VictimId() const { return _victimId; }
    // Where it steers for.
    glm::vec3 AimPoint() const { return _aim; }

protected:
    void InitializeAI(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateMapTarget(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateNearestBunzo(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateDirection(const BunzoAIInputData& inputData) override;

private:
    // One look at the arena: a new victim or safe tile, and a new aim error.
    void Think(const BunzoAIInputData& inputData);
    // The safest whole tile: whole neighbours all round, near the middle of what is left, and (the
    // less aggressive the brain, the more) clear of the other karts seen at the last look.
    std::int32_t SafestTile(const glm::vec3& position) const;
    bool WantsPowerUp(const BunzoAIInputData& inputData) const;
    // Whether a kart is inside the cone of halfAngle degrees around `direction` within range.
    static bool KartInCone(const BunzoAIInputData& inputData, const glm::vec3& direction, float halfAngle,
                           float range);
    glm::vec3 Heading(const BunzoAIInputData& inputData) const;

    // The middle of the whole tiles.
    static glm::vec3 ArenaMiddle();
    // The tile under a point, or -1 over water or a hole.
    static std::int32_t TileAt(const glm::vec3& point);
    // Whole floor (not shaking, not dropped) under the point.
    static bool SafeAt(const glm::vec3& point);
    // Whole floor at both the half and the full look-ahead along direction, with no rock on the way.
    bool SafeWay(const glm::vec3& position, const glm::vec3& direction, float length) const;
    static int WholeNeighbours(std::int32_t tile);

    DifficultyParams _knobs;
    std::uint32_t _updates = 0;
    float _clock = 0.f;
    float _nextThink = 0.f;
    float _aimErrorDegrees = 0.f;
    float _heldSince = -1.f; // when the held power-up came; -1 while none is held
    std::int32_t _victimId = -1;
    glm::vec3 _aim{0.f};
    float _nextGlance = 0.f;            // when it next checks the floor along its way
    std::optional<glm::vec3> _wayOut;   // the way off bad floor chosen at the last check, if any
    // The other karts' places at the last look (the first kMaxCrowd of them).
    static constexpr std::size_t kMaxCrowd = 8;
    std::array<glm::vec3, kMaxCrowd> _crowd{};
    std::size_t _crowdCount = 0;
};

} // namespace Scrumble::Game::AI
