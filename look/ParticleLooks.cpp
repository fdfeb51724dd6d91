#include "look/ParticleLooks.h"

namespace Scrumble::Game::Look {

namespace {
using Engine::Gradient;
using Engine::ParticleSettings;
using Engine::ParticleShape;

// The shared starting point: what is drawn, and a seed of its own per effect (its place in the list).
ParticleSettings Base(ParticleLook look, ParticleShape shape, float glow = 0.f) {
    ParticleSettings s;
    s.shape = shape;
    s.glow = glow;
    s.seedSalt = static_cast<std::uint32_t>(look) + 1;
    return s;
}

ParticleSettings Dust() {
    ParticleSettings s = Base(ParticleLook::Dust, ParticleShape::Puff);
    s.duration = 0.6f;
    s.burstCount = 14;
    s.startSpeed = {1.f, 3.f};
    s.startSize = {0.6f, 1.2f};
    s.startLifetime = {0.5f, 1.f};
    s.spreadAngle = 70.f;
    s.shapeRadius = 3.f;
    s.gravity = {0.f, -1.f, 0.f};
    s.drag = 2.f;
    s.endSizeFactor = 1.8f;
    s.colorOverLifetime = Gradient::Fade({0.72f, 0.6f, 0.45f, 0.85f}, {0.72f, 0.6f, 0.45f, 0.f});
    return s;
}

ParticleSettings Smoke() {
    ParticleSettings s = Base(ParticleLook::Smoke, ParticleShape::Puff);
    s.loop = true;
    s.emissionRate = 20.f;
    s.startSpeed = {0.5f, 1.5f};
    s.startSize = {0.5f, 0.9f};
    s.startLifetime = {0.6f, 1.f};
    s.spreadAngle = 25.f;
    s.gravity = {0.f, 0.5f, 0.f};
    s.drag = 1.f;
    s.endSizeFactor = 2.2f;
    s.colorOverLifetime = Gradient::Fade({0.95f, 0.95f, 0.95f, 0.7f}, {0.8f, 0.8f, 0.85f, 0.f});
    return s;
}

ParticleSettings Sparks() {
    ParticleSettings s = Base(ParticleLook::Sparks, ParticleShape::Streak, 0.6f);
    s.loop = true;
    s.emissionRate = 40.f;
    s.startSpeed = {4.f, 8.f};
    s.startSize = {0.08f, 0.15f};
    s.startLifetime = {0.2f, 0.4f};
    s.spreadAngle = 40.f;
    s.gravity = {0.f, -15.f, 0.f};
    s.endSizeFactor = 0.5f;
    s.colorOverLifetime = Gradient{{0.f, {1.f, 0.95f, 0.5f, 1.f}}, {0.6f, {1.f, 0.55f, 0.1f, 1.f}},
                                   {1.f, {1.f, 0.3f, 0.f, 0.f}}};
    return s;
}

ParticleSettings Splash() {
    ParticleSettings s = Base(ParticleLook::Splash, ParticleShape::Droplet);
    s.duration = 0.5f;
    s.burstCount = 30;
    s.startSpeed = {4.f, 8.f};
    s.startSize = {0.3f, 0.6f};
    s.startLifetime = {0.5f, 0.9f};
    s.spreadAngle = 35.f;
    s.shapeRadius = 1.f;
    s.gravity = {0.f, -20.f, 0.f};
    s.endSizeFactor = 0.6f;
    s.colorOverLifetime = Gradient::Fade({0.9f, 1.f, 1.f, 0.95f}, {0.55f, 0.9f, 0.95f, 0.f});
    return s;
}

ParticleSettings Burst() {
    ParticleSettings s = Base(ParticleLook::Burst, ParticleShape::Soft, 0.5f);
    s.duration = 0.3f;
    s.burstCount = 24;
    s.startSpeed = {6.f, 10.f};
    s.startSize = {0.3f, 0.6f};
    s.startLifetime = {0.3f, 0.6f};
    s.spreadAngle = 180.f;
    s.drag = 4.f;
    s.endSizeFactor = 0.2f;
    s.colorOverLifetime = Gradient{{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.4f, {1.f, 0.9f, 0.4f, 1.f}},
                                   {1.f, {1.f, 0.7f, 0.2f, 0.f}}};
    return s;
}

ParticleSettings Confetti() {
    ParticleSettings s = Base(ParticleLook::Confetti, ParticleShape::Flake);
    s.duration = 0.5f;
    s.burstCount = 60;
    s.startSpeed = {6.f, 12.f};
    s.startSize = {0.2f, 0.35f};
    s.startLifetime = {2.f, 3.f};
    s.startSpin = {-360.f, 360.f};
    s.spreadAngle = 35.f;
    s.gravity = {0.f, -4.f, 0.f};
    s.drag = 1.5f;
    s.maxParticles = 96;
    s.startColors = {{1.f, 0.35f, 0.4f, 1.f}, {0.3f, 0.7f, 1.f, 1.f}, {1.f, 0.85f, 0.25f, 1.f},
                     {0.45f, 0.9f, 0.5f, 1.f}, {0.75f, 0.5f, 1.f, 1.f}};
    s.colorOverLifetime = Gradient{{0.f, {1.f, 1.f, 1.f, 1.f}}, {0.8f, {1.f, 1.f, 1.f, 1.f}},
                                   {1.f, {1.f, 1.f, 1.f, 0.f}}};
    return s;
}

ParticleSettings Flames() {
    ParticleSettings s = Base(ParticleLook::Flames, ParticleShape::Flame, 0.4f);
    s.loop = true;
    s.emissionRate = 30.f;
    s.startSpeed = {1.f, 2.5f};
    s.startSize = {0.4f, 0.8f};
    s.startLifetime = {0.3f, 0.6f};
    s.spreadAngle = 15.f;
    s.gravity = {0.f, 3.f, 0.f};
    s.endSizeFactor = 0.3f;
    s.colorOverLifetime = Gradient{{0.f, {1.f, 0.95f, 0.6f, 1.f}}, {0.4f, {1.f, 0.55f, 0.1f, 1.f}},
                                   {1.f, {0.8f, 0.15f, 0.05f, 0.f}}};
    return s;
}
} // namespace

ParticleSettings ParticleLooks::Of(ParticleLook look) {
    switch (look) {
    case ParticleLook::Dust: return Dust();
    case ParticleLook::Smoke: return Smoke();
    case ParticleLook::Sparks: return Sparks();
    case ParticleLook::Splash: return Splash();
    case ParticleLook::Burst: return Burst();
    case ParticleLook::Confetti: return Confetti();
    case ParticleLook::Flames: return Flames();
    }
    return Base(look, ParticleShape::Soft);
}

} // namespace Scrumble::Game::Look
