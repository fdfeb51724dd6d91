#include "ai/BunzoHunterAI.h"

#include <cmath>
#include <limits>

#include "core/CollisionLayers.h"
#include "ai/MatchDifficulty.h"
#include "arena/HexLayout.h"
#include "arena/StageNode.h"
#include "core/GameInfoManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::AI {

using Bunzo::KartMath::RotateAbout;
using Bunzo::KartMath::SafeNormalize;
using PowerUpType = Structs::PowerUpType;

namespace {
const glm::vec3 kWorldUp{0.f, 1.f, 0.f};
constexpr std::uint32_t kObstacleMask = CollisionLayers::kObstacleMask;
constexpr float kProbeRadius = 1.5f;
// Centre to centre of two neighbouring tiles (a tile's width), and a little slack.
constexpr float kNeighbourDistance = HexLayout::kTileRadius * 1.7320508f * 1.15f;
// A point belongs to the nearest tile centre within this distance (a tile's inner radius and a bit).
constexpr float kOnTile = HexLayout::kTileRadius * 0.95f;
// Within this distance of its victim the brain stops circling to the inland side and rams.
constexpr float kRamDistance = 11.f;
// How far inland of the victim it lines up before the ram.
constexpr float kInlandOffset = 8.f;
// Karts farther than this are not worth a hunt.
constexpr float kHuntReach = 35.f;
// The player leads every match: a little more worth shoving than a computer kart.
constexpr float kPlayerPreference = 2.f;
// What a tile next to another kart costs a brain that never hunts (a missing neighbour costs 7).
constexpr float kCrowdCost = 7.f;
// Seconds of its own speed the brain adds to its floor look-ahead.
constexpr float kLookAheadSeconds = 0.45f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

// Degrees between two horizontal directions.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 fa = SafeNormalize(Flat(a));
    const glm::vec3 fb = SafeNormalize(Flat(b));
    return glm::degrees(std::acos(glm::clamp(glm::dot(fa, fb), -1.f, 1.f)));
}

// -1, 0 or +1: the way to turn from heading towards desired, with a small dead band.
std::int32_t TurnTowards(const glm::vec3& heading, const glm::vec3& desired) {
    const float side = glm::dot(glm::cross(SafeNormalize(Flat(heading)), SafeNormalize(Flat(desired))), kWorldUp);
    const bool ahead = glm::dot(heading, desired) > 0.f;
    if (side > 0.08f || (!ahead && side >= 0.f)) return 1;
    if (side < -0.08f || !ahead) return -1;
    return 0;
}
} // namespace

BunzoHunterAI::BunzoHunterAI() {
    if (GameInfoManager::instance) _knobs = GameInfoManager::instance->gameplayParams.Level(MatchDifficulty());
}

void BunzoHunterAI::InitializeAI(const BunzoAIInputData& inputData) { _aim = inputData.currentBunzoAI.bunzoPosition; }

std::int32_t BunzoHunterAI::CalculateMapTarget(const BunzoAIInputData& inputData) {
    return SafestTile(inputData.currentBunzoAI.bunzoPosition);
}

std::int32_t BunzoHunterAI::CalculateNearestBunzo(const BunzoAIInputData& /*inputData*/) { return _victimId; }

glm::vec3 BunzoHunterAI::Heading(const BunzoAIInputData& inputData) const {
    return Flat(inputData.currentBunzoAI.bunzoRotation * glm::vec3(0.f, 0.f, 1.f));
}

BunzoAIOutputData BunzoHunterAI::ProcessAI(const BunzoAIInputData& inputData) {
    if (MapNodes().empty()) return BunzoAIOutputData::None;
    if (_updates++ == 0) InitializeAI(inputData);
    _clock += Engine::Time::DeltaTime();
    if (_clock >= _nextThink) {
        Think(inputData);
        _nextThink = _clock + _knobs.reactionDelay;
    }
    const PowerUpType held = inputData.currentBunzoAI.powerUpType;
    if (held == PowerUpType::None || inputData.currentBunzoAI.powerUpRunning) {
        _heldSince = -1.f;
    } else if (_heldSince < 0.f) {
        _heldSince = _clock;
    }
    return {CalculateDirection(inputData), WantsPowerUp(inputData)};
}

