#include "main/AutoplayPilot.h"

#include <algorithm>
#include <cmath>

#include "core/CollisionLayers.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <fmt/format.h>
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "karts/BunzoController.h"
#include "karts/KartMath.h"
#include "karts/KartTemplates.h"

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
// A sliding kart keeps going along its velocity for a while after it turns: its path is checked
// this much of the look-ahead, and the look-ahead itself grows with the speed the kart really has.
constexpr float kSlideShare = 0.8f;
constexpr float kSlidingBack = -0.5f; // cosine between nose and travel below which the kart slides backward
constexpr float kSlowSpeed = 2.f;      // below this the heading says more than the velocity
constexpr float kEscapeStep = 25.f;    // degrees between the escape headings tried
constexpr float kEscapeKeep = 50.f;    // the side already turned to is kept unless the other is this much nearer
constexpr float kTurnCheck = 35.f;     // a turn is checked this far round the heading
// The steering angle eases back to straight at this rate (per second) once the finger lifts.
constexpr float kSteerEaseRate = 4.f;
constexpr float kFrontCone = 40.f;     // a kart is in another's path within this of its nose
constexpr float kCircleCone = 60.f;    // a prey that faces us within this is circled, not met
constexpr float kCircleOffset = 6.f;   // how wide of a prey that faces us the kart passes
constexpr float kClosingSpeed = 2.f;   // a kart closing faster than this is coming on
constexpr float kWallProbeRadius = 1.8f; // thinner than the kart, so a kart against a wall still sees it
constexpr float kMinWallLookAhead = 6.f;
constexpr float kDetourStep = 15.f;      // degrees between the detours tried round a wall
constexpr float kMaxDetour = 120.f;
constexpr std::uint32_t kObstacleMask = Game::CollisionLayers::kObstacleMask;
constexpr std::uint32_t kKartMask = Game::CollisionLayers::kKartSphereMask;
constexpr float kTravelDistance = 15.f;
constexpr std::uint32_t kFloorMask = Game::CollisionLayers::kGroundMask;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

bool InMatch(const AutoplayPilot::Kart* kart) { return kart && kart->gameObject()->ActiveInHierarchy(); }

glm::vec3 Heading(const AutoplayPilot::Kart& kart) {
    return SafeNormalize(Flat(kart.transform().Rotation() * glm::vec3(0.f, 0.f, 1.f)));
}

float RotationSpeed() {
    static const Game::GameplayParams defaults;
    const auto* info = Game::GameInfoManager::instance;
    return (info ? info->gameplayParams : defaults).rotationSpeed;
}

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
    _detourSide = 0.f;
    _escapeSide = 0;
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
    if (Engine::Log::Level() == Engine::LogLevel::Debug) LogDecision(kart);
    return _last;
}

void AutoplayPilot::LogDecision(const Kart& kart) const {
    // One line a decision, to replay why the kart went where it went (a run at debug level only).
    const glm::vec3 p = kart.transform().Position();
    const glm::vec3 v = kart.myRb ? kart.myRb->Velocity() : glm::vec3(0.f);
    const glm::vec3 f = Heading(kart);
    Engine::Log::Debug(fmt::format("pilot t={:.2f} pos=({:.1f},{:.1f},{:.1f}) vel=({:.1f},{:.1f}) fwd=({:.2f},{:.2f}) "
                                   "steer={:.2f} {} dir={} pu={}",
                                   Engine::Time::GameTime(), p.x, p.y, p.z, v.x, v.z, f.x, f.z, kart.RotateTarget(),
                                   _mode, _last.direction, _last.usePowerUp));
}

