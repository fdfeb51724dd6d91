#pragma once
// ---------------------------------------------------------------------------
// Rigidbody: makes its object a moving body of the physics world.
//
// The solid colliders on the object and below it (down to the next
// Rigidbody) form the body's shape; its triggers ride along. The centre of
// mass is the object's origin. Every physics step the body's pose is written
// back to the transform. Moving the transform of a dynamic body teleports it;
// a kinematic body is moved only by its transform, pushes dynamic bodies it
// runs into, ignores forces and reads zero velocity.
//
// Velocity changes (SetVelocity, impulses, velocity changes) take effect at
// once; forces and accelerations act over the next step. Drag slows the body
// by velocity *= 1 / (1 + drag · step) every step, as game engines usually do.
// Constraints freeze motion along or about world axes. Solid contacts of the
// body go by the layer of the body's own object; queries and trigger reports
// look at each collider's own layer.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

// How AddForce reads its vector.
enum class ForceMode {
    Force,          // newtons over the next step: velocity += value / mass · step
    Acceleration,   // over the next step, whatever the mass: velocity += value · step
    Impulse,        // at once: velocity += value / mass
    VelocityChange, // at once, whatever the mass: velocity += value
};

// Axes a body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) != RigidbodyConstraints::None;
}

class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody();
    // A copy takes the settings, not the motion.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    void AddForce(const glm::vec3& value, ForceMode mode = ForceMode::Force);

    bool IsKinematic() const { return _isKinematic; }
    // Turning kinematic stops the body; turning dynamic again starts it at rest.
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // The body's world placement (that of its object).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Teleports: no motion is inferred from the jump, velocity is kept.
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    // Moves the body there during the next physics step; a kinematic body sweeps and pushes on its way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 FreeLinearAxes() const;
    glm::vec3 FreeAngularAxes() const;
    void NeedsRebuild();

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Physics state, kept by the PhysicsWorld this body is enabled in.
    PhysicsWorld* _world = nullptr;
    std::uint64_t _id = 0;
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _emptyShape;  // the shape of a body with no solid collider
    std::unique_ptr<btCompoundShape> _compound;
    static constexpr std::size_t kTypicalParts = 4;
    std::vector<Collider*> _parts;                   // solid colliders, in the compound's child order
    std::optional<glm::vec3> _movePosition;
    std::optional<glm::quat> _moveRotation;
    float _dampingStep = 0.f;                        // step length the Bullet damping was set up for
    int _layer = -1;
    bool _inWorld = false;
    bool _rebuild = true;
    bool _teleport = false;
};

} // namespace Engine