void BunzoHunterAI::Think(const BunzoAIInputData& inputData) {
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    const glm::vec3 middle = ArenaMiddle();
    Engine::Random& random = Engine::Random::Global();
    _aimErrorDegrees = random.Range(-_knobs.aimError, _knobs.aimError);
    _crowdCount = 0;
    for (const auto& other : inputData.otherBunzos) {
        if (_crowdCount == kMaxCrowd) break;
        _crowd[_crowdCount++] = other.bunzoPosition;
    }

    // Hunt for a share of its looks; otherwise keep to the safest floor.
    _victimId = -1;
    if (random.Range(0.f, 1.f) < _knobs.aggression) {
        float best = -std::numeric_limits<float>::max();
        const std::size_t playerIndex = inputData.otherBunzos.size() - 1; // the player comes last
        for (std::size_t i = 0; i < inputData.otherBunzos.size(); ++i) {
            const auto& other = inputData.otherBunzos[i];
            if (!SafeAt(other.bunzoPosition) && TileAt(other.bunzoPosition) < 0) continue; // in the water
            // Near the water and near to hand; out of reach is no victim.
            const float distance = glm::length(Flat(other.bunzoPosition - position));
            if (distance > kHuntReach) continue;
            float score = glm::length(Flat(other.bunzoPosition - middle)) - 0.7f * distance;
            if (i == playerIndex) score += kPlayerPreference;
            if (score > best) {
                best = score;
                _victimId = other.bunzoId;
            }
        }
    }
    if (_victimId < 0) {
        const std::int32_t tile = SafestTile(position);
        _aim = tile >= 0 ? MapNodes()[static_cast<std::size_t>(tile)]->model->Position() : middle;
        return;
    }
    for (const auto& other : inputData.otherBunzos) {
        if (other.bunzoId != _victimId) continue;
        const glm::vec3 outward = SafeNormalize(Flat(other.bunzoPosition - middle));
        const glm::vec3 fromVictim = Flat(position - other.bunzoPosition);
        const bool inland = glm::dot(fromVictim, outward) < -2.f;
        // Close and on its inland side: ram it, leading it by where it is going. Else come round to
        // the inland side first, so that the shove goes toward the water.
        if (inland && glm::length(fromVictim) < kRamDistance) {
            _aim = other.bunzoPosition + Flat(other.bunzoVelocity) * 0.3f;
        } else {
            _aim = other.bunzoPosition - outward * kInlandOffset;
        }
    }
}

std::int32_t BunzoHunterAI::CalculateDirection(const BunzoAIInputData& inputData) {
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    const glm::vec3 heading = Heading(inputData);
    glm::vec3 desired = RotateAbout(SafeNormalize(Flat(_aim - position)), _aimErrorDegrees, kWorldUp);
    if (desired == glm::vec3(0.f)) desired = heading;

    // Standing on a shaking tile: off it, to the nearest whole one.
    if (!SafeAt(position)) {
        const std::int32_t tile = SafestTile(position);
        if (tile >= 0) desired = SafeNormalize(Flat(MapNodes()[static_cast<std::size_t>(tile)]->model->Position() - position));
    }

    // Like a player, it sees the floor ahead only when it looks (every reactionDelay): in between
    // it keeps to the way out it chose then, or, when the way it wanted was clear, to that way.
    if (_clock < _nextGlance) return TurnTowards(heading, _wayOut ? *_wayOut : desired);
    _nextGlance = _clock + _knobs.reactionDelay;
    _wayOut.reset();
    const glm::vec3 velocity = Flat(inputData.currentBunzoAI.bunzoVelocity);
    const float length = _knobs.lookAhead + glm::length(velocity) * kLookAheadSeconds;
    if (SafeWay(position, desired, length)) return TurnTowards(heading, desired);
    // The way it wants is not safe: the safe way closest to it, looking round from the heading.
    glm::vec3 best{0.f};
    float bestAngle = 1000.f;
    for (float angle = 0.f; angle <= 180.f; angle += 15.f) {
        for (const float signedAngle : {angle, -angle}) {
            const glm::vec3 candidate = RotateAbout(heading, signedAngle, kWorldUp);
            const float off = AngleBetween(candidate, desired);
            if (off < bestAngle && SafeWay(position, candidate, length)) {
                best = candidate;
                bestAngle = off;
            }
            if (angle == 0.f || angle == 180.f) break;
        }
    }
    // Nothing safe within reach: turn for the middle of what is left.
    _wayOut = bestAngle < 1000.f ? best : SafeNormalize(Flat(ArenaMiddle() - position));
    return TurnTowards(heading, *_wayOut);
}

