#include "main/AutoplayPilot.h"

#include <algorithm>
#include <cmath>

#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"
#include "karts/KartMath.h"

namespace Scrumble {

using Game::Bunzo::KartMath::RotateAbout;
using Game::Bunzo::KartMath::SafeNormalize;
using PowerUpType = Game::Structs::PowerUpType;

namespace {
const glm::vec3 kUp{0.f, 1.f, 0.f};
const glm::vec3 kDown{0.f, -1.f, 0.f};
constexpr float kProbeHeight = 15.f;   // floor probes start this far above the point...
constexpr float kProbeLength = 40.f;   // ...and reach this far down
constexpr float kProbeStep = 1.5f;     // spacing of the probes along a path
constexpr float kMinLookAhead = 3.f;
constexpr float kMaxLookAhead = 10.f;
constexpr float kSlowSpeed = 2.f;      // below this the heading says more than the velocity
constexpr float kEscapeStep = 25.f;    // degrees between the escape headings tried
constexpr float kTurnCheck = 35.f;     // a turn is checked this far round the heading
constexpr std::uint32_t kFloorMask =
    (1u << Game::Bunzo::BunzoController::kFloorLayer) | (1u << Game::Bunzo::BunzoController::kHillLayer);

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

bool InMatch(const AutoplayPilot::Kart* kart) { return kart && kart->gameObject()->ActiveInHierarchy(); }

float SignedAngle(const glm::vec3& from, const glm::vec3& to) {
    const float side = glm::dot(glm::cross(from, to), kUp);
    return glm::degrees(std::atan2(side, glm::dot(from, to)));
}
} // namespace

AutoplayPilot::AutoplayPilot(std::uint64_t seed) : AutoplayPilot(seed, Skill{}) {}

AutoplayPilot::AutoplayPilot(std::uint64_t seed, Skill skill) : _skill(skill), _random(seed) {}

void AutoplayPilot::Reset() {
    _last = {};
    _untilDecision = 0.f;
    _aimError = 0.f;
    _heldFor = 0.f;
}

AutoplayPilot::Command AutoplayPilot::Drive(const Kart& kart, std::span<const Kart* const> others,
                                            const Game::LevelStage* stage, std::optional<glm::vec3> target,
                                            float deltaTime) {
    const auto& held = kart.CurrentPowerUp();
    _heldFor = (held.powerUpType != PowerUpType::None && !held.isActive) ? _heldFor + deltaTime : 0.f;
    _untilDecision -= deltaTime;
    if (_untilDecision > 0.f) return {_last.direction, false};
    const float reaction = _skill.reactionSeconds;
    _untilDecision = _random.Range(reaction * 0.67f, reaction * 1.33f);
    _aimError = _random.Range(-_skill.aimErrorDegrees, _skill.aimErrorDegrees);
    _last = Decide(kart, others, stage, target);
    return _last;
}

AutoplayPilot::View AutoplayPilot::Look(const Kart& kart, const Game::LevelStage* stage, float lookAheadSeconds) {
    View view;
    view.position = kart.transform().Position();
    view.forward = SafeNormalize(Flat(kart.transform().Rotation() * glm::vec3(0.f, 0.f, 1.f)));
    const glm::vec3 velocity = kart.myRb ? Flat(kart.myRb->Velocity()) : glm::vec3(0.f);
    view.speed = glm::length(velocity);
    view.moving = view.speed > kSlowSpeed ? velocity / view.speed : view.forward;
    view.lookAhead = std::clamp(view.speed * lookAheadSeconds, kMinLookAhead, kMaxLookAhead);
    const Game::StageNode* centre = stage ? stage->CenterNode() : nullptr;
    view.centre = centre && centre->model ? centre->model->Position() : view.position;
    return view;
}

bool AutoplayPilot::SafeFloorAt(const glm::vec3& point) {
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(point + glm::vec3(0.f, kProbeHeight, 0.f), kDown, hit, kProbeLength, kFloorMask)) {
        return false;
    }
    // A tile that has started to crumble is still there for a moment, but not for long.
    const auto* node = hit.collider ? hit.collider->gameObject()->GetComponentInParent<Game::StageNode>() : nullptr;
    return !node || node->isEnabled;
}

bool AutoplayPilot::PathSafe(const glm::vec3& from, const glm::vec3& direction, float length) {
    for (float d = kProbeStep; d <= length; d += kProbeStep) {
        if (!SafeFloorAt(from + direction * d)) return false;
    }
    return true;
}

std::optional<std::int32_t> AutoplayPilot::EscapeTurn(const View& view) {
    const std::int32_t centreSide = SignedAngle(view.forward, Flat(view.centre - view.position)) >= 0.f ? 1 : -1;
    for (float angle = kEscapeStep; angle < 180.f; angle += kEscapeStep) {
        const bool right = PathSafe(view.position, RotateAbout(view.forward, angle, kUp), view.lookAhead);
        const bool left = PathSafe(view.position, RotateAbout(view.forward, -angle, kUp), view.lookAhead);
        if (right && left) return centreSide;
        if (right) return 1;
        if (left) return -1;
    }
    return std::nullopt;
}

