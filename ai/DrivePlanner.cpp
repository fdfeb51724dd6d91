#include "ai/DrivePlanner.h"

#include <cmath>

#include "ai/ArenaView.h"
#include "karts/KartMath.h"

namespace Scrumble::Game::AI {

namespace {
using Bunzo::KartMath::RotateAbout;
using Bunzo::KartMath::SafeNormalize;

const glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr float kSimStep = 0.05f;      // seconds between two points of a played path
constexpr float kSteerEase = 4.f;      // the kart's steering angle eases toward the input at this rate
constexpr float kGripPerStep = 0.9f;   // sideways speed kept per physics step
constexpr float kPhysicsStep = 0.02f;
// How long each turn is held before letting go; the last one holds it all the way.
constexpr float kHolds[] = {0.1f, 0.25f, 0.45f, 0.7f, 100.f};
constexpr float kEdgeMargin = 1.2f;
// What a second spent getting off bad floor costs, in units of distance from the aim.
constexpr float kEscapeCost = 30.f;
// What a second spent too near another kart costs.
constexpr float kCrowdCost = 40.f;
} // namespace

float DrivePlanner::NextSteer(float steer, std::int32_t direction, float dt) const {
    const float target = _steering * static_cast<float>(direction);
    return steer + (target - steer) * glm::clamp(dt * kSteerEase, 0.f, 1.f);
}

bool DrivePlanner::NearAnother(const glm::vec3& position, float t) const {
    for (const Other& other : _others) {
        glm::vec3 offset = other.position + other.velocity * t - position;
        offset.y = 0.f;
        if (glm::dot(offset, offset) < _clearance * _clearance) return true;
    }
    return false;
}

DrivePlanner::Rollout DrivePlanner::Play(const ArenaView& arena, const Kart& kart, std::int32_t direction,
                                         float holdSeconds, float horizon, float trustUntil,
                                         float ignoreBefore) const {
    const float ease = 1.f - std::exp(-kSteerEase * kSimStep);
    const float grip = std::pow(kGripPerStep, kSimStep / kPhysicsStep);
    Rollout rollout;
    glm::vec3 position = kart.position;
    glm::vec3 heading = kart.heading;
    glm::vec3 velocity = kart.velocity;
    float steer = kart.steer;
    // A kart that stands where it should not (on a shaking tile, against a rock) first has to get
    // out: until it does, only water ends the path, and the time it takes counts against it.
    bool escaping = !arena.FreeAt(position);
    rollout.safeSeconds = horizon;
    for (float t = kSimStep; t <= horizon + 1e-4f; t += kSimStep) {
        const float input = t <= holdSeconds ? static_cast<float>(direction) : 0.f;
        steer += (_steering * input - steer) * ease;
        heading = RotateAbout(heading, _rotationSpeed * steer * kSimStep, kUp);
        // The wheels grip (unless the kart still skids from a shove): the sideways part of the
        // velocity fades, the forward part picks up the pace.
        const float forward = glm::dot(velocity, heading);
        const glm::vec3 sideways = velocity - heading * forward;
        if (t > kart.skidSeconds) velocity = heading * (forward + (kart.speed - forward) * 0.2f) + sideways * grip;
        position += velocity * kSimStep;
        if (t < ignoreBefore || t > trustUntil) continue;
        if (escaping) {
            if (arena.FreeAt(position)) {
                escaping = false;
            } else if (arena.StandingAt(position)) {
                rollout.escapeSeconds = t;
                continue;
            }
        }
        // The kart's sphere hangs on past an edge: keep its centre a little way short of one.
        // Another kart in the way costs, but never as much as the water.
        if (NearAnother(position, t)) rollout.crowdedSeconds += kSimStep;
        if (!arena.FreeAt(position) || !arena.FreeAt(position + SafeNormalize(velocity) * kEdgeMargin)) {
            rollout.safeSeconds = t - kSimStep;
            break;
        }
    }
    rollout.end = position;
    rollout.endHeading = heading;
    return rollout;
}

DrivePlanner::Choice DrivePlanner::Choose(const ArenaView& arena, const Kart& kart, const glm::vec3& aim,
                                          float horizon, float trustUntil, float ignoreBefore) const {
    Choice best;
    float bestScore = -1e30f;
    for (const std::int32_t direction : {0, 1, -1}) {
        for (const float hold : kHolds) {
            if (direction == 0 && hold != kHolds[0]) break; // letting go is one path, however long
            const Rollout rollout = Play(arena, kart, direction, hold, horizon, trustUntil, ignoreBefore);
            const bool safe = rollout.safeSeconds >= horizon - 1e-3f;
            glm::vec3 toAim = aim - rollout.end;
            toAim.y = 0.f;
            const float facing = glm::dot(SafeNormalize(toAim), rollout.endHeading);
            // Nearer the aim and facing it; a path that leaves the floor counts by how long it holds.
            const float cost = glm::length(toAim) + 3.f * (1.f - facing) + kEscapeCost * rollout.escapeSeconds +
                               kCrowdCost * rollout.crowdedSeconds;
            const float score = safe ? 1e6f - cost : rollout.safeSeconds * 1000.f - cost * 0.01f;
            if (score > bestScore) {
                bestScore = score;
                best = {direction, rollout.safeSeconds, safe};
            }
        }
    }
    return best;
}

} // namespace Scrumble::Game::AI
