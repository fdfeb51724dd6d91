#pragma once
// ---------------------------------------------------------------------------
// Transform: the placement of a scene object and its place in the hierarchy.
//
// Local position, rotation and scale are relative to the parent; the world
// values are derived on demand and cached until something above changes.
// Re-parenting either keeps the world placement (the local values are
// recomputed) or keeps the local values (the object jumps with its new parent).
// Every change raises the HasChanged flag of the transform and all its
// descendants, which the physics layer reads to move colliders along.
// ---------------------------------------------------------------------------
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Object.h"

namespace Engine {

class GameObject;

enum class Space { Self, World };

class Transform final : public Object {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    // Makes room for `count` children, so that parenting that many later allocates nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A direct child by name, or a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* Root();

    // Local placement.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    void SetForward(const glm::vec3& direction);

    void LookAt(const glm::vec3& worldPoint, const glm::vec3& up = {0.f, 1.f, 0.f});
    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Raised on every change of this transform or one above it; cleared by whoever reads it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    mutable glm::mat4 _localToWorld{1.f};
    mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool _dirty = true;
    bool _hasChanged = true;
};

} // namespace Engine
