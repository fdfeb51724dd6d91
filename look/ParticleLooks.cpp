/*
 * Maps each effect name to a settings value built afresh on every call, so a caller may change its
 * copy freely. Of picks the builder, and each builder fills in only the fields that differ from
 * the defaults. Designated initialisers must follow the order in which ParticleSettings declares
 * its fields, so a new field has to go in its proper place. Salt follows the enum's values:
 * inserting an effect in the middle shifts the seeds of those after it.
 */
#include "look/ParticleLooks.h"

namespace Scrumble::Game::Look {

namespace {
using Engine::Gradient;
using Engine::ParticleSettings;
using Engine::ParticleShape;

// A seed of its own per effect: its place in the list.
constexpr std::uint32_t Salt(ParticleLook look) { return static_cast<std::uint32_t>(look) + 1; }

// Each effect names what is drawn, how it emits, how its particles are born and fly, and how they colour;
// what it leaves out keeps the plain defaults (no loop, no burst, no gravity, 64 particles).
ParticleSettings Dust() {
    // One burst of 14 with no loop; puffs swell as they fade, one born at size 1 ending at 1.8.
    return {.shape = ParticleShape::Puff, .seedSalt = Salt(ParticleLook::Dust), .duration = 0.6f, .burstCount = 14,
            .startSpeed = {1.f, 3.f}, .startSize = {0.6f, 1.2f}, .startLifetime = {0.5f, 1.f},
            .spreadAngle = 70.f, .shapeRadius = 3.f, .gravity = {0.f, -1.f, 0.f}, .drag = 2.f, .endSizeFactor = 1.8f,
            .colorOverLifetime = Gradient::Fade({0.72f, 0.6f, 0.45f, 0.85f}, {0.72f, 0.6f, 0.45f, 0.f})};
}

ParticleSettings Smoke() {
    // Loops, with the upward gravity making the smoke rise. At 20 a second and at most 1 s of life
    // about 20 are alive, well under the default cap of 64.
    return {.shape = ParticleShape::Puff, .seedSalt = Salt(ParticleLook::Smoke), .loop = true, .emissionRate = 20.f,
            .startSpeed = {0.5f, 1.5f}, .startSize = {0.5f, 0.9f}, .startLifetime = {0.6f, 1.f},
            .spreadAngle = 25.f, .gravity = {0.f, 0.5f, 0.f}, .drag = 1.f, .endSizeFactor = 2.2f,
            .colorOverLifetime = Gradient::Fade({0.95f, 0.95f, 0.95f, 0.7f}, {0.8f, 0.8f, 0.85f, 0.f})};
}

ParticleSettings Sparks() {
    // Short lives keep the fast rate cheap: 40 a second for at most 0.4 s is about 16 alive.
    return {.shape = ParticleShape::Streak, .glow = 0.6f, .seedSalt = Salt(ParticleLook::Sparks), .loop = true,
            .emissionRate = 40.f, .startSpeed = {4.f, 8.f}, .startSize = {0.08f, 0.15f}, .startLifetime = {0.2f, 0.4f},
            .spreadAngle = 40.f, .gravity = {0.f, -15.f, 0.f}, .endSizeFactor = 0.5f,
            .colorOverLifetime = Gradient{{0.f, {1.f, 0.95f, 0.5f, 1.f}}, {0.6f, {1.f, 0.55f, 0.1f, 1.f}},
                                          {1.f, {1.f, 0.3f, 0.f, 0.f}}}};
}

ParticleSettings Splash() {
    // Under this gravity alone a droplet sent straight up at 8 stops rising after 8 / 20 = 0.4 s,
    // within even the shortest life of 0.5 s, so it is seen to fall back.
    return {.shape = ParticleShape::Droplet, .seedSalt = Salt(ParticleLook::Splash), .duration = 0.5f,
            .burstCount = 30, .startSpeed = {4.f, 8.f}, .startSize = {0.3f, 0.6f}, .startLifetime = {0.5f, 0.9f},
            .spreadAngle = 35.f, .shapeRadius = 1.f, .gravity = {0.f, -20.f, 0.f}, .endSizeFactor = 0.6f,
            .colorOverLifetime = Gradient::Fade({0.9f, 1.f, 1.f, 0.95f}, {0.55f, 0.9f, 0.95f, 0.f})};
}

ParticleSettings Burst() {
    // The 180 degree spread throws particles every way; strong drag then brakes them, and no
    // gravity is set.
    return {.shape = ParticleShape::Soft, .glow = 0.5f, .seedSalt = Salt(ParticleLook::Burst), .duration = 0.3f,
            .burstCount = 24, .startSpeed = {6.f, 10.f}, .startSize = {0.3f, 0.6f}, .startLifetime = {0.3f, 0.6f},
            .spreadAngle = 180.f, .drag = 4.f, .endSizeFactor = 0.2f,
            .colorOverLifetime = Gradient{{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.4f, {1.f, 0.9f, 0.4f, 1.f}},
                                          {1.f, {1.f, 0.7f, 0.2f, 0.f}}}};
}

ParticleSettings Confetti() {
    // The gradient stays white and changes only alpha, leaving the hue to startColors. A flake
    // that lives 3 s is opaque for 0.8 of that, 2.4 s, and then fades. The cap of 96 leaves room
    // for 36 beyond one burst.
    return {.shape = ParticleShape::Flake, .seedSalt = Salt(ParticleLook::Confetti), .duration = 0.5f,
            .burstCount = 60, .startSpeed = {6.f, 12.f}, .startSize = {0.2f, 0.35f}, .startLifetime = {2.f, 3.f},
            .startSpin = {-360.f, 360.f}, .spreadAngle = 35.f, .gravity = {0.f, -4.f, 0.f}, .drag = 1.5f,
            .colorOverLifetime = Gradient{{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.8f, {1.f, 1.f, 1.f, 1.f}},
                                          {1.f, {1.f, 1.f, 1.f, 0.f}}},
            .startColors = {{1.f, 0.35f, 0.4f, 1.f}, {0.3f, 0.7f, 1.f, 1.f}, {1.f, 0.85f, 0.25f, 1.f},
                            {0.45f, 0.9f, 0.5f, 1.f}, {0.75f, 0.5f, 1.f, 1.f}},
            .maxParticles = 96};
}

ParticleSettings Flames() {
    // Upward gravity speeds the flames up as they shrink to 0.3 of their birth size; about 18 are
    // alive at most, from 30 a second and 0.6 s.
    return {.shape = ParticleShape::Flame, .glow = 0.4f, .seedSalt = Salt(ParticleLook::Flames), .loop = true,
            .emissionRate = 30.f, .startSpeed = {1.f, 2.5f}, .startSize = {0.4f, 0.8f}, .startLifetime = {0.3f, 0.6f},
            .spreadAngle = 15.f, .gravity = {0.f, 3.f, 0.f}, .endSizeFactor = 0.3f,
            .colorOverLifetime = Gradient{{0.f, {1.f, 0.95f, 0.6f, 1.f}}, {0.4f, {1.f, 0.55f, 0.1f, 1.f}},
                                          {1.f, {0.8f, 0.15f, 0.05f, 0.f}}}};
}
} // namespace

ParticleSettings ParticleLooks::Of(ParticleLook look) {
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // an effect added without a builder.
    switch (look) {
    case ParticleLook::Dust: return Dust();
    case ParticleLook::Smoke: return Smoke();
    case ParticleLook::Sparks: return Sparks();
    case ParticleLook::Splash: return Splash();
    case ParticleLook::Burst: return Burst();
    case ParticleLook::Confetti: return Confetti();
    case ParticleLook::Flames: return Flames();
    }
    // Reached only by a value outside the cases above; it gets the plain defaults with a seed of
    // its own.
    return {.seedSalt = Salt(look)};
}

} // namespace Scrumble::Game::Look
