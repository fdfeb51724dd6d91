// PhysicsWorld, trigger reports: which pairs overlap after a step, and who hears of the new ones.
#include <algorithm>
#include <iterator>
#include <optional>

#include <glm/glm.hpp>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

// A box trigger's overlap with a sphere this far inside the box's surface is clear enough to answer
// without Bullet: well above float error on arena coordinates and the collision margins (at most
// 0.04) that round Bullet's boxes inward of the true solid.
constexpr float kClearOverlap = 0.06f;
// Two spheres: Bullet's test is |d| <= r0 + r1; only float rounding near that boundary is unclear.
constexpr float kSphereBoundary = 1e-3f;

enum class Verdict { Touch, Apart, AskBullet };

// A sphere (centre, radius) against a solid collider, when the answer is certain. Bullet's test of
// two spheres reports exactly when they overlap. A sphere against a box or hull is answered from
// the exact distance to the solid: it touches when that distance is at most its radius (a centre
// inside is at distance 0). Bullet's pair test is no judge there: it treats the sphere as a point
// with a margin of the whole radius, and for a hull it reports pairs more than a unit apart.
Verdict SphereAgainst(const glm::vec3& center, float radius, const Collider& other, const btCollisionShape& shape,
                      float distanceToOther) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
        const float d = glm::length(center - other.WorldCenter());
        const float band = kSphereBoundary * std::max(1.f, reach);
        if (d < reach - band) return Verdict::Touch;
        if (d > reach + band) return Verdict::Apart;
        return Verdict::AskBullet;
    }
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        return distanceToOther <= radius ? Verdict::Touch : Verdict::Apart;
    }
    return Verdict::AskBullet;
}

} // namespace

// Gathers the colliders that one trigger overlaps, as pairs keyed by the two collider ids. It is shown
// the trigger's candidates and tests those whose bounds meet the trigger's, as Bullet's contactTest
// would. A sphere trigger against
// spheres, boxes and hulls, and a box trigger's clear overlaps with spheres, are answered here from
// the shapes themselves; every other pair gets Bullet's own pair test.
class PhysicsWorld::TriggerCollector final : public btCollisionWorld::ContactResultCallback {
public:
    TriggerCollector(const PhysicsWorld& world, Collider& trigger, std::vector<Overlap>& out)
        : _world(world), _trigger(trigger), _self(trigger._object.get()), _out(out) {
        const int type = trigger._shape ? trigger._shape->getShapeType() : INVALID_SHAPE_PROXYTYPE;
        _isSphere = type == SPHERE_SHAPE_PROXYTYPE;
        _isBox = type == BOX_SHAPE_PROXYTYPE;
        if (_isSphere) _radius = static_cast<const btSphereShape&>(*trigger._shape).getRadius();
        if (_isSphere || _isBox) _center = trigger.WorldCenter();
    }

    // Tests one candidate: the trigger's own bounds against the broadphase's bounds of the other object.
    void Visit(btCollisionWorld& world, btCollisionObject& other) {
        _collisionWorld = &world;
        if (!_boundsKnown) {
            btVector3 low, high;
            _self->getCollisionShape()->getAabb(_self->getWorldTransform(), low, high);
            _bounds = btDbvtVolume::FromMM(low, high);
            _boundsKnown = true;
        }
        const auto* proxy = static_cast<const btDbvtProxy*>(other.getBroadphaseHandle());
        if (!proxy || !Intersect(proxy->leaf->volume, _bounds)) return;
        if (!Meets(other)) return;
        if (!Settle(other)) _collisionWorld->contactPairTest(_self, &other, *this);
    }

    // Whether the trigger may overlap the object at all: never its own body, never a collider it cannot pair with.
    bool Meets(const btCollisionObject& other) const {
        if (&other == _self) return false;
        if (other.getUserIndex() == kBodyObject) return other.getUserPointer() != _trigger._body;
        const Collider* collider = ColliderOf(&other, -1);
        return collider && _world.CanPair(_trigger, *collider);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // For a body, the wrapper carries the part's own shape, whose user pointer is the part.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == _self ? b : a;
        Record(static_cast<Collider*>(other->getCollisionShape()->getUserPointer()));
        return 0;
    }

private:
    // Answers the pair without Bullet when every shape in it gives a certain verdict; false to ask Bullet.
    bool Settle(const btCollisionObject& other) {
        if (!_isSphere && !_isBox) return false;
        if (other.getUserIndex() != kBodyObject) {
            Collider* collider = ColliderOf(&other, -1);
            const Verdict verdict = Judge(*collider);
            if (verdict == Verdict::AskBullet) return false;
            if (verdict == Verdict::Touch) Record(collider);
            return true;
        }
        const auto& parts = static_cast<const Rigidbody*>(other.getUserPointer())->_parts;
        for (const Collider* part : parts) {
            if (Judge(*part) == Verdict::AskBullet) return false;
        }
        for (Collider* part : parts) {
            if (Judge(*part) == Verdict::Touch) Record(part);
        }
        return true;
    }

