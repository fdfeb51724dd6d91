#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
constexpr float kShrinkAtMaxDistance = 0.5f; // the disc is half as wide at the highest point
}

std::optional<BlobShadow::Placement> BlobShadow::ComputePlacement(const GroundProvider& fallbackProvider) const {
    const glm::vec3 position = transform().Position() + offset;
    std::optional<float> ground;
    if (groundProvider) ground = groundProvider(position);
    else if (fallbackProvider) ground = fallbackProvider(position);
    else ground = groundHeight;
    if (!ground) return std::nullopt;
    const float height = position.y - *ground;
    // Slightly below the ground still counts (the object's pivot may sit in the floor).
    if (height < -radius || height > maxDistance || maxDistance <= 0.f) return std::nullopt;
    const float t = std::clamp(height / maxDistance, 0.f, 1.f);
    const float r = radius * (1.f - kShrinkAtMaxDistance * t);
    const float a = opacity * (1.f - t) * (1.f - t);
    if (a <= 0.f || r <= 0.f) return std::nullopt;
    return Placement{{position.x, *ground + lift, position.z}, r, a};
}

void BlobShadow::OnEnable() { gameObject()->GetWorld().System<RenderSystem>().AddShadow(this); }

void BlobShadow::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveShadow(this);
}

} // namespace Engine
