#include "ai/BunzoBasicAI.h"

#include "arena/StageNode.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::AI {

using Bunzo::KartMath::RotateAbout;
using Bunzo::KartMath::SafeNormalize;

namespace {
const glm::vec3 kWorldUp{0.f, 1.f, 0.f};
const glm::vec3 kDown{0.f, -1.f, 0.f};
} // namespace

void BunzoBasicAI::InitializeAI(const BunzoAIInputData& inputData) { CalculateMapTarget(inputData); }

std::int32_t BunzoBasicAI::CalculateNearestBunzo(const BunzoAIInputData& /*inputData*/) { return -1; }

std::int32_t BunzoBasicAI::CalculateMapTarget(const BunzoAIInputData& inputData) {
    const std::vector<StageNode*>& nodes = MapNodes();
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    if (mapTargetIndex >= 0 && static_cast<std::size_t>(mapTargetIndex) < nodes.size()) {
        const StageNode* target = nodes[static_cast<std::size_t>(mapTargetIndex)];
        if (target->isEnabled) {
            glm::vec3 tile = target->model->Position();
            tile.y = position.y;
            const glm::vec3 offset = tile - position;
            if (glm::dot(offset, offset) >= MinObjectiveDistance) return mapTargetIndex;
        }
    }
    // One list for every brain: decisions run one at a time on the frame thread, and brains are
    // made anew each match, so a list of their own would grow again in every match.
    static thread_local std::vector<std::int32_t> enabledTiles;
    enabledTiles.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->isEnabled) enabledTiles.push_back(static_cast<std::int32_t>(i));
    }
    // No tile left to head for: no target, and the kart drives straight.
    if (enabledTiles.empty()) return -1;
    const auto pick = Engine::Random::Global().Range(0, static_cast<std::int32_t>(enabledTiles.size()));
    return enabledTiles[static_cast<std::size_t>(pick)];
}

std::int32_t BunzoBasicAI::CalculateDirection(const BunzoAIInputData& inputData) {
    return CanGoStraight(inputData) ? CalculateInput(inputData) : CalculateSafeInput(inputData);
}

glm::vec3 BunzoBasicAI::ToTarget(const glm::vec3& position) const {
    return MapNodes()[static_cast<std::size_t>(mapTargetIndex)]->model->Position() - position;
}

bool BunzoBasicAI::FloorAt(const glm::vec3& point) {
    Engine::RaycastHit hit;
    return Engine::Physics::SphereCast(point + glm::vec3(0.f, heightFloorCheck, 0.f), kProbeRadius, kDown, hit,
                                       lengthFloorCheck, _layerMaskFloor);
}

bool BunzoBasicAI::ObstacleNearOrAhead(const glm::vec3& position, const glm::vec3& direction) {
    if (Engine::Physics::CheckSphere(position, kProbeRadius, _layerMaskObstacle)) return true;
    if (direction == glm::vec3(0.f)) return false;
    Engine::RaycastHit hit;
    return Engine::Physics::SphereCast(position, kProbeRadius, direction, hit, lengthObstacleCheck,
                                       _layerMaskObstacle);
}

bool BunzoBasicAI::CanGoStraight(const BunzoAIInputData& inputData) const {
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    const glm::vec3 toTarget = ToTarget(position);
    if (ObstacleNearOrAhead(position, SafeNormalize(toTarget))) return false;
    return FloorAt(position + toTarget);
}

std::int32_t BunzoBasicAI::CalculateInput(const BunzoAIInputData& inputData) const {
    const glm::quat rotation = inputData.currentBunzoAI.bunzoRotation;
    const glm::vec3 toTarget = ToTarget(inputData.currentBunzoAI.bunzoPosition);
    return AngleDir(rotation * glm::vec3(0.f, 0.f, 1.f), SafeNormalize(toTarget), rotation * kWorldUp);
}

std::int32_t BunzoBasicAI::AngleDir(const glm::vec3& fwd, const glm::vec3& targetDir, const glm::vec3& up) {
    const float side = glm::dot(glm::cross(fwd, targetDir), up);
    if (side > 0.05f) return 1;
    if (side < -0.05f) return -1;
    // The band is around straight ahead, and a target in line behind falls in it too (the cross
    // product vanishes): the kart holds its course until the floor probes turn it away from the edge.
    return 0;
}

std::int32_t BunzoBasicAI::CalculateSafeInput(const BunzoAIInputData& inputData) const {
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    const glm::quat rotation = inputData.currentBunzoAI.bunzoRotation;
    const glm::vec3 ahead = rotation * glm::vec3(0.f, 0.f, lengthObstacleCheck);
    const glm::vec3 aheadDirection = SafeNormalize(ahead);

    if (!ObstacleNearOrAhead(position, aheadDirection)) {
        if (FloorAt(position + ahead)) return 0;
        for (float angle = 5.f; angle < 180.f; angle += 5.f) {
            if (FloorAt(position + RotateAbout(ahead, angle, kWorldUp))) return 1;
            if (FloorAt(position + RotateAbout(ahead, -angle, kWorldUp))) return -1;
        }
        return 0;
    }

    // Blocked: sweep for the obstacle around the look-ahead; any hit turns right.
    const glm::vec3 kartUp = rotation * kWorldUp;
    Engine::RaycastHit hit;
    for (float angle = 5.f; angle < 180.f; angle += 5.f) {
        for (const float signedAngle : {angle, -angle}) {
            const glm::vec3 direction = RotateAbout(aheadDirection, signedAngle, kartUp);
            if (Engine::Physics::SphereCast(position, kSweepRadius, direction, hit, lengthObstacleCheck,
                                            _layerMaskObstacle)) {
                return 1;
            }
        }
    }
    return 0;
}

} // namespace Scrumble::Game::AI
