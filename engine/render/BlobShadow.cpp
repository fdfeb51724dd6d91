#include "engine/render/BlobShadow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
constexpr float kShrinkAtMaxDistance = 0.5f; // the disc is half as wide at the highest point
constexpr float kCastFromAbove = 0.5f;       // the ray starts this far above the point, so a pivot in the floor finds it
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
    // Fades in step with the height: a kart in a small hop keeps most of its shadow.
    const float a = opacity * (1.f - t);
    if (a <= 0.f || r <= 0.f) return std::nullopt;
    const glm::vec3 f = transform().Forward();
    const glm::vec2 flat(f.x, f.z);
    const float flatLength = glm::length(flat);
    // An object looking straight up or down has no forward on the ground: lie along the world's.
    const glm::vec2 forward = flatLength > 1e-3f ? flat / flatLength : glm::vec2(0.f, 1.f);
    return Placement{{position.x, *ground + lift, position.z}, r, r * std::max(stretch, 0.01f), forward, a};
}

BlobShadow::GroundProvider BlobShadow::PhysicsGround(std::uint32_t layerMask, float reach) {
    return [layerMask, reach](glm::vec3 p) -> std::optional<float> {
        RaycastHit hit;
        // Asked while drawing, which must leave the physics world exactly as play left it.
        if (!Physics::RaycastAsStepped(p + glm::vec3(0.f, kCastFromAbove, 0.f), {0.f, -1.f, 0.f}, hit, reach,
                                       layerMask)) {
            return std::nullopt;
        }
        return hit.point.y;
    };
}

void BlobShadow::OnEnable() { gameObject()->GetWorld().System<RenderSystem>().AddShadow(this); }

void BlobShadow::OnDisable() {
    if (auto* system = gameObject()->GetWorld().FindSystem<RenderSystem>()) system->RemoveShadow(this);
}

} // namespace Engine