bool BunzoHunterAI::WantsPowerUp(const BunzoAIInputData& inputData) const {
    const auto& self = inputData.currentBunzoAI;
    if (_heldSince < 0.f || _clock - _heldSince < _knobs.powerUpDelay) return false;
    const glm::vec3 heading = Heading(inputData);
    switch (self.powerUpType) {
    case PowerUpType::Projectile:
        return KartInCone(inputData, heading, 10.f, 30.f);
    case PowerUpType::Giant:
        return KartInCone(inputData, heading, 60.f, 10.f);
    case PowerUpType::SpeedBoost:
        // To ram a kart lined up ahead, or to get away from one close behind.
        return KartInCone(inputData, heading, 15.f, 18.f) || KartInCone(inputData, -heading, 30.f, 7.f);
    case PowerUpType::Jump: {
        // Over a hole: no whole floor a short way ahead, whole floor beyond it.
        const glm::vec3 position = self.bunzoPosition;
        const bool hole = !SafeAt(position + heading * 7.f) && SafeAt(position + heading * 16.f);
        return hole || KartInCone(inputData, -heading, 90.f, 5.f);
    }
    case PowerUpType::Trampoline:
        return KartInCone(inputData, -heading, 35.f, 12.f);
    default:
        return false;
    }
}

bool BunzoHunterAI::KartInCone(const BunzoAIInputData& inputData, const glm::vec3& direction, float halfAngle,
                               float range) {
    const glm::vec3 position = inputData.currentBunzoAI.bunzoPosition;
    for (const auto& other : inputData.otherBunzos) {
        const glm::vec3 offset = Flat(other.bunzoPosition - position);
        const float distance = glm::length(offset);
        if (distance > range || distance < 1e-3f) continue;
        if (TileAt(other.bunzoPosition) < 0) continue; // already in the water
        if (AngleBetween(direction, offset) <= halfAngle) return true;
    }
    return false;
}

glm::vec3 BunzoHunterAI::ArenaMiddle() {
    glm::vec3 sum{0.f};
    int count = 0;
    for (const StageNode* node : MapNodes()) {
        if (!node->isEnabled) continue;
        sum += node->model->Position();
        ++count;
    }
    return count > 0 ? Flat(sum / static_cast<float>(count)) : glm::vec3(0.f);
}

std::int32_t BunzoHunterAI::TileAt(const glm::vec3& point) {
    const std::vector<StageNode*>& nodes = MapNodes();
    std::int32_t nearest = -1;
    float nearestDistance = kOnTile;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const float distance = glm::length(Flat(nodes[i]->model->Position() - point));
        if (distance < nearestDistance && nodes[i]->model->Position().y > -5.f) {
            nearest = static_cast<std::int32_t>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool BunzoHunterAI::SafeAt(const glm::vec3& point) {
    const std::int32_t tile = TileAt(point);
    return tile >= 0 && MapNodes()[static_cast<std::size_t>(tile)]->isEnabled;
}

bool BunzoHunterAI::SafeWay(const glm::vec3& position, const glm::vec3& direction, float length) const {
    if (!SafeAt(position + direction * (length * 0.5f)) || !SafeAt(position + direction * length)) return false;
    Engine::RaycastHit hit;
    return !Engine::Physics::SphereCast(position, kProbeRadius, direction, hit, length * 0.6f, kObstacleMask);
}

int BunzoHunterAI::WholeNeighbours(std::int32_t tile) {
    const std::vector<StageNode*>& nodes = MapNodes();
    const glm::vec3 centre = nodes[static_cast<std::size_t>(tile)]->model->Position();
    int count = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (static_cast<std::int32_t>(i) == tile || !nodes[i]->isEnabled) continue;
        if (glm::length(Flat(nodes[i]->model->Position() - centre)) < kNeighbourDistance) ++count;
    }
    return count;
}

std::int32_t BunzoHunterAI::SafestTile(const glm::vec3& position) const {
    const std::vector<StageNode*>& nodes = MapNodes();
    const glm::vec3 middle = ArenaMiddle();
    std::int32_t best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]->isEnabled) continue;
        const glm::vec3 centre = nodes[i]->model->Position();
        // Edge tiles are the next to go: each missing neighbour counts as much as a tile of distance.
        const int missing = 6 - WholeNeighbours(static_cast<std::int32_t>(i));
        float score = 0.6f * glm::length(Flat(centre - middle)) + 0.4f * glm::length(Flat(centre - position)) +
                      7.f * static_cast<float>(missing);
        // A tile another kart holds is where bumps happen: a brain that does not mean to shove gives
        // it room, as much as a missing neighbour when it never hunts.
        for (std::size_t k = 0; k < _crowdCount; ++k) {
            if (glm::length(Flat(centre - _crowd[k])) < kNeighbourDistance) score += kCrowdCost * (1.f - _knobs.aggression);
        }
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<std::int32_t>(i);
        }
    }
    return best;
}

} // namespace Scrumble::Game::AI
