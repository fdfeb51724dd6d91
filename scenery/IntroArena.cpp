#include "scenery/IntroArena.h"

#include <algorithm>
#include <cmath>

#include "arena/HexLayout.h"
#include "core/GameTick.h"
#include "scenery/SceneryKart.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace Scrumble::Game {

namespace {
constexpr float kMaxStep = 1.f / 60.f;         // longer frames are split so bumps never tunnel
constexpr float kArrivedDistance = 3.f;        // a waypoint this close is reached
constexpr float kMinWaypointDistance = 9.f;    // the next waypoint is at least this far
constexpr float kFullLockAngle = 30.f;         // degrees off target that turn at full lock
constexpr float kTurnSlowdown = 0.35f;         // share of speed lost at full lock
constexpr float kSpeedResponse = 2.f;          // per second
constexpr float kShoveDecay = 3.f;             // per second
constexpr float kGravity = 30.f;
constexpr float kHopSpeed = 6.f;
constexpr float kWobbleStiffness = 60.f;
constexpr float kWobbleDamping = 6.f;
constexpr float kWobbleKick = 220.f;           // degrees per second given to a kart that is hit
constexpr float kRecoil = 0.25f;               // share of the shove the hitter takes back
constexpr float kBumpCooldown = 0.7f;
constexpr float kMaxChase = 4.f;               // a charge that has not landed by then is given up
constexpr float kEdgeBrake = 0.3f;             // speed kept by a kart stopped at the rim
constexpr int kRimSamples = 12;                // directions in which the rim margin is checked

glm::vec2 Forward(float headingDegrees) {
    const float h = glm::radians(headingDegrees);
    return {std::sin(h), std::cos(h)};
}

glm::vec2 TileCentre(const HexCoordinates& c) {
    const glm::vec3 p = HexLayout::Center(c);
    return {p.x, p.z};
}

float WrapAngle(float degrees) {
    degrees = std::fmod(degrees + 180.f, 360.f);
    if (degrees < 0.f) degrees += 360.f;
    return degrees - 180.f;
}
} // namespace

bool IntroArena::IsOnArena(glm::vec2 point, float margin) const {
    const auto onSomeTile = [&](glm::vec2 q) {
        const glm::vec3 p(q.x, 0.f, q.y);
        return std::any_of(tiles.begin(), tiles.end(), [&](const HexCoordinates& c) { return HexLayout::Contains(c, p, 0.f); });
    };
    if (!onSomeTile(point)) return false;
    // The margin is kept from the arena's rim, not from the seams between tiles: every point of a
    // ring of that radius around the point must be on a tile too.
    for (int i = 0; i < kRimSamples; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRimSamples);
        if (!onSomeTile(point + margin * glm::vec2(std::cos(a), std::sin(a)))) return false;
    }
    return true;
}

glm::vec2 IntroArena::PickWaypoint(glm::vec2 from) {
    const std::vector<HexCoordinates>& pool = waypoints.empty() ? tiles : waypoints;
    if (pool.empty()) return from;
    glm::vec2 pick = from;
    for (int attempt = 0; attempt < 8; ++attempt) {
        pick = TileCentre(pool[static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(pool.size())))]);
        if (glm::distance(pick, from) >= kMinWaypointDistance) break;
    }
    return pick;
}

void IntroArena::Restart() {
    _random.Seed(kSeed);
    _bumps = 0;
    _nextCharge = _random.Range(0.8f, 1.6f);
    _states.assign(karts.size(), KartState{});
    const std::vector<HexCoordinates>& starts = waypoints.empty() ? tiles : waypoints;
    for (std::size_t i = 0; i < _states.size(); ++i) {
        KartState& kart = _states[i];
        if (!starts.empty()) kart.position = TileCentre(starts[(i * 3) % starts.size()]);
        kart.heading = _random.Range(0.f, 360.f);
        kart.speed = cruiseSpeed * 0.5f;
        kart.waypoint = PickWaypoint(kart.position);
        Show(i, 0.f);
    }
}

void IntroArena::Steer(KartState& kart, float dt) {
    if (kart.chasing >= 0) {
        kart.chaseTime += dt;
        if (kart.chaseTime > kMaxChase) kart.chasing = -1;
    }
    const bool charging = kart.chasing >= 0;
    const glm::vec2 target = charging ? _states[static_cast<std::size_t>(kart.chasing)].position : kart.waypoint;
    const glm::vec2 toTarget = target - kart.position;
    if (!charging && glm::length(toTarget) < kArrivedDistance) kart.waypoint = PickWaypoint(kart.position);

    const float desired = glm::degrees(std::atan2(toTarget.x, toTarget.y));
    kart.turn = glm::clamp(WrapAngle(desired - kart.heading) / kFullLockAngle, -1.f, 1.f);
    kart.heading = std::fmod(kart.heading + kart.turn * turnRate * dt + 360.f, 360.f);
    const float targetSpeed = (charging ? chargeSpeed : cruiseSpeed) * (1.f - kTurnSlowdown * std::abs(kart.turn));
    kart.speed += (targetSpeed - kart.speed) * std::min(1.f, kSpeedResponse * dt);
}

