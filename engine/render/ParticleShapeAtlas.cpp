#include "engine/render/ParticleShapeAtlas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float Saturate(float x) { return std::clamp(x, 0.f, 1.f); }
float SmoothStep(float e0, float e1, float x) {
    const float t = Saturate((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::lround(Saturate(x) * 255.f)); }
} // namespace

// The same shapes the particle shader drew per pixel before; see ParticleShape for what each is.
glm::vec3 ParticleShapeAtlas::Sample(ParticleShape shape, glm::vec2 uv) {
    const float r = glm::length(uv);
    float coverage = 0.f, shade = 1.f, hot = 0.f;
    switch (shape) {
    case ParticleShape::Soft: { // soft glow, brightest at the centre
        const float falloff = Saturate(1.f - r);
        coverage = falloff * std::sqrt(falloff) * (1.f - 0.25f * falloff);
        hot = 0.5f * Saturate(1.f - 2.f * r);
        break;
    }
    case ParticleShape::Puff: { // five lumps round the edge (unturned)
        const float a = std::atan2(uv.y, uv.x);
        const float edge = 0.82f + 0.1f * std::cos(5.f * a);
        coverage = 1.f - SmoothStep(edge - 0.4f, edge, r);
        break;
    }
    case ParticleShape::Streak: // bright core along its length
        coverage = (1.f - SmoothStep(0.3f, 1.f, std::abs(uv.y))) * (1.f - SmoothStep(0.4f, 1.f, std::abs(uv.x)));
        hot = 0.5f * (1.f - SmoothStep(0.f, 0.4f, std::abs(uv.y)));
        break;
    case ParticleShape::Droplet: { // round drop, darker at its rim, with a highlight
        coverage = 1.f - SmoothStep(0.82f, 1.f, r);
        shade = 0.85f + 0.15f * (1.f - r);
        hot = 0.85f * (1.f - SmoothStep(0.f, 0.32f, glm::length(uv - glm::vec2(-0.3f, 0.35f))));
        break;
    }
    case ParticleShape::Flake: // a crisp little square
        coverage = 1.f - SmoothStep(0.82f, 1.f, std::max(std::abs(uv.x), std::abs(uv.y)));
        break;
    case ParticleShape::Flame: { // a tongue narrowing upward, white-hot at the base of its core
        const float up = uv.y * 0.5f + 0.5f;
        const float width = std::max(1.f - 0.8f * up * up, 0.15f);
        const float q = glm::length(glm::vec2(uv.x / width, uv.y < 0.f ? uv.y : uv.y * 0.75f));
        coverage = 1.f - SmoothStep(0.45f, 1.f, q);
        hot = 0.7f * (1.f - SmoothStep(0.f, 0.55f, q)) * (1.f - up);
        break;
    }
    }
    return {coverage, shade, hot};
}

std::vector<std::uint8_t> ParticleShapeAtlas::Texels() {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kShapes) * kSize * kSize * 4);
    std::size_t i = 0;
    for (int layer = 0; layer < kShapes; ++layer) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const glm::vec3 s = Sample(static_cast<ParticleShape>(layer), {TexelPoint(x), TexelPoint(y)});
                out[i++] = Byte(s.x);
                out[i++] = Byte((s.y - kShadeFloor) / kShadeRange);
                out[i++] = Byte(s.z);
                out[i++] = 255;
            }
        }
    }
    return out;
}

} // namespace Engine
