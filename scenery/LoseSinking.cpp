/*
 * Plays a kart's fall, bobbing and sinking as a loop of kCycle seconds. Pose works from the time
 * alone, so any moment can be shown directly; Play applies it and handles what depends on the
 * previous call, such as wheel time and the splash. OnEnable rewinds, and the cinematics tick then
 * moves the clock on through PlayOn.
 */
#include "scenery/LoseSinking.h"

#include <algorithm>
#include <cmath>

#include "core/GameTick.h"
#include "scenery/SceneryKart.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace Scrumble::Game {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kFloatHeight = -0.4f;      // where the kart floats once it has settled
constexpr float kPanicWheelSpeed = 14.f;   // the wheels spin on in the water
constexpr float kRivalHopHeight = 1.3f;
constexpr float kRivalHopsPerSecond = 1.6f;

float CycleTime(float seconds) {
    const float c = std::fmod(seconds, LoseSinking::kCycle);
    return c < 0.f ? c + LoseSinking::kCycle : c;
}
} // namespace

// Each stage takes over where the one before it ends, so edit both sides of a boundary together:
// the fall ends at height 0 and pitch 30, and the bob starts there and ends near -0.4 and pitch
// 22.
LoseSinking::Moment LoseSinking::Pose(float seconds) const {
    const float c = CycleTime(seconds);
    Moment m;
    if (c < kFallEnd) {
        // Tumbling off the edge, faster and faster, tipping onto its nose.
        const float t = c / kFallEnd;
        m.height = fallHeight * (1.f - t * t);
        m.pitch = -15.f + 45.f * t;
        m.roll = 20.f * t;
        m.yaw = 50.f * t;
    } else if (c < kBobEnd) {
        // Plunged in: goes under, comes back up and bobs, less and less, settling where it floats.
        const float u = (c - kFallEnd) / (kBobEnd - kFallEnd);
        const float fade = std::exp(-4.f * u);
        // The cosine brings the kart to its floating height while the sine swings it around that:
        // a sixth of the way in, the height is about -0.86.
        m.height = kFloatHeight * (1.f - fade * std::cos(3.f * kPi * u)) - 0.9f * fade * std::sin(3.f * kPi * u);
        m.pitch = 30.f - 8.f * u;
        m.roll = 20.f - 12.f * u;
        m.yaw = 50.f;
        m.foam = 3.8f - 0.8f * u;
    } else if (c < kSinkEnd) {
        // Going down nose first, rocking, slowly at first.
        const float since = c - kBobEnd;
        const float v = since / (kSinkEnd - kBobEnd);
        // Squaring v makes the start slow; at v = 1 the float height cancels out and leaves
        // -sinkDepth, matching the last stage.
        m.height = kFloatHeight - (sinkDepth + kFloatHeight) * v * v;
        m.pitch = 22.f + 18.f * v + 4.f * std::sin(since * 5.f);
        m.roll = 8.f + 6.f * std::sin(since * 3.3f);
        m.yaw = 50.f + 10.f * std::sin(since * 2.f);
        m.foam = 3.f * (1.f - v);
    } else {
        m.height = -sinkDepth;
        m.pitch = 40.f;
        m.yaw = 50.f;
    }
    return m;
}

void LoseSinking::Play(float seconds) {
    // The first call after enabling and a step back in time both give 0, so Drive gets no negative
    // time.
    const float dt = _lastCycleTime < 0.f ? 0.f : std::max(0.f, seconds - _time);
    _time = seconds;
    const float c = CycleTime(seconds);
    const float previous = _lastCycleTime;
    _lastCycleTime = c;

    const Moment m = Pose(seconds);
    if (kart) {
        kart->Drive(dt, kPanicWheelSpeed, 0.f);
        kart->SetPose({m.height, m.pitch, m.roll, m.yaw});
    }
    // The splash once per cycle, the moment the kart reaches the water.
    const bool hitWater = previous >= 0.f && (previous < kFallEnd ? c >= kFallEnd : c < previous && c >= kFallEnd);
    // A long frame that jumps from late in one cycle to past the next fall still splashes; one
    // that lands within the fall waits for the water.
    if (splash && hitWater) splash->Play();
    if (bubbles) {
        const bool under = c >= kBobEnd && c < kSinkEnd;
        if (under && !bubbles->IsPlaying()) bubbles->Play();
        if (!under && bubbles->IsPlaying()) bubbles->Stop();
    }
    if (foam) {
        foam->gameObject()->SetActive(m.foam > 0.f);
        if (m.foam > 0.f) foam->SetLocalScale({m.foam, 1.f, m.foam});
    }
    if (rival) {
        const float hop = std::abs(std::sin(c * kPi * kRivalHopsPerSecond));
        rival->Drive(dt, 0.f, 0.f);
        rival->SetPose({kRivalHopHeight * hop, -8.f * hop, 0.f, 12.f * std::sin(c * 2.f)});
    }
}

void LoseSinking::OnEnable() {
    _time = 0.f;
    // Negative marks that nothing has been played yet, so Play(0) cannot count as a plunge.
    _lastCycleTime = -1.f;
    if (splash) splash->Clear();
    Play(0.f);
    GameTick::Register(TickPhase::Cinematics, this, &LoseSinking::PlayOn);
}

void LoseSinking::OnDisable() {
    GameTick::Unregister(TickPhase::Cinematics, this, &LoseSinking::PlayOn);
    if (bubbles) bubbles->Stop();
}

void LoseSinking::PlayOn() { Play(_time + Engine::Time::DeltaTime()); }

void LoseSinking::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(kart, rival, splash, bubbles, foam);
}

} // namespace Scrumble::Game