void IntroArena::Move(KartState& kart, float dt) {
    const glm::vec2 next = kart.position + (Forward(kart.heading) * kart.speed + kart.shove) * dt;
    if (IsOnArena(next, edgeMargin)) {
        kart.position = next;
    } else {
        // At the rim: stop sliding and head back in.
        kart.shove = glm::vec2(0.f);
        kart.speed *= kEdgeBrake;
        kart.chasing = -1;
        kart.waypoint = PickWaypoint(kart.position);
    }
    kart.shove *= std::exp(-kShoveDecay * dt);

    kart.hopSpeed -= kGravity * dt;
    kart.hop += kart.hopSpeed * dt;
    if (kart.hop <= 0.f) {
        kart.hop = 0.f;
        kart.hopSpeed = 0.f;
    }
    kart.wobbleSpeed += (-kWobbleStiffness * kart.wobble - kWobbleDamping * kart.wobbleSpeed) * dt;
    kart.wobble += kart.wobbleSpeed * dt;
    kart.cooldown = std::max(0.f, kart.cooldown - dt);
}

void IntroArena::Bump(KartState& a, KartState& b, std::size_t ia, std::size_t ib) {
    const glm::vec2 between = b.position - a.position;
    const float length = glm::length(between);
    const glm::vec2 n = length > 1e-4f ? between / length : Forward(a.heading);
    // The kart whose nose points more at the other is the one that hits.
    const float aFacing = glm::dot(Forward(a.heading), n);
    const float bFacing = glm::dot(Forward(b.heading), -n);
    const bool aHits = aFacing >= bFacing;
    KartState& hitter = aHits ? a : b;
    KartState& victim = aHits ? b : a;
    const glm::vec2 away = aHits ? n : -n;
    const float strength = bumpSpeed * (0.7f + 0.3f * std::max(aHits ? aFacing : bFacing, 0.f));

    victim.shove += away * strength;
    victim.hopSpeed = kHopSpeed;
    // Spun away from the side it was struck on.
    const float side = Forward(victim.heading).x * away.y - Forward(victim.heading).y * away.x;
    victim.wobbleSpeed += side >= 0.f ? kWobbleKick : -kWobbleKick;
    hitter.shove -= away * strength * kRecoil;
    hitter.speed *= 0.4f;
    hitter.wobbleSpeed += side >= 0.f ? -kWobbleKick * 0.35f : kWobbleKick * 0.35f;
    for (KartState* k : {&a, &b}) {
        k->cooldown = kBumpCooldown;
        k->chasing = -1;
        k->waypoint = PickWaypoint(k->position);
    }
    SceneryKart* hitterKart = karts[aHits ? ia : ib];
    if (hitterKart && hitterKart->bumpPuff) hitterKart->bumpPuff->Play();
    ++_bumps;
}

void IntroArena::MaybeStartCharge(float dt) {
    _nextCharge -= dt;
    if (_nextCharge > 0.f || _states.size() < 2) return;
    _nextCharge = _random.Range(minChargeInterval, maxChargeInterval);
    const auto count = static_cast<std::int32_t>(_states.size());
    const std::int32_t attacker = _random.Range(0, count);
    std::int32_t victim = _random.Range(0, count - 1);
    if (victim >= attacker) ++victim;
    KartState& kart = _states[static_cast<std::size_t>(attacker)];
    kart.chasing = victim;
    kart.chaseTime = 0.f;
}

void IntroArena::Show(std::size_t index, float dt) {
    SceneryKart* kart = karts[index];
    if (!kart) return;
    const KartState& s = _states[index];
    Engine::Transform& root = kart->transform();
    root.SetLocalPosition({s.position.x, groundHeight, s.position.y});
    root.SetLocalRotation(Engine::EulerToQuat({0.f, s.heading, 0.f}));
    kart->Drive(dt, s.speed, s.turn);
    // Nose up while rising from a bump, down as it lands.
    kart->SetPose({s.hop, glm::clamp(-s.hopSpeed * 1.5f, -12.f, 12.f), 0.f, s.wobble});
}

void IntroArena::Step(float dt) {
    if (_states.size() != karts.size()) Restart();
    while (dt > 0.f) {
        const float step = std::min(dt, kMaxStep);
        dt -= step;
        MaybeStartCharge(step);
        for (KartState& kart : _states) Steer(kart, step);
        for (KartState& kart : _states) Move(kart, step);
        const float touching = 2.f * SceneryKart::kRadius;
        for (std::size_t i = 0; i < _states.size(); ++i) {
            for (std::size_t j = i + 1; j < _states.size(); ++j) {
                KartState& a = _states[i];
                KartState& b = _states[j];
                const glm::vec2 between = b.position - a.position;
                const float d = glm::length(between);
                if (d >= touching) continue;
                // Pushed apart to just touching, each half the way, unless that leaves the arena.
                const glm::vec2 n = d > 1e-4f ? between / d : Forward(a.heading);
                const glm::vec2 half = n * (touching - d) * 0.5f;
                if (IsOnArena(a.position - half, edgeMargin)) a.position -= half;
                if (IsOnArena(b.position + half, edgeMargin)) b.position += half;
                if (a.cooldown <= 0.f && b.cooldown <= 0.f) Bump(a, b, i, j);
            }
        }
        for (std::size_t i = 0; i < _states.size(); ++i) Show(i, step);
    }
}

void IntroArena::OnEnable() {
    Restart();
    GameTick::Register(TickPhase::Cinematics, this, &IntroArena::StepFrame);
}

void IntroArena::OnDisable() { GameTick::Unregister(TickPhase::Cinematics, this, &IntroArena::StepFrame); }

void IntroArena::StepFrame() { Step(Engine::Time::DeltaTime()); }

void IntroArena::RemapReferences(const Engine::CloneMap& map) {
    for (SceneryKart*& kart : karts) map.Remap(kart);
}

} // namespace Scrumble::Game
