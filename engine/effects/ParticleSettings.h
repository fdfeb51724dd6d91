#pragma once
// ---------------------------------------------------------------------------
// ParticleSettings: everything that makes one particle effect look and move
// like itself (how it emits, how its particles fly, fade and are drawn), as
// one value a program defines once per kind of effect and hands to every
// ParticleSystem that plays it. The engine defines no effects of its own;
// the defaults below are a plain white one-second effect that emits nothing
// until told to.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct ParticleSettings {
    // A value drawn uniformly between min and max (both included) for each particle.
    struct Range {
        float min = 0.f;
        float max = 0.f;
    };

    ParticleShape shape = ParticleShape::Soft; // what the renderer draws each particle as
    float glow = 0.f;                          // 0 blends over the scene, 1 adds its light (see ParticleInstance)
    std::uint32_t seedSalt = 0;                // mixed into a derived seed: effects of two kinds at one place differ
    float duration = 1.f;                      // seconds of one emission cycle
    bool loop = false;                         // cycles repeat until Stop
    bool playOnEnable = false;                 // restarts every time the object becomes active
    float emissionRate = 0.f;                  // particles per second while emitting
    int burstCount = 0;                        // particles at the start of every cycle
    Range startSpeed{1.f, 1.f};                // units per second
    Range startSize{1.f, 1.f};                 // units
    Range startLifetime{1.f, 1.f};             // seconds
    Range startSpin{0.f, 0.f};                 // degrees per second
    float spreadAngle = 30.f;                  // half-angle of the launch cone around up; 180 sends every way
    float shapeRadius = 0.f;                   // particles are born within this distance of the object
    glm::vec3 gravity{0.f};                    // world acceleration on every particle
    float drag = 0.f;                          // share of velocity lost per second
    float endSizeFactor = 1.f;                 // size at death relative to birth (linear over life)
    Gradient colorOverLifetime{};              // multiplied with the particle's tint, over age / lifetime
    std::vector<glm::vec4> startColors{};      // a tint is drawn from these; empty means white
    int maxParticles = 64;                     // pool size
    std::uint64_t seed = 0;                    // 0: derived from seedSalt and the place of the first play
};

} // namespace Engine
