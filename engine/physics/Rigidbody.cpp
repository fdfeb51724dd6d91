/*
 * Keeps a body's settings beside its Bullet counterpart and carries changes from one to the other.
 * Velocities and forces go straight to the Bullet body, while a change of mass, kind, gravity use
 * or constraints marks it for rebuilding and asks the physics world to sync. Poses go through the
 * transform, or wait as pending moves for the next step. A kinematic body reads zero velocity and
 * ignores velocities and forces given to it.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// The empty shape stands in until the body has solid colliders. No motion state is passed, because
// PhysicsWorld writes poses back itself. The user pointer is how queries and trigger checks get
// from the Bullet object back to this component.
Rigidbody::Rigidbody() : _emptyShape(std::make_unique<btEmptyShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _emptyShape.get(), btVector3(0.1f, 0.1f, 0.1f));
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _parts.reserve(kTypicalParts); // a body's first time in the world during play allocates nothing
}

// Only settings are copied. The delegated constructor makes a Bullet body of its own, so velocity
// and pending moves are not carried over.
Rigidbody::Rigidbody(const Rigidbody& other) : Rigidbody() {
    _mass = other._mass;
    _drag = other._drag;
    _angularDrag = other._angularDrag;
    _isKinematic = other._isKinematic;
    _useGravity = other._useGravity;
    _constraints = other._constraints;
}

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the division by mass in AddForce finite, and Bullet would take a mass of
    // zero for a static body.
    mass = std::max(mass, 1e-7f);
    if (mass == _mass) return;
    _mass = mass;
    NeedsRebuild();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.f);
    _dampingStep = 0.f;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.f);
    _dampingStep = 0.f;
}

glm::vec3 Rigidbody::Velocity() const {
    return _isKinematic ? glm::vec3(0.f) : ToGlm(_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (_isKinematic) return;
    _body->setLinearVelocity(ToBullet(velocity * FreeLinearAxes()));
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _isKinematic ? glm::vec3(0.f) : ToGlm(_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (_isKinematic) return;
    _body->setAngularVelocity(ToBullet(angularVelocity * FreeAngularAxes()));
}

// Force and Acceleration build up in Bullet until the step; Impulse and VelocityChange alter the
// velocity at once. With a mass of 2, an Acceleration of 10 applies a force of 20, and an Impulse
// of 10 adds 5 to the velocity.
void Rigidbody::AddForce(const glm::vec3& value, ForceMode mode) {
    if (_isKinematic) return;
    const glm::vec3 free = FreeLinearAxes();
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(ToBullet(value * free));
        break;
    case ForceMode::Acceleration:
        _body->applyCentralForce(ToBullet(value * _mass * free));
        break;
    case ForceMode::Impulse:
        // Frozen axes are masked inside SetVelocity, so the value needs no masking here.
        SetVelocity(Velocity() + value / _mass);
        break;
    case ForceMode::VelocityChange:
        SetVelocity(Velocity() + value);
        break;
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Set on the Bullet body directly, as SetVelocity would return early once the kinematic flag
    // is up. Clearing both ways keeps old motion from reappearing later.
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->clearForces();
    NeedsRebuild();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    NeedsRebuild();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints == _constraints) return;
    _constraints = constraints;
    // Passing the current velocities through their setters drops the parts along newly frozen
    // axes: freezing position Y turns (3, 5, 0) into (3, 0, 0). The new constraints must already
    // be stored for this.
    SetVelocity(Velocity());
    SetAngularVelocity(AngularVelocity());
    NeedsRebuild();
}

glm::vec3 Rigidbody::Position() const { return transform().Position(); }

glm::quat Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
    _teleport = true;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    transform().SetRotation(rotation);
    _teleport = true;
}

// Only remembers the target, so the transform still reads the old position until the next step; a
// second call before then replaces the first.
void Rigidbody::MovePosition(const glm::vec3& position) { _movePosition = position; }

void Rigidbody::MoveRotation(const glm::quat& rotation) { _moveRotation = rotation; }

void Rigidbody::NeedsRebuild() {
    _rebuild = true;
    // Outside a world there is nothing to sync yet, and the rebuild flag simply stays set.
    if (_world) _world->RequestSync();
}

void Rigidbody::OnEnable() { gameObject()->GetWorld().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

glm::vec3 Rigidbody::FreeLinearAxes() const {
    return {HasAny(_constraints, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
            HasAny(_constraints, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
            HasAny(_constraints, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

glm::vec3 Rigidbody::FreeAngularAxes() const {
    return {HasAny(_constraints, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
            HasAny(_constraints, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
            HasAny(_constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
}

} // namespace Engine