AutoplayPilot::View AutoplayPilot::Look(const Kart& kart, const Game::LevelStage* stage, float lookAheadSeconds) {
    View view;
    view.position = kart.transform().Position();
    view.forward = Heading(kart);
    // The kart turns at rotationSpeed x the steering angle while that angle eases back at
    // kSteerEaseRate: letting go now still turns it by their ratio times the angle.
    const float stillToTurn = kart.RotateTarget() * RotationSpeed() / kSteerEaseRate;
    view.settling = RotateAbout(view.forward, stillToTurn, kUp);
    const glm::vec3 velocity = kart.myRb ? Flat(kart.myRb->Velocity()) : glm::vec3(0.f);
    view.speed = glm::length(velocity);
    view.moving = view.speed > kSlowSpeed ? velocity / view.speed : view.forward;
    view.lookAhead = std::max(view.speed * lookAheadSeconds, kMinLookAhead);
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

bool AutoplayPilot::PathSafe(const glm::vec3& from, const glm::vec3& direction, float length, float halfWidth) {
    // The kart is as wide as its sphere: a line of floor under its middle is not enough near a
    // corner or along the edge, where the sphere ends up resting on the rim with nothing under
    // its middle — no grip, no drive, and it rolls off. The path is checked along both flanks too.
    const glm::vec3 across = halfWidth > 0.f ? RotateAbout(direction, 90.f, kUp) * halfWidth : glm::vec3(0.f);
    for (float d = kProbeStep; d <= length; d += kProbeStep) {
        const glm::vec3 point = from + direction * d;
        if (!SafeFloorAt(point)) return false;
        if (halfWidth > 0.f && (!SafeFloorAt(point + across) || !SafeFloorAt(point - across))) return false;
    }
    return true;
}

bool AutoplayPilot::WayOut(const glm::vec3& from, const glm::vec3& direction, float length, float halfWidth) {
    // A rock or wall on the way throws the kart back the way it came, often into the water.
    return PathSafe(from, direction, length, halfWidth) && !Blocked(from, direction, length, kObstacleMask);
}

std::optional<std::int32_t> AutoplayPilot::EscapeTurn(const View& view) {
    const std::int32_t centreSide = SignedAngle(view.settling, Flat(view.centre - view.position)) >= 0.f ? 1 : -1;
    // Once turning away from the edge to one side, that side is kept unless the other is much
    // nearer: switching sides halfway through a turn leaves the kart heading for the water.
    const std::int32_t preferred = _escapeSide != 0 ? _escapeSide : centreSide;
    // Room for the kart's whole width first; on a bridge or an island no heading may have that
    // for the whole look-ahead, so shorter reaches are tried, and then a line under its middle.
    for (const float halfWidth : {kFootHalfWidth, 0.f}) {
        for (const float share : {1.f, 0.6f, 0.35f}) {
            const float reach = std::max(share * view.lookAhead, kMinLookAhead);
            float right = 1e9f, left = 1e9f;
            for (float angle = kEscapeStep; angle < 180.f && (right > 1e8f || left > 1e8f); angle += kEscapeStep) {
                if (right > 1e8f && WayOut(view.position, RotateAbout(view.settling, angle, kUp), reach, halfWidth))
                    right = angle;
                if (left > 1e8f && WayOut(view.position, RotateAbout(view.settling, -angle, kUp), reach, halfWidth))
                    left = angle;
                // The nearer side, once found, wins unless the preferred one turns up within reach.
                const float found = std::min(right, left);
                if (found < 1e8f && angle >= found + kEscapeKeep) break;
            }
            if (right > 1e8f && left > 1e8f) continue;
            const float preferredAngle = preferred > 0 ? right : left;
            const float otherAngle = preferred > 0 ? left : right;
            _escapeSide = preferredAngle <= otherAngle + kEscapeKeep ? preferred : -preferred;
            return _escapeSide;
        }
    }
    _escapeSide = 0;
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

const AutoplayPilot::Kart* AutoplayPilot::Prey(const View& view, std::span<const Kart* const> others) const {
    const Kart* prey = nullptr;
    float best = 0.f;
    for (const Kart* other : others) {
        if (!InMatch(other)) continue;
        const glm::vec3 position = other->transform().Position();
        const float distance = glm::length(Flat(position - view.position));
        if (distance > _skill.huntDistance) continue;
        // A kart on a crumbling tile is going anyway; chasing it there only risks our own kart.
        if (!SafeFloorAt(position)) continue;
        // A shove that leaves it on the floor only spends the strike.
        if (PathSafe(position, SafeNormalize(Flat(position - view.position)), _skill.finishingReach, 0.f)) continue;
        // Nearer is better, and so is one already out by the water: a shove finishes it.
        const float score = distance - 0.5f * glm::length(Flat(position - view.centre));
        if (!prey || score < best) {
            prey = other;
            best = score;
        }
    }
    return prey;
}

glm::vec3 AutoplayPilot::HuntPoint(const View& view, const Kart& prey) const {
    const glm::vec3 preyPosition = prey.transform().Position();
    const glm::vec3 preyVelocity = prey.myRb ? Flat(prey.myRb->Velocity()) : glm::vec3(0.f);
    const glm::vec3 offset = Flat(view.position - preyPosition);
    const float distance = glm::length(offset);
    // Meeting its bumper would throw us as far as it: when it faces us, pass wide of its nose
    // on the side we are on, and turn in on its flank.
    const glm::vec3 preyForward = Heading(prey);
    if (distance > 0.1f && glm::dot(preyForward, offset / distance) > std::cos(glm::radians(kCircleCone))) {
        const float side = glm::dot(glm::cross(preyForward, offset), kUp) >= 0.f ? 1.f : -1.f;
        return preyPosition + RotateAbout(preyForward, 90.f * side, kUp) * kCircleOffset;
    }
    // Lead the prey by part of the time it takes to get there.
    const float lead = std::min(distance / std::max(view.speed, 6.f), 1.f) * 0.5f;
    glm::vec3 aim = preyPosition + preyVelocity * lead;
    // From afar, come in from the centre side: the shove then sends it outward.
    if (distance > 6.f) aim += SafeNormalize(Flat(view.centre - preyPosition)) * 2.5f;
    return aim;
}

std::optional<glm::vec3> AutoplayPilot::Dodge(const View& view, std::span<const Kart* const> others) const {
    const Kart* threat = nullptr;
    float nearest = _skill.dangerDistance;
    for (const Kart* other : others) {
        if (!InMatch(other) || !other->myRb) continue;
        const glm::vec3 offset = Flat(view.position - other->transform().Position());
        const float distance = glm::length(offset);
        if (distance >= nearest || distance < 0.1f) continue;
        const glm::vec3 toUs = offset / distance;
        // In its path: its nose points at us and it closes in, or we are about to meet nose to nose.
        const bool inItsPath = glm::dot(Heading(*other), toUs) > std::cos(glm::radians(kFrontCone));
        const bool closing = glm::dot(Flat(other->myRb->Velocity()), toUs) > kClosingSpeed;
        const bool noseToNose = glm::dot(view.forward, -toUs) > std::cos(glm::radians(kCircleCone));
        if (inItsPath && (closing || noseToNose)) {
            threat = other;
            nearest = distance;
        }
    }
    if (!threat) return std::nullopt;
    // Across its line, on the side we are already on unless only the other side has floor.
    const glm::vec3 line = Heading(*threat);
    const glm::vec3 offset = Flat(view.position - threat->transform().Position());
    const float side = glm::dot(glm::cross(line, offset), kUp) >= 0.f ? 1.f : -1.f;
    const glm::vec3 away = RotateAbout(line, 90.f * side, kUp);
    if (PathSafe(view.position, away, view.lookAhead)) return away;
    const glm::vec3 other = -away;
    if (PathSafe(view.position, other, view.lookAhead)) return other;
    return std::nullopt;
}

std::int32_t AutoplayPilot::TurnOnto(const View& view, const glm::vec3& heading) const {
    const float angle = SignedAngle(view.settling, heading) + _aimError;
    if (std::abs(angle) < _skill.deadBandDegrees) return 0;
    return angle > 0.f ? 1 : -1;
}

bool AutoplayPilot::Blocked(const glm::vec3& from, const glm::vec3& direction, float length, std::uint32_t mask) {
    Engine::RaycastHit hit;
    return Engine::Physics::SphereCast(from, kWallProbeRadius, direction, hit, length, mask);
}

glm::vec3 AutoplayPilot::AroundObstacles(const View& view, const glm::vec3& heading, std::uint32_t mask) {
    const float reach = std::max(view.lookAhead, kMinWallLookAhead);
    if (!Blocked(view.position, heading, reach, mask)) {
        _detourSide = 0.f;
        return heading;
    }
    // A wall or rock in the way: the free heading nearest the wanted one, on floor that holds. Once
    // round one side (the right at a tie), that side is kept while the way stays blocked: else the
    // kart would swing from one side to the other in front of the obstacle.
    auto tryDetour = [&](float side, float angle) -> std::optional<glm::vec3> {
        const glm::vec3 detour = RotateAbout(heading, side * angle, kUp);
        if (Blocked(view.position, detour, reach, mask) || !PathSafe(view.position, detour, view.lookAhead)) {
            return std::nullopt;
        }
        _detourSide = side;
        return detour;
    };
    if (_detourSide == 0.f) {
        for (float angle = kDetourStep; angle <= kMaxDetour; angle += kDetourStep) {
            for (const float side : {1.f, -1.f}) {
                if (const auto detour = tryDetour(side, angle)) return *detour;
            }
        }
    } else {
        for (const float side : {_detourSide, -_detourSide}) {
            for (float angle = kDetourStep; angle <= kMaxDetour; angle += kDetourStep) {
                if (const auto detour = tryDetour(side, angle)) return *detour;
            }
        }
    }
    return heading;
}

std::int32_t AutoplayPilot::TurnToward(const View& view, const glm::vec3& point) {
    const glm::vec3 toPoint = Flat(point - view.position);
    if (glm::dot(toPoint, toPoint) < 0.01f) return 0;
    // On the way somewhere far, a kart in the way is gone round like a wall; near, it may be the mark.
    const bool travelling = glm::dot(toPoint, toPoint) > kTravelDistance * kTravelDistance;
    return TurnOnto(view, AroundObstacles(view, SafeNormalize(toPoint), travelling ? kObstacleMask | kKartMask : kObstacleMask));
}

bool AutoplayPilot::WantsPowerUp(const Kart& kart, const View& view, const Kart* nearest, bool cornered,
                                 bool threatened) const {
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
    // A kart that runs a boost, a giant or a jump cannot be shoved: the way out of a hit.
    switch (held.powerUpType) {
    case PowerUpType::SpeedBoost:
        return (threatened || (distance < 12.f && angle < 20.f)) && PathSafe(view.position, view.forward, 12.f);
    case PowerUpType::Giant: return threatened || distance < 9.f;
    case PowerUpType::Jump: return cornered || threatened;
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

    // Thrown back (by a bump, a rock, or a slope too steep to climb) toward the water: the drive
    // only pushes along the nose, so the nose is held against the slide to stop it; turning away
    // would leave the slide unchecked.
    if (view.speed > kSlowSpeed && glm::dot(view.forward, view.moving) < kSlidingBack &&
        !PathSafe(view.position, view.moving, kSlideShare * view.lookAhead)) {
        command.direction = TurnOnto(view, -view.moving);
        _mode = "slideback";
        command.usePowerUp = WantsPowerUp(kart, view, nearest, true, false);
        return command;
    }

    // The kart goes where it moves now and then where it settles: both must have floor.
    if (!PathSafe(view.position, view.moving, kSlideShare * view.lookAhead) ||
        !PathSafe(view.position, view.settling, view.lookAhead)) {
        const std::optional<std::int32_t> escape = EscapeTurn(view);
        // Floor giving way all round: make for where it is going, else the centre.
        command.direction = escape.value_or(TurnToward(view, target.value_or(view.centre)));
        _mode = escape ? "escape" : "noescape";
        command.usePowerUp = WantsPowerUp(kart, view, nearest, !escape.has_value(), false);
        return command;
    }

    _escapeSide = 0;
    const std::optional<glm::vec3> dodge = Dodge(view, others);
    if (dodge) {
        command.direction = TurnOnto(view, *dodge);
        _mode = "dodge";
    } else if (target) {
        command.direction = TurnToward(view, *target);
        _mode = "target";
    } else if (const Kart* prey = Prey(view, others)) {
        command.direction = TurnToward(view, HuntPoint(view, *prey));
        _mode = "hunt";
    } else {
        command.direction = TurnToward(view, view.centre);
        _mode = "centre";
    }
    // Never turn onto a heading that runs out of floor.
    if (command.direction != 0 &&
        !PathSafe(view.position, RotateAbout(view.settling, kTurnCheck * static_cast<float>(command.direction), kUp),
                  view.lookAhead)) {
        command.direction = 0;
        _mode = "held";
    }
    command.usePowerUp = WantsPowerUp(kart, view, nearest, false, dodge.has_value());
    return command;
}

} // namespace Scrumble
