#pragma once
// ---------------------------------------------------------------------------
// EffectBatcher: turns the frame's particle systems and trails into what a
// renderer draws in a couple of calls, whatever the number of effects.
//
// Every live particle of every system becomes one ParticleInstance with the
// shape and glow of its system's settings, all in one list sorted back to front
// (so soft particles blend in the right order, and glowing ones, which add
// light, do not care). Every trail with two points or more becomes a strip
// of a single ribbon mesh, two vertices per point, turned toward the camera
// and narrowing and fading from the newest point to the oldest as the trail
// says. The storage is kept from frame to frame, so steady effects allocate
// nothing. Works on the CPU only: tests check it without a GPU.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer;

class EffectBatcher {
public:
    void Clear();
    void AddParticles(const ParticleSystem& system);
    // `now` is the game time the trail's point ages are measured from.
    void AddTrail(const TrailRenderer& trail, const glm::vec3& cameraPosition, double now);
    // Orders the particles from the farthest to the nearest along the camera's view direction.
    void SortParticles(const glm::vec3& cameraPosition, const glm::vec3& cameraForward);

    std::span<const ParticleInstance> Particles() const { return _particles; }
    RibbonBatch Ribbons() const { return {_ribbonVertices, _ribbonIndices}; }

private:
    std::vector<ParticleInstance> _particles;
    std::vector<ParticleInstance> _sorted;
    std::vector<std::pair<float, std::uint32_t>> _depths;
    std::vector<RibbonVertex> _ribbonVertices;
    std::vector<std::uint32_t> _ribbonIndices;
};

} // namespace Engine