    Verdict Judge(const Collider& other) const {
        if (!other._shape) return Verdict::AskBullet;
        if (_isSphere) return SphereAgainst(_center, _radius, other, *other._shape, DistanceOf(other));
        // A box trigger meets a sphere as the sphere meets the box; nothing else is certain enough.
        if (other._shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return Verdict::AskBullet;
        const glm::vec3 center = other.WorldCenter();
        const float radius = static_cast<const btSphereShape&>(*other._shape).getRadius();
        const float distance = _trigger.QuickDistance(center);
        if (distance > kClearOverlap && distance < radius - kClearOverlap) return Verdict::Touch;
        return Verdict::AskBullet;
    }

    float DistanceOf(const Collider& other) const {
        const int type = other._shape->getShapeType();
        return type == SPHERE_SHAPE_PROXYTYPE ? 0.f : other.QuickDistance(_center);
    }

    void Record(Collider* collider) {
        if (!collider || !_world.CanPair(_trigger, *collider)) return;
        Overlap pair;
        const bool triggerFirst = _trigger._id < collider->_id;
        pair.a = triggerFirst ? &_trigger : collider;
        pair.b = triggerFirst ? collider : &_trigger;
        pair.first = pair.a->_id;
        pair.second = pair.b->_id;
        if (_out.empty() || !(_out.back() == pair)) _out.push_back(pair);
    }

    const PhysicsWorld& _world;
    Collider& _trigger;
    btCollisionObject* _self;
    std::vector<Overlap>& _out;
    btCollisionWorld* _collisionWorld = nullptr;
    btDbvtVolume _bounds;
    bool _boundsKnown = false;
    bool _isSphere = false;
    bool _isBox = false;
    float _radius = 0.f;
    glm::vec3 _center{0.f};
};

bool PhysicsWorld::NoteTriggerCandidate(btCollisionObject* a, btCollisionObject* b) const {
    if (a->getUserIndex() != kTriggerObject) std::swap(a, b);
    if (a->getUserIndex() != kTriggerObject) return false;
    const auto& trigger = *static_cast<const Collider*>(a->getUserPointer());
    if (b->getUserIndex() == kBodyObject) {
        if (b->getUserPointer() == trigger._body) return false;
    } else if (b->getUserIndex() == kTriggerObject || b->getUserIndex() == kStaticObject) {
        if (!CanPair(trigger, *static_cast<const Collider*>(b->getUserPointer()))) return false;
        // Two triggers are noted once, in one order, whichever the broadphase offered.
        if (b->getUserIndex() == kTriggerObject && b < a) std::swap(a, b);
    } else {
        return false;
    }
    _candidates.push_back({a, b});
    return true;
}

void PhysicsWorld::ForgetCandidates(const btCollisionObject* object) {
    std::erase_if(_candidates, [object](const Candidate& c) { return c.trigger == object || c.other == object; });
}

void PhysicsWorld::CollectTriggerOverlaps() {
    // The broadphase offers a pair again whenever one side's bounds move; a pair whose bounds have
    // parted is offered anew when they meet again.
    std::sort(_candidates.begin(), _candidates.end());
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
    std::erase_if(_candidates, [](const Candidate& c) {
        const auto* a = static_cast<const btDbvtProxy*>(c.trigger->getBroadphaseHandle());
        const auto* b = static_cast<const btDbvtProxy*>(c.other->getBroadphaseHandle());
        return !a || !b || !Intersect(a->leaf->volume, b->leaf->volume);
    });
    _found.clear();
    std::optional<TriggerCollector> collector;
    const btCollisionObject* current = nullptr;
    for (const Candidate& pair : _candidates) {
        auto& trigger = *static_cast<Collider*>(pair.trigger->getUserPointer());
        if (!trigger._isTrigger || !trigger._inWorld) continue;
        if (pair.trigger != current) {
            collector.emplace(*this, trigger, _found);
            current = pair.trigger;
        }
        collector->Visit(*_world, *pair.other);
        if (pair.other->getUserIndex() == kTriggerObject) {
            auto& other = *static_cast<Collider*>(pair.other->getUserPointer());
            if (other._isTrigger && other._inWorld) TriggerCollector(*this, other, _found).Visit(*_world, *pair.trigger);
        }
    }
    // Two triggers find each other twice, and a pair may touch at several points: one entry per pair.
    std::sort(_found.begin(), _found.end());
    _found.erase(std::unique(_found.begin(), _found.end()), _found.end());
    _entered.clear();
    std::set_difference(_found.begin(), _found.end(), _overlaps.begin(), _overlaps.end(), std::back_inserter(_entered));
    _overlaps.swap(_found);
}

void PhysicsWorld::DispatchTriggerEnters() {
    // Handlers may query, which is harmless, or enable colliders; work on a list of our own.
    std::vector<Overlap> entered;
    entered.swap(_entered);
    for (const Overlap& pair : entered) {
        Notify(*pair.a, *pair.b);
        Notify(*pair.b, *pair.a);
    }
    entered.clear();
    if (_entered.empty()) _entered.swap(entered); // keep the capacity for the next step
}

void PhysicsWorld::Notify(Collider& self, Collider& other) {
    // A collider that an earlier handler of this step disabled takes part in no more reports.
    if (!IsLive(self) || !IsLive(other)) return;
    auto send = [&other](GameObject& target) {
        const auto& components = target.Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            if (component->IsActiveAndEnabled()) component->OnTriggerEnter(&other);
        }
    };
    send(*self.gameObject());
    // A part of a body on an object above also tells the body's object.
    if (self._body && self._body->gameObject() != self.gameObject()) send(*self._body->gameObject());
}

} // namespace Engine
