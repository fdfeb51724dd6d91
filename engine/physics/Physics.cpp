/*
 * Forwards static calls to the PhysicsWorld of the current world, looked up anew on each call, so
 * no state is kept here and answers follow whichever world is current. Layer lookups go to that
 * world's matrix, while layer changes go through the world itself, which must also have its
 * colliders and bodies paired anew.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask) {
    RaycastHit ignored;
    // Passing a hit selects the overload that fills one; only its yes or no is returned.
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::RaycastAsStepped(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance, std::uint32_t layerMask) {
    return PhysicsWorld::Current().RaycastAsStepped(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, hit, maxDistance, layerMask);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
    return PhysicsWorld::Current().CheckSphere(center, radius, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> out,
                                   std::uint32_t layerMask) {
    return PhysicsWorld::Current().OverlapSphereNonAlloc(center, radius, out, layerMask);
}

// The matrix changes at once, but Bullet's existing pairs are renewed only at the next sync.
// Asking for the state already set does nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore); }

// The matrix records which pairs meet, so the answer is inverted.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Current().Layers().Collides(a, b); }

const std::string& Physics::LayerToName(int layer) { return PhysicsWorld::Current().Layers().Name(layer); }

int Physics::NameToLayer(std::string_view name) { return PhysicsWorld::Current().Layers().Find(name); }

std::uint32_t Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        // The check keeps -1 from being used as a shift count. Names on layers 0 and 3 give 1 | 8
        // = 9.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

glm::vec3 Physics::Gravity() { return PhysicsWorld::Current().Gravity(); }

void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Current().SetGravity(gravity); }

// Runs the full sync pass even when nothing has moved.
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

} // namespace Engine
