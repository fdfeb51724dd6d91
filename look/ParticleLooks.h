#pragma once
// ---------------------------------------------------------------------------
// ParticleLooks: the game's particle effects, one ParticleSettings each, so
// every tile's dust, every kart's smoke and every win's confetti look alike
// wherever they are made.
//   Dust      a low brown puff around a tile
//   Smoke     a steady soft trail of rising puffs
//   Sparks    fast bright specks that fall quickly
//   Splash    water thrown up where a kart hits the surface
//   Burst     a quick round pop (hits, pick-ups, dashes)
//   Confetti  a shower of spinning coloured flakes for a win
//   Flames    licking tongues of fire that rise and shrink
// Fire, sparks and bursts give off light, but only partly: light added to
// pale tiles turns white and vanishes, so they also cover a little of what
// is behind them and keep their colour.
// ---------------------------------------------------------------------------
#include "engine/effects/ParticleSettings.h"

namespace Scrumble::Game::Look {

enum class ParticleLook { Dust, Smoke, Sparks, Splash, Burst, Confetti, Flames };

class ParticleLooks {
public:
    // The settings of that effect (a fresh copy: callers may tune it further).
    static Engine::ParticleSettings Of(ParticleLook look);
};

} // namespace Scrumble::Game::Look
