/*
 * Keeps local position, rotation and scale as the source values and derives the world matrix and
 * rotation from them lazily. Setters write a local value and call MarkDirty, which flags the whole
 * subtree; the next world read climbs through LocalToWorldMatrix until it meets a clean ancestor
 * and refreshes the caches on the way back. World setters convert into the parent's space and end
 * in the local setters. The hierarchy is a pair of raw links, _parent and the parent's _children,
 * which must change together.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/World.h"

namespace Engine {

void Transform::MarkDirty() {
    // Children are dirty whenever their parent is, so an already dirty
    // transform with dirty children needs no walk; but HasChanged must still
    // reach everyone, so walk unconditionally: hierarchies are shallow.
    _dirty = true;
    _hasChanged = true;
    for (Transform* child : _children) child->MarkDirty();
}

// The local matrix is translate * rotate * scale, so a point is scaled first and moved last.
// Because the call recurses upward, a transform that comes out clean has only clean ancestors, and
// MarkDirty's downward walk keeps that rule.
const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.f), _localScale);
        if (_parent) {
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            // Cached apart from the matrix, whose axes also carry scale; normalizing keeps
            // rounding errors from building up along the chain.
            _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    if (_parent) {
        // The parent's inverse matrix turns the world point into a local one: under an unrotated,
        // unscaled parent at x = 10, world x = 12 is stored as 2.
        SetLocalPosition(glm::vec3(_parent->WorldToLocalMatrix() * glm::vec4(p, 1.f)));
    } else {
        SetLocalPosition(p);
    }
}

glm::quat Transform::Rotation() const {
    // Called for its side effect: it refreshes _worldRotation, which is stale while _dirty is set.
    LocalToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    if (_parent) {
        SetLocalRotation(glm::inverse(_parent->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = _localScale;
    // A componentwise product up the chain, so 2 under 3 gives 6. Rotations between levels are
    // ignored, which makes it approximate under unevenly scaled parents.
    for (const Transform* t = _parent; t; t = t->_parent) s *= t->_localScale;
    return s;
}

void Transform::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) {
    SetRotation(LookRotation(worldPoint - Position(), up));
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    // A Self offset is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, about the
        // world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return; // no cycles
    // Placement, activity and scene depend on the old parent, so they are captured before the
    // links change.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    const bool wasActive = _gameObject->ActiveInHierarchy();
    const int scene = _gameObject->Scene();

    DetachFromParent();
    if (!parent) _gameObject->_scene = scene; // a new root stays in the scene it was in
    _parent = parent;
    if (parent) parent->_children.push_back(this);

    if (worldPositionStays) {
        if (parent) {
            _localPosition = glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(worldPos, 1.f));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            const glm::vec3 ps = parent->LossyScale();
            // Undoes LossyScale: world 6 under a parent of 3 is stored as 2. A parent axis of 0
            // stores 0 instead of dividing.
            _localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                                    ps.z != 0 ? worldScale.z / ps.z : 0.f);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkDirty();
    _gameObject->GetWorld().NoteHierarchyChange();
    _gameObject->OnHierarchyActivityMayHaveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The transform is already out of the list, so the index counts only the others: with two
    // siblings left, 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_gameObject->Name() == head) {
            if (slash == std::string_view::npos) return child;
            // A same-named sibling that lacks the rest of the path does not end the search; the
            // next one is tried.
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

} // namespace Engine
