/*
 * Flattens particles and trails into plain arrays for drawing. A frame runs Clear, then
 * AddParticles and AddTrail in whatever order, then SortParticles once the last particles are in,
 * since later ones would land unsorted at the end. Trails share one vertex and index list, so
 * their indices count from the start of that list.
 */
#include "engine/render/EffectBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/TrailRenderer.h"

namespace Engine {

namespace {
// A stable 0..1 value per particle from what it was born with (its index changes as others die).
float SeedOf(const ParticleSystem::Particle& p) {
    // Lifetime 1 and size 0.5 give 7.31 + 6.85 = 14.16, so 0.16; particles equal in both share a
    // seed.
    const float v = p.lifetime * 7.31f + p.size * 13.7f;
    return v - std::floor(v);
}
} // namespace

void EffectBatcher::Clear() {
    _particles.clear();
    _ribbonVertices.clear();
    _ribbonIndices.clear();
}

void EffectBatcher::AddParticles(const ParticleSystem& system) {
    const ParticleShape shape = system.shape;
    const float glow = system.glow;
    for (const ParticleSystem::Particle& p : system.Particles()) {
        ParticleInstance instance;
        instance.position = p.position;
        instance.size = system.SizeOf(p);
        instance.color = system.ColorOf(p);
        if (instance.color.a <= 0.f || instance.size <= 0.f) continue;
        instance.velocity = p.velocity;
        instance.rotation = glm::radians(p.rotation);
        instance.glow = glow;
        instance.seed = SeedOf(p);
        instance.shape = shape;
        _particles.push_back(instance);
    }
}

void EffectBatcher::AddTrail(const TrailRenderer& trail, const glm::vec3& cameraPosition, double now) {
    const std::size_t count = trail.PointCount();
    if (count < 2) return;
    // Taken before this trail adds vertices: with 6 already stored, its first quad starts at index
    // 6.
    const auto base = static_cast<std::uint32_t>(_ribbonVertices.size());
    glm::vec3 lastSide(1.f, 0.f, 0.f);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p = trail.GetPoint(i).position;
        const glm::vec3 before = trail.GetPoint(i > 0 ? i - 1 : i).position;
        const glm::vec3 after = trail.GetPoint(i + 1 < count ? i + 1 : i).position;
        // Across the ribbon: perpendicular to both its direction and the line of sight, so it shows its face.
        const glm::vec3 side = glm::cross(after - before, cameraPosition - p);
        const float length = glm::length(side);
        // The cross product vanishes where points coincide or the ribbon runs along the line of
        // sight; the previous point's side then stands in, avoiding a division by zero.
        if (length > 1e-6f) lastSide = side / length;
        const float age = static_cast<float>(now - trail.GetPoint(i).time);
        const float halfWidth = 0.5f * std::max(trail.WidthAt(age), 0.f);
        const glm::vec4 color = trail.ColorAt(age);
        _ribbonVertices.push_back({p - lastSide * halfWidth, color, -1.f});
        _ribbonVertices.push_back({p + lastSide * halfWidth, color, 1.f});
    }
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t a = base + 2 * i;
        // Two triangles per segment; with a = 0 they are 0, 1, 3 and 0, 3, 2.
        for (std::uint32_t index : {a, a + 1, a + 3, a, a + 3, a + 2}) _ribbonIndices.push_back(index);
    }
}

void EffectBatcher::SortParticles(const glm::vec3& cameraPosition, const glm::vec3& cameraForward) {
    _depths.clear();
    for (std::uint32_t i = 0; i < _particles.size(); ++i) {
        _depths.emplace_back(glm::dot(_particles[i].position - cameraPosition, cameraForward), i);
    }
    // Sorts small depth and index pairs, so each instance is copied once; equal depths may come
    // out in either order.
    std::sort(_depths.begin(), _depths.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    _sorted.clear();
    for (const auto& [depth, index] : _depths) _sorted.push_back(_particles[index]);
    _particles.swap(_sorted);
}

} // namespace Engine
