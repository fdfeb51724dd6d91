/*
 * Births, moves and retires particles in one bounded pool. Play, Emit and Simulate all create
 * particles through Spawn, and Play and Emit seed the generator before their first draw. Simulate
 * ages the living first, then advances the cycle clock and turns the emission rate into whole
 * births. Enabling signs the system in with the renderer before any automatic Play, and disabling
 * signs it out.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/portable/BitCast.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {

// Each step depends on the hash so far, so the order in which values are mixed is part of the
// seed.
std::uint64_t MixSeed(std::uint64_t h, std::uint64_t value) {
    h ^= value + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

} // namespace

void ParticleSystem::Play() {
    if (IsInCycle()) return;
    SeedIfNeeded();
    _playing = true;
    _time = 0.f;
    _emitCarry = 0.f;
    if (_emissionEnabled) Spawn(burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    SeedIfNeeded();
    Spawn(count);
}

// A lifetime of zero or less counts as the end of life, which also avoids dividing by zero.
glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = particle.lifetime > 0.f ? particle.age / particle.lifetime : 1.f;
    return particle.tint * colorOverLifetime.Evaluate(life);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float life = particle.lifetime > 0.f ? std::clamp(particle.age / particle.lifetime, 0.f, 1.f) : 1.f;
    // Linear from birth to death: size 2 with endSizeFactor 0.5 is 1.5 at half life and 1 at the
    // end.
    return particle.size * (1.f + (endSizeFactor - 1.f) * life);
}

void ParticleSystem::Simulate(float deltaTime) {
    const float dt = std::max(deltaTime, 0.f);

    // Live particles first, so those born below start their lives at age 0.
    const float keep = std::max(0.f, 1.f - drag * dt);
    // A dead particle is overwritten by the last one and the pool shrinks, so removal is cheap but
    // order is not kept. The index stays put because the particle moved in has not been aged yet.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity is updated before position, so gravity acts within the same step. With drag 2
        // and a step of 0.1 s, 0.8 of the velocity is kept; the clamp at zero stops a long step
        // from reversing the flight.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    if (!_playing) return;
    const float before = _time;
    _time += dt;
    float emittingTime = dt;
    if (loop) {
        if (duration > 0.f) {
            // One long step may cross several cycles, each with its burst: from 0.9 s with
            // duration 1, a step of 2.3 s gives three bursts and leaves about 0.2 s. The check on
            // duration above keeps this loop finite.
            while (_time >= duration) {
                _time -= duration;
                if (_emissionEnabled) Spawn(burstCount);
            }
        }
    } else {
        // Counts only the part of the step inside the cycle: from 0.9 s with duration 1, a step of
        // 0.3 s emits for 0.1 s.
        emittingTime = std::max(0.f, std::min(_time, duration) - std::min(before, duration));
    }
    if (_emissionEnabled && emissionRate > 0.f) {
        // The fraction left over is carried to the next step, so slow rates still emit: 1.5 births
        // due give one now and carry 0.5. Births that a full pool drops are not carried.
        _emitCarry += emissionRate * emittingTime;
        const int count = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(count);
        Spawn(count);
    }
    // Tested after emission, so particles born in this very step still keep the effect playing.
    if (!loop && _time >= duration && _particles.empty()) _playing = false;
}

void ParticleSystem::ReservePool() {
    if (maxParticles > 0 && _particles.capacity() < static_cast<std::size_t>(maxParticles))
        _particles.reserve(static_cast<std::size_t>(maxParticles));
}

void ParticleSystem::RemapReferences(const CloneMap&) { ReservePool(); }

void ParticleSystem::OnEnable() {
    gameObject()->GetWorld().System<RenderSystem>().AddParticleSystem(this);
    // The pool is taken at the latest while the effect comes into play, so its first puff in a
    // match costs nothing.
    ReservePool();
    if (!playOnEnable) return;
    // Gets past Play's check for a running cycle, so enabling restarts the effect even if it was
    // disabled halfway. Particles still in the pool stay.
    _playing = false;
    Play();
}

void ParticleSystem::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveParticleSystem(this);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::SeedIfNeeded() {
    if (_seeded) return;
    // Seeding happens once; later changes to the seed, the salt or the object's place have no
    // effect on the generator.
    _seeded = true;
    std::uint64_t h = seed;
    if (h == 0) {
        // The place of the first play tells apart the many systems of one kind, reproducibly.
        const glm::vec3 p = gameObject() ? transform().Position() : glm::vec3(0.f);
        h = MixSeed(0x5EED0000ull, seedSalt);
        h = MixSeed(h, BitCast<std::uint32_t>(p.x));
        h = MixSeed(h, BitCast<std::uint32_t>(p.y));
        h = MixSeed(h, BitCast<std::uint32_t>(p.z));
    }
    _random.Seed(h);
}

void ParticleSystem::Spawn(int count) {
    if (count <= 0 || maxParticles <= 0) return;
    if (_particles.capacity() < static_cast<std::size_t>(maxParticles)) _particles.reserve(maxParticles);
    const glm::vec3 origin = gameObject() ? transform().Position() : glm::vec3(0.f);
    const glm::quat rotation = gameObject() ? transform().Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    // The cosine is drawn evenly between this and 1, which spreads directions evenly over the cap;
    // at 180 degrees it reaches -1 and covers the whole sphere.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.f, 180.f)));
    for (int i = 0; i < count && _particles.size() < static_cast<std::size_t>(maxParticles); ++i) {
        Particle p;
        // Direction within the cone around the object's up axis, uniform over the cone's cap.
        const float cosTheta = 1.f - _random.Value() * (1.f - cosSpread);
        // Rounding could push the difference just below zero, and its root would be NaN.
        const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        const float phi = _random.Value() * glm::two_pi<float>();
        const glm::vec3 direction(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // Birth place within a disc across the object's up axis.
        const float radius = shapeRadius * std::sqrt(_random.Value());
        // The square root in the radius keeps births even over the disc's area; a plain draw would
        // crowd the centre.
        const float angle = _random.Value() * glm::two_pi<float>();
        const glm::vec3 offset(radius * std::cos(angle), 0.f, radius * std::sin(angle));

        p.position = origin + rotation * offset;
        p.velocity = rotation * direction * _random.Range(startSpeed.min, startSpeed.max);
        p.size = _random.Range(startSize.min, startSize.max);
        p.lifetime = _random.Range(startLifetime.min, startLifetime.max);
        p.spin = _random.Range(startSpin.min, startSpin.max);
        p.rotation = _random.Value() * 360.f;
        // With no start colours the tint stays white and no number is drawn. The order of draws in
        // this loop decides how a seeded effect looks.
        if (!startColors.empty())
            p.tint = startColors[static_cast<std::size_t>(_random.Range(0, static_cast<int32_t>(startColors.size())))];
        _particles.push_back(p);
    }
}

} // namespace Engine
