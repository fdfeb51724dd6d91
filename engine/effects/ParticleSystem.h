#pragma once
// ---------------------------------------------------------------------------
// ParticleSystem: a small CPU particle effect that game code plays, stops
// and gates, and that the renderer draws from the particles it exposes. What
// the effect looks like is its ParticleSettings, which the program defines
// (a puff of dust, a shower of confetti) and hands over on creation.
//
// Playback follows the usual effect model. Play starts a cycle of `duration`
// seconds: `burstCount` particles at its start and `emissionRate` per second
// through it; a looping system starts the next cycle at once, a one-shot one
// stops emitting and counts as playing until its last particle has died.
// Play while a cycle is still emitting does nothing; once a one-shot cycle
// is over, Play starts a fresh one even while the last particles still fly,
// so a trigger played twice in quick succession (a tile's dust when it
// cracks and again when it falls) gives two puffs.
// Stop ends emission (IsPlaying turns false at once) and lets the particles
// in flight live out their lives; Clear removes them. The emission switch
// (EnableEmission) gates new particles of a playing system without stopping
// it, which is how a kart's smoke comes and goes every frame; a stopped
// system emits nothing whatever the switch says, so code that stopped a
// system plays it again to bring it back. Emit adds particles at once.
//
// Particles live in world space: they leave the object's position (within
// `shapeRadius`) inside a cone of `spreadAngle` degrees around the object's
// up axis, then fly under `gravity` and `drag`. The simulation runs in the
// engine's Update on scaled time, so pausing the game freezes effects too.
//
// While enabled on an active object the system is signed in with the
// world's RenderSystem, which draws its particles from then on.
//
// Promises: the pool is bounded (`maxParticles`; emissions beyond it are
// dropped) and reserved once, so a playing effect allocates nothing per
// frame. Chance comes from the system's own generator, seeded from `seed`
// or, when that is 0, from `seedSalt` and the place of the first play, so a
// seeded run looks the same every time and effects never draw from the
// game's shared random stream (cosmetic changes cannot change gameplay).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/effects/ParticleSettings.h"

namespace Engine {

// The settings are public fields of the system: templates and game code tune them one by one.
class ParticleSystem final : public Behaviour<ParticleSystem>, public ParticleSettings {
public:
    struct Particle {
        glm::vec3 position{0.f}; // world space
        glm::vec3 velocity{0.f};
        glm::vec4 tint{1.f};     // start colour, multiplied by the colour over lifetime
        float age = 0.f;         // seconds since birth
        float lifetime = 1.f;    // seconds it lives
        float size = 1.f;        // size at birth
        float rotation = 0.f;    // degrees, for sprites that spin (confetti)
        float spin = 0.f;        // degrees per second
    };

    // An effect with the default settings.
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& settings) : ParticleSettings(settings) {}

    // Takes all of `settings` at once (playback state and particles in flight are kept).
    void Use(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }

    // --- Playback (called by game code) ---
    // Starts a cycle with its burst; does nothing while a cycle is still emitting.
    void Play();
    // Ends emission; particles in flight live on.
    void Stop();
    // Removes every particle (playback state unchanged).
    void Clear();
    // Adds `count` particles now, playing or not (bounded by the pool).
    void Emit(int count);
    void EnableEmission(bool enabled) { _emissionEnabled = enabled; }
    // The emission switch (not whether particles are being born right now).
    bool IsEmitting() const { return _emissionEnabled; }
    // From Play until Stop, or until a one-shot cycle has ended and its particles have died.
    bool IsPlaying() const { return _playing; }
    // A cycle is running: looping, or a one-shot one within its duration.
    bool IsInCycle() const { return _playing && (loop || _time < duration); }
    // Any particle alive.
    bool IsAlive() const { return !_particles.empty(); }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _time; }

    // --- For the renderer ---
    std::span<const Particle> Particles() const { return _particles; }
    std::size_t ParticleCount() const { return _particles.size(); }
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances particles and emission by deltaTime seconds (Update does this each frame).
    void Simulate(float deltaTime);

    // Signs in with the render system while enabled, so the renderer finds the particles without a search.
    void OnEnable() override;
    void OnDisable() override;
    // Runs on a fresh copy (an effect of an object made from a template, or of a pooled object):
    // the copy takes its pool now, while it is being made, not at its first activation in play.
    void RemapReferences(const CloneMap& map) override;
    void Update() override;

private:
    // Takes room for maxParticles particles, once.
    void ReservePool();
    void Spawn(int count);
    void SeedIfNeeded();

    std::vector<Particle> _particles;
    Random _random{1};
    float _time = 0.f;
    float _emitCarry = 0.f;
    bool _playing = false;
    bool _emissionEnabled = true;
    bool _seeded = false;
};

} // namespace Engine
