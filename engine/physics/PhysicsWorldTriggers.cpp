// PhysicsWorld, trigger reports: which pairs overlap after a step, and who hears of the new ones.
#include <algorithm>
#include <iterator>

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// Gathers the colliders that one trigger overlaps, as pairs keyed by the two collider ids.
class PhysicsWorld::TriggerCollector final : public btCollisionWorld::ContactResultCallback {
public:
    TriggerCollector(const PhysicsWorld& world, Collider& trigger, std::vector<Overlap>& out)
        : _world(world), _trigger(trigger), _self(trigger._object.get()), _out(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == _self) return false;
        if (other->getUserIndex() == kBodyObject) return other->getUserPointer() != _trigger._body;
        const Collider* collider = ColliderOf(other, -1);
        return collider && _world.CanPair(_trigger, *collider);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // For a body, the wrapper carries the part's own shape, whose user pointer is the part.
        const btCollisionObjectWrapper* other = a->getCollisionObject() == _self ? b : a;
        auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        if (!collider || !_world.CanPair(_trigger, *collider)) return 0;
        Overlap pair;
        const bool triggerFirst = _trigger._id < collider->_id;
        pair.a = triggerFirst ? &_trigger : collider;
        pair.b = triggerFirst ? collider : &_trigger;
        pair.first = pair.a->_id;
        pair.second = pair.b->_id;
        if (_out.empty() || !(_out.back() == pair)) _out.push_back(pair);
        return 0;
    }

private:
    const PhysicsWorld& _world;
    Collider& _trigger;
    const btCollisionObject* _self;
    std::vector<Overlap>& _out;
};

void PhysicsWorld::CollectTriggerOverlaps() {
    _found.clear();
    for (Collider* c : _colliders) {
        if (!c->_isTrigger || !c->_inWorld) continue;
        TriggerCollector collector(*this, *c, _found);
        _world->contactTest(c->_object.get(), collector);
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
