#pragma once
// ---------------------------------------------------------------------------
// Collider: the shape of a scene object in the physics world.
//
// A collider belongs to the nearest enabled Rigidbody on its object or up the
// hierarchy and moves with that body; without one it is a static collider
// that follows its transform whenever the transform moves (a tile that shakes
// and drops, a trampoline riding a tile). A trigger collider is never solid:
// it reports OnTriggerEnter(other) to the components of both objects once per
// new overlap with any other collider — solid or trigger, static, kinematic
// or moving — and is ignored by queries. Colliders that belong to the same
// body, or sit on the same object, never meet each other.
//
// The shape honours the object's lossy scale and is offset by `center` in the
// object's local frame. Size changes, scale changes and moves reach the
// physics world before the next query or physics step. An inactive object or
// a disabled collider is out of the world until it is enabled again.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/physics/ConvexPolytope.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    // A copy takes the settings, never the physics state.
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local (scaled) frame.
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    const PhysicMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicMaterial& material);

    // The object's layer, which the collision matrix and query masks look at.
    int Layer() const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World position of the shape's centre.
    glm::vec3 WorldCenter() const;
    // This collider alone, exactly: where the ray first enters the shape within maxDistance. A ray
    // starting inside misses; the collider need not be enabled.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The Bullet shape at the given (positive) lossy scale, centred on its own origin; used for contacts
    // and trigger overlaps.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    // A size changed: the shape is rebuilt before the next query or step.
    void ShapeChanged();
    // Sets one of the shape's sizes (a number or a vector), clamped at zero; only a change rebuilds.
    template <class T>
    void SetShapeSize(T& size, const T& value) {
        const T clamped = glm::max(value, T(0.f));
        if (clamped == size) return;
        size = clamped;
        ShapeChanged();
    }

    // Queries meet the exact shape, in world space, with unit directions (see ConvexPolytope for what
    // each promises). By default they ask Solid(); a shape that is no polytope answers them itself.
    virtual ConvexPolytope Solid() const { return {}; }
    virtual bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                              glm::vec3& normal) const;
    virtual bool SweepSphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float& distance,
                             glm::vec3& point, glm::vec3& normal) const;
    virtual float Distance(const glm::vec3& point) const;
    // The same distance by the shortest way the shape allows, for decisions that keep a margin of
    // their own: it may differ from Distance in the last bits, so queries never use it.
    virtual float QuickDistance(const glm::vec3& point) const { return Distance(point); }
    // The lossy scale without signs, as the shape is built for it.
    glm::vec3 Scale() const;

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    glm::vec3 _center{0.f};
    PhysicMaterial _material;

    // Physics state, kept by the PhysicsWorld this collider is enabled in.
    PhysicsWorld* _world = nullptr;
    std::uint64_t _id = 0;                       // registration order, which orders trigger events
    Rigidbody* _body = nullptr;                  // body as last resolved
    std::unique_ptr<btCollisionShape> _shape;
    glm::vec3 _shapeScale{0.f};                  // scale the shape was built for
    std::unique_ptr<btCollisionObject> _object;  // own Bullet object of a static collider or trigger
    int _partIndex = -1;                         // child of the body's compound shape, for a solid part
    int _layer = -1;                             // layer as last given to Bullet
    bool _inWorld = false;                       // own object added to the Bullet world
    bool _rebuild = true;                        // representation must be made anew
    bool _shapeDirty = true;
    bool _poseDirty = true;
};

} // namespace Engine
