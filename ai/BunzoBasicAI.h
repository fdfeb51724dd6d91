#pragma once
// ---------------------------------------------------------------------------
// BunzoBasicAI: a brain that roams the arena. It heads for a random enabled
// tile until it is within about 2.74 units of it (or the tile crumbles), then
// draws another. While the way to the target is clear of obstacles (layer
// 10) it steers straight at it, with a dead band around the line to it (a
// target exactly behind is in that band too); otherwise it keeps to the floor: straight on
// while there is floor 15 units ahead, else toward the first side (right
// before left, in 5 degree steps) where there is, and it turns right when an
// obstacle blocks the way. Floor means every walkable tile, floor (layer 9)
// and hill floor (layer 13): a target on a hill is a tile to drive to like
// any other. It never chases karts.
//
// A decision costs at most two overlap tests, two obstacle casts, and then
// either up to 71 floor probes or 70 obstacle probes.
// ---------------------------------------------------------------------------
#include <vector>

#include <glm/glm.hpp>

#include "core/CollisionLayers.h"
#include "ai/BunzoAI.h"

namespace Scrumble::Game::AI {

class BunzoBasicAI : public BunzoAI {
public:
    static constexpr const char* kClassName = "Scrumble.Game.AI.BunzoBasicAI";

protected:
    void InitializeAI(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateMapTarget(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateNearestBunzo(const BunzoAIInputData& inputData) override;
    std::int32_t CalculateDirection(const BunzoAIInputData& inputData) override;

private:
    static constexpr float heightFloorCheck = 15.f;   // a floor probe starts this high above its point
    static constexpr float lengthFloorCheck = 50.f;   // ...and reaches this far down
    static constexpr float lengthObstacleCheck = 15.f; // look-ahead distance for obstacles and floor
    static constexpr float kProbeRadius = 1.5f;
    static constexpr float kSweepRadius = 1.4f;
    static constexpr std::uint32_t _layerMaskObstacle = CollisionLayers::kObstacleMask;
    static constexpr std::uint32_t _layerMaskFloor = CollisionLayers::kGroundMask; // floor and hill floor

    bool CanGoStraight(const BunzoAIInputData& inputData) const;
    std::int32_t CalculateInput(const BunzoAIInputData& inputData) const;
    std::int32_t CalculateSafeInput(const BunzoAIInputData& inputData) const;
    static std::int32_t AngleDir(const glm::vec3& fwd, const glm::vec3& targetDir, const glm::vec3& up);
    static bool FloorAt(const glm::vec3& point);
    // An obstacle overlaps the kart, or lies within the look-ahead along direction.
    static bool ObstacleNearOrAhead(const glm::vec3& position, const glm::vec3& direction);
    glm::vec3 ToTarget(const glm::vec3& position) const;
};

} // namespace Scrumble::Game::AI