const AutoplayPilot::Kart* AutoplayPilot::Nearest(const View& view, std::span<const Kart* const> others) {
    const Kart* nearest = nullptr;
    float best = 0.f;
    for (const Kart* other : others) {
        if (!InMatch(other)) continue;
        const glm::vec3 offset = Flat(other->transform().Position() - view.position);
        const float distance = glm::dot(offset, offset);
        if (!nearest || distance < best) {
            nearest = other;
            best = distance;
        }
    }
    return nearest;
}

glm::vec3 AutoplayPilot::HuntPoint(const View& view, const Kart& prey) const {
    const glm::vec3 preyPosition = prey.transform().Position();
    const glm::vec3 preyVelocity = prey.myRb ? Flat(prey.myRb->Velocity()) : glm::vec3(0.f);
    const float distance = glm::length(Flat(preyPosition - view.position));
    // Lead the prey by part of the time it takes to get there.
    const float lead = std::min(distance / std::max(view.speed, 6.f), 1.f) * 0.5f;
    glm::vec3 aim = preyPosition + preyVelocity * lead;
    // From afar, come in from the centre side: the shove then sends it outward.
    if (distance > 6.f) aim += SafeNormalize(Flat(view.centre - preyPosition)) * 2.5f;
    return aim;
}

bool AutoplayPilot::Threatened(const View& view, std::span<const Kart* const> others) const {
    for (const Kart* other : others) {
        if (!InMatch(other) || !other->myRb) continue;
        const glm::vec3 offset = Flat(view.position - other->transform().Position());
        const float distance = glm::length(offset);
        if (distance > 7.f || distance < 0.1f) continue;
        const glm::vec3 velocity = Flat(other->myRb->Velocity());
        const float closing = glm::dot(velocity, offset / distance);
        // Coming at us fast from the side or from behind, while we are not facing it.
        if (closing > 6.f && glm::dot(view.forward, -offset / distance) < 0.5f) return true;
    }
    return false;
}

std::int32_t AutoplayPilot::TurnToward(const View& view, const glm::vec3& point) const {
    const glm::vec3 toPoint = Flat(point - view.position);
    if (glm::dot(toPoint, toPoint) < 0.01f) return 0;
    const float angle = SignedAngle(view.forward, SafeNormalize(toPoint)) + _aimError;
    if (std::abs(angle) < _skill.deadBandDegrees) return 0;
    return angle > 0.f ? 1 : -1;
}

bool AutoplayPilot::WantsPowerUp(const Kart& kart, const View& view, const Kart* nearest, bool cornered) const {
    const auto& held = kart.CurrentPowerUp();
    if (held.powerUpType == PowerUpType::None || held.isActive) return false;
    if (_heldFor > _skill.holdPowerUpSeconds) return true;
    float distance = 1e9f;
    float angle = 180.f;
    if (nearest) {
        const glm::vec3 offset = Flat(nearest->transform().Position() - view.position);
        distance = glm::length(offset);
        angle = std::abs(SignedAngle(view.forward, SafeNormalize(offset)));
    }
    switch (held.powerUpType) {
    case PowerUpType::SpeedBoost: return distance < 12.f && angle < 20.f && PathSafe(view.position, view.forward, 12.f);
    case PowerUpType::Giant: return distance < 9.f;
    case PowerUpType::Jump: return cornered;
    case PowerUpType::Projectile: return distance < 20.f && angle < 12.f;
    case PowerUpType::Trampoline: return distance < 10.f;
    default: return false;
    }
}

AutoplayPilot::Command AutoplayPilot::Decide(const Kart& kart, std::span<const Kart* const> others,
                                             const Game::LevelStage* stage, std::optional<glm::vec3> target) {
    const View view = Look(kart, stage, _skill.lookAheadSeconds);
    const Kart* nearest = Nearest(view, others);
    Command command;

    if (!PathSafe(view.position, view.moving, view.lookAhead)) {
        const std::optional<std::int32_t> escape = EscapeTurn(view);
        command.direction = escape.value_or(TurnToward(view, view.centre));
        command.usePowerUp = WantsPowerUp(kart, view, nearest, !escape.has_value());
        return command;
    }

    glm::vec3 aim = view.centre;
    if (Threatened(view, others)) {
        aim = view.centre;
    } else if (target) {
        aim = *target;
    } else if (nearest) {
        aim = HuntPoint(view, *nearest);
    }
    command.direction = TurnToward(view, aim);
    // Never turn onto a heading that runs out of floor.
    if (command.direction != 0 &&
        !PathSafe(view.position, RotateAbout(view.forward, kTurnCheck * static_cast<float>(command.direction), kUp),
                  view.lookAhead)) {
        command.direction = 0;
    }
    command.usePowerUp = WantsPowerUp(kart, view, nearest, false);
    return command;
}

} // namespace Scrumble
