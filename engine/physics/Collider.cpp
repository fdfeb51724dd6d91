/*
 * Setters record what changed in flags and ask the physics world, if the collider is in one, for a
 * sync; they do not touch the Bullet shape or pose themselves. Enabling registers the collider
 * with its world's PhysicsWorld, and disabling or destroying it takes it out. Geometric queries go
 * another way: they carry the world-space ray, sphere or point into the collider's frame, ask
 * Solid(), and carry the answer back.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() = default;

// The physics fields keep their defaults, so the copy is in no world and shares no Bullet object
// with the source.
Collider::Collider(const Collider& other)
    : Component(other), _isTrigger(other._isTrigger), _center(other._center), _material(other._material) {}

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    _rebuild = true;
    if (_world) _world->RequestSync(true); // queries watch solid colliders only
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    // BuildShape centres the shape on its own origin, so a new offset moves it without a rebuild.
    _poseDirty = true;
    if (_world) _world->RequestSync();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
    // Contacts already touching keep the old mix unless the collider re-enters the world.
    _rebuild = true;
    if (_world) _world->RequestSync();
}

void Collider::ShapeChanged() {
    _shapeDirty = true;
    if (_world) _world->RequestSync();
}

int Collider::Layer() const { return gameObject()->Layer(); }

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::NearestBody(*this); }

glm::vec3 Collider::WorldCenter() const { return transform().TransformPoint(_center); }

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance) const {
    const float length = glm::length(direction);
    // Written this way round, the test also turns away a NaN length.
    if (!(length > 0.f)) return false;
    // maxDistance counts world units whatever the direction's length: (0, 0, 5) with a maxDistance
    // of 10 reaches 10 units, not 50.
    const glm::vec3 unit = direction / length;
    float distance = 0.f;
    glm::vec3 normal(0.f);
    if (!IntersectRay(origin, unit, distance, normal) || distance > maxDistance) return false;
    hit.distance = distance;
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

glm::vec3 Collider::Scale() const { return glm::abs(transform().LossyScale()); }

// The polytope lives in the collider's frame: centred on WorldCenter() and turned with the object.
bool Collider::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                            glm::vec3& normal) const {
    const glm::quat rotation = transform().Rotation();
    const glm::quat inverse = glm::inverse(rotation);
    // Only offset and rotation are undone, so Solid() must already include the scale. Lengths are
    // the same in both frames, and the distance needs no conversion.
    if (!Solid().IntersectRay(inverse * (origin - WorldCenter()), inverse * direction, distance, normal)) return false;
    normal = rotation * normal;
    return true;
}

bool Collider::SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                           glm::vec3& point, glm::vec3& normal) const {
    const glm::quat rotation = transform().Rotation();
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 center = WorldCenter();
    if (!Solid().SweepSphere(inverse * (origin - center), inverse * direction, radius, distance, point, normal)) {
        return false;
    }
    // The touched point is turned and moved back; the normal is a direction and is only turned.
    point = center + rotation * point;
    normal = rotation * normal;
    return true;
}

float Collider::Distance(const glm::vec3& point) const {
    return Solid().Distance(glm::inverse(transform().Rotation()) * (point - WorldCenter()));
}

void Collider::OnEnable() { gameObject()->GetWorld().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

} // namespace Engine
