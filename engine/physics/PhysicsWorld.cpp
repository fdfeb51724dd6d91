#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

namespace {

constexpr int kAllGroups = -1;

// Every new solid contact mixes the two colliders' materials by averaging them.
bool MixMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                  const btCollisionObjectWrapper* b, int, int) {
    const auto* first = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
    const auto* second = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
    if (!first || !second) return false;
    point.m_combinedFriction = 0.5f * (first->Material().friction + second->Material().friction);
    point.m_combinedRestitution = 0.5f * (first->Material().bounciness + second->Material().bounciness);
    return true;
}

// Bullet's damping keeps (1 - d)^step of the velocity per step; this d keeps 1 / (1 + drag · step).
float BulletDamping(float drag, float step) {
    if (drag <= 0.f || step <= 0.f) return 0.f;
    const double kept = 1.0 / (1.0 + static_cast<double>(drag) * static_cast<double>(step));
    return static_cast<float>(1.0 - std::pow(kept, 1.0 / static_cast<double>(step)));
}

btTransform PoseOf(const Collider& c) { return ToBullet(c.WorldCenter(), c.transform().Rotation()); }

// A part's placement in its body's frame (the body's origin is its centre of mass).
btTransform RelativePose(const Rigidbody& b, const Collider& c) {
    const glm::quat inverse = glm::inverse(b.transform().Rotation());
    return ToBullet(inverse * (c.WorldCenter() - b.transform().Position()),
                    glm::normalize(inverse * c.transform().Rotation()));
}

} // namespace

// Decides which pairs of Bullet objects Bullet itself looks at during a step. Pairs with a trigger are
// noted as trigger candidates and kept out of Bullet's pair cache.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& physics) : _physics(physics) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
        if (a->getUserIndex() == kTriggerObject || b->getUserIndex() == kTriggerObject) {
            _physics.NoteTriggerCandidate(a, b);
            return false;
        }
        // Things that never move by physics have nothing to solve between them.
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return _physics._layers.Collides(a->getUserIndex2(), b->getUserIndex2());
    }

private:
    const PhysicsWorld& _physics;
};

PhysicsWorld::PhysicsWorld()
    : _layers((BulletMemory::Install(), LayerMatrix::LoadAsset())),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _pairFilter(std::make_unique<PairFilter>(*this)),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->setGravity(ToBullet(_gravity));
    _world->getPairCache()->setOverlapFilterCallback(_pairFilter.get());
    // Static colliders refresh their bounds when they move, not every step.
    _world->setForceUpdateAllAabbs(false);
    // Room for the trigger pairs of a busy arena (karts, boxes, pads and tiles touching), so the
    // trigger pass does not grow its lists in the middle of a match.
    for (auto* list : {&_overlaps, &_found, &_entered}) list->reserve(kTypicalTriggerPairs);
    // Every moving trigger is offered its neighbours again on each step before they are deduplicated.
    _candidates.reserve(4 * kTypicalTriggerPairs);
    gContactAddedCallback = &MixMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : _colliders) {
        if (c->_inWorld) RemoveFromBullet(*c->_object);
        c->_inWorld = false;
        c->_world = nullptr;
        c->_body = nullptr;
        c->_partIndex = -1;
        c->_rebuild = true;
    }
    for (Rigidbody* b : _bodies) {
        if (b->_inWorld) RemoveFromBullet(*b->_body);
        b->_inWorld = false;
        b->_world = nullptr;
        b->_parts.clear();
        b->_rebuild = true;
    }
}

PhysicsWorld& PhysicsWorld::Current() { return World::Current().System<PhysicsWorld>(); }

// ---------------------------------------------------------------------------
// Bookkeeping

template <class T>
bool PhysicsWorld::Enlist(std::vector<T*>& list, T& item) {
    if (item._world == this) return false;
    if (item._id == 0) item._id = _nextId++;
    list.insert(std::upper_bound(list.begin(), list.end(), item._id,
                                 [](std::uint64_t id, const T* x) { return id < x->_id; }),
                &item);
    item._world = this;
    item._rebuild = true;
    _watchListDirty = true;
    _syncPending = true;
    return true;
}

void PhysicsWorld::Add(Collider& c) {
    if (!Enlist(_colliders, c)) return;
    c._body = nullptr;
    c._partIndex = -1;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c._world != this) return;
    if (c._inWorld) {
        RemoveFromBullet(*c._object);
        c._inWorld = false;
    }
    if (c._body && std::find(c._body->_parts.begin(), c._body->_parts.end(), &c) != c._body->_parts.end()) {
        // The body's compound still points at this collider's shape, which may soon be freed.
        std::erase(c._body->_parts, &c);
        PullOut(*c._body);
    }
    c._body = nullptr;
    c._partIndex = -1;
    c._rebuild = true;
    c._world = nullptr;
    std::erase(_colliders, &c);
    std::erase_if(_overlaps, [&c](const Overlap& o) { return o.a == &c || o.b == &c; });
    // Its transform may go with it: no scan of the watch list until the sync has rebuilt it.
    _watchListDirty = true;
    _syncPending = true;
}

void PhysicsWorld::Add(Rigidbody& b) {
    if (Enlist(_bodies, b)) _attachmentsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b._world != this) return;
    PullOut(b);
    for (Collider* c : _colliders) {
        if (c->_body != &b) continue;
        if (c->_inWorld) {
            RemoveFromBullet(*c->_object);
            c->_inWorld = false;
        }
        c->_body = nullptr;
        c->_partIndex = -1;
        c->_rebuild = true;
    }
    b._parts.clear();
    b._world = nullptr;
    std::erase(_bodies, &b);
    _attachmentsDirty = true;
    _watchListDirty = true;
    _syncPending = true;
}

Rigidbody* PhysicsWorld::NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
        for (const auto& component : t->gameObject()->Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (_layers.Collides(a, b) == !ignore) return;
    _layers.SetIgnore(a, b, ignore);
    // Bullet keeps the pairs it has; everything re-enters the world to be paired anew.
    for (Collider* c : _colliders) {
        if (c->_inWorld) c->_rebuild = true;
    }
    for (Rigidbody* body : _bodies) body->_rebuild = true;
    _syncPending = true;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBullet(gravity));
}

// ---------------------------------------------------------------------------
// The step

void PhysicsWorld::OnFixedStep(float step) {
    ApplyPendingMoves();
    SyncTransforms();
    for (Rigidbody* b : _bodies) {
        if (b->_dampingStep == step) continue;
        b->_body->setDamping(BulletDamping(b->_drag, step), BulletDamping(b->_angularDrag, step));
        b->_dampingStep = step;
    }
    // One internal step of exactly `step`: the engine's fixed step is the physics step.
    _world->stepSimulation(step, 0, step);
    ++_stepCount;
    WriteBack();
    CollectTriggerOverlaps();
    DispatchTriggerEnters();
}

void PhysicsWorld::ApplyPendingMoves() {
    for (Rigidbody* b : _bodies) {
        if (b->_movePosition) b->transform().SetPosition(*b->_movePosition);
        if (b->_moveRotation) b->transform().SetRotation(*b->_moveRotation);
        b->_movePosition.reset();
        b->_moveRotation.reset();
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld || b->_isKinematic) continue;
        btRigidBody& body = *b->_body;
        const btTransform& pose = body.getWorldTransform();
        b->transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        b->transform().SetHasChanged(false);
        // Bullet's bounds are those from before the step; queries need the new ones.
        _world->updateSingleAabb(&body);
    }
    for (Collider* c : _colliders) {
        const Rigidbody* b = c->_body;
        if (!b || !b->_inWorld || b->_isKinematic) continue;
        if (c->_inWorld) PlaceOwnObject(*c); // a trigger riding the body
        c->transform().SetHasChanged(false);
    }
}

// ---------------------------------------------------------------------------
// Sync

void PhysicsWorld::SyncTransforms() {
    if (_watchListDirty) RebuildWatchList();
    _syncPending = false;
    const bool resolveBodies = _attachmentsDirty;
    _attachmentsDirty = false;
    // A collider changes body only when a body comes or goes, or when something is re-parented.
    const std::uint64_t hierarchy = _colliders.empty() ? _hierarchySeen : _colliders.front()->gameObject()->GetWorld().HierarchyVersion();
    const bool reparented = hierarchy != _hierarchySeen;
    _hierarchySeen = hierarchy;
    for (Collider* c : _colliders) SyncCollider(*c, resolveBodies, reparented);
    for (Rigidbody* b : _bodies) SyncBody(*b);
    // Cleared only now: a collider and its body may share one transform, and both must see the move.
    for (Collider* c : _colliders) {
        Transform& t = c->gameObject()->transform();
        if (t.HasChanged()) t.SetHasChanged(false);
    }
    for (Rigidbody* b : _bodies) {
        Transform& t = b->gameObject()->transform();
        if (t.HasChanged()) t.SetHasChanged(false);
    }
    _retiredShapes.clear();
}

void PhysicsWorld::SyncForQuery() {
    if (_syncPending || WatchedMoved()) SyncTransforms();
}

bool PhysicsWorld::WatchedMoved() const {
    // Runs before every query: one flag per solid collider and body, in one contiguous list.
    for (const Transform* t : _watched) {
        if (t->HasChanged()) return true;
    }
    return false;
}

void PhysicsWorld::RebuildWatchList() {
    _watched.clear();
    for (const Collider* c : _colliders) {
        if (!c->_isTrigger) _watched.push_back(&c->gameObject()->transform());
    }
    for (const Rigidbody* b : _bodies) _watched.push_back(&b->gameObject()->transform());
    _watchListDirty = false;
}

void PhysicsWorld::SyncCollider(Collider& c, bool resolveBodies, bool reparented) {
    GameObject& owner = *c.gameObject();
    const Transform& t = owner.transform();
    const bool moved = t.HasChanged();
    const int layer = owner.Layer();
    if (!moved && !resolveBodies && !c._rebuild && !c._shapeDirty && !c._poseDirty && layer == c._layer) return;
    if ((moved && reparented) || resolveBodies || c._rebuild) {
        // A move may be a re-parenting, which can hand the collider to another body.
        Rigidbody* body = NearestBody(c);
        if (body != c._body) {
            Detach(c);
            c._body = body;
            c._rebuild = true;
        }
    }
    if (moved) {
        c._poseDirty = true;
        if (glm::abs(t.LossyScale()) != c._shapeScale) c._shapeDirty = true;
    }
    if (layer != c._layer) {
        c._layer = layer;
        // An own object's layer decides its pairs, so it must be paired anew; a part's is read when needed.
        if (c._inWorld) c._rebuild = true;
    }
    if (c._shapeDirty) c._rebuild = true;
    if (c._rebuild) {
        Detach(c);
        Attach(c);
        return;
    }
    if (!c._poseDirty) return;
    c._poseDirty = false;
    if (c._inWorld) {
        PlaceOwnObject(c);
    } else if (c._partIndex >= 0 && c._body && !c._body->_rebuild && c._body->_compound) {
        c._body->_compound->updateChildTransform(c._partIndex, RelativePose(*c._body, c), true);
        if (c._body->_inWorld) _world->updateSingleAabb(c._body->_body.get());
    }
}

void PhysicsWorld::Detach(Collider& c) {
    if (c._inWorld) {
        RemoveFromBullet(*c._object);
        c._inWorld = false;
    }
    // The body drops the part when it is rebuilt, later in this same sync.
    if (c._partIndex >= 0 && c._body) c._body->_rebuild = true;
    c._partIndex = -1;
}

void PhysicsWorld::Attach(Collider& c) {
    if (c._shapeDirty || !c._shape) {
        // A body's compound may still point at the old shape until the body is rebuilt.
        if (c._shape) _retiredShapes.push_back(std::move(c._shape));
        c._shapeScale = glm::abs(c.transform().LossyScale());
        c._shape = c.BuildShape(c._shapeScale);
        c._shape->setUserPointer(&c);
        c._shapeDirty = false;
    }
    c._layer = c.gameObject()->Layer();
    c._rebuild = false;
    c._poseDirty = false;
    if (c._body && !c._isTrigger) {
        c._body->_rebuild = true; // joins the body's compound
        return;
    }
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c._object;
    object.setCollisionShape(c._shape.get());
    object.setUserPointer(&c);
    object.setUserIndex(c._isTrigger ? kTriggerObject : kStaticObject);
    object.setUserIndex2(c._layer);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c._isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                           : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK));
    object.setFriction(c._material.friction);
    object.setRestitution(c._material.bounciness);
    const btTransform pose = PoseOf(c);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, kAllGroups);
    // Resting: Bullet skips its bounds in the step; PlaceOwnObject refreshes them on every move.
    object.setActivationState(ISLAND_SLEEPING);
    c._inWorld = true;
}

void PhysicsWorld::RemoveFromBullet(btCollisionObject& object) {
    ForgetCandidates(&object);
    _world->removeCollisionObject(&object);
}

void PhysicsWorld::RemoveFromBullet(btRigidBody& body) {
    ForgetCandidates(&body);
    _world->removeRigidBody(&body);
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
    const btTransform pose = PoseOf(c);
    c._object->setWorldTransform(pose);
    c._object->setInterpolationWorldTransform(pose);
    _world->updateSingleAabb(c._object.get());
}

void PhysicsWorld::SyncBody(Rigidbody& b) {
    GameObject& owner = *b.gameObject();
    const Transform& t = owner.transform();
    if (owner.Layer() != b._layer) b._rebuild = true;
    if (b._rebuild) {
        RebuildBody(b);
        return;
    }
    if (t.HasChanged()) {
        const btTransform pose = ToBullet(t.Position(), t.Rotation());
        btRigidBody& body = *b._body;
        body.setWorldTransform(pose);
        // A kinematic body that was moved sweeps: Bullet infers its velocity from the last pose.
        if (!b._isKinematic || b._teleport) body.setInterpolationWorldTransform(pose);
        _world->updateSingleAabb(&body);
    }
    b._teleport = false;
}

void PhysicsWorld::PullOut(Rigidbody& b) {
    if (b._inWorld) {
        RemoveFromBullet(*b._body);
        b._inWorld = false;
    }
    b._rebuild = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    PullOut(b);
    b._parts.clear();
    for (Collider* c : _colliders) {
        if (c->_body == &b && !c->_isTrigger && c->_shape) b._parts.push_back(c);
    }
    btRigidBody& body = *b._body;
    b._compound.reset();
    btCollisionShape* shape = b._emptyShape.get();
    if (!b._parts.empty()) {
        b._compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b._parts.size()));
        for (std::size_t i = 0; i < b._parts.size(); ++i) {
            Collider& part = *b._parts[i];
            b._compound->addChildShape(RelativePose(b, part), part._shape.get());
            part._partIndex = static_cast<int>(i);
            part._poseDirty = false;
        }
        shape = b._compound.get();
    }
    body.setCollisionShape(shape);

    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                             btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                             btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    flags |= b._parts.empty() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b._isKinematic) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0.1f * b._mass, 0.1f * b._mass, 0.1f * b._mass); // a small ball when shapeless
        if (b._parts.size() == 1) {
            // One part: its own inertia, moved to the body's origin (parallel axes).
            b._parts[0]->_shape->calculateLocalInertia(b._mass, inertia);
            const btVector3 d = b._compound->getChildTransform(0).getOrigin();
            inertia += b._mass * (btVector3(d.length2(), d.length2(), d.length2()) - d * d);
        } else if (!b._parts.empty()) {
            b._compound->calculateLocalInertia(b._mass, inertia);
        }
        body.setMassProps(b._mass, inertia);
    }
    body.setCollisionFlags(flags); // after setMassProps, which marks a massless body static
    body.updateInertiaTensor();
    body.setLinearFactor(ToBullet(b.FreeLinearAxes()));
    body.setAngularFactor(ToBullet(b.FreeAngularAxes()));
    body.setFlags(b._useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b._useGravity ? ToBullet(_gravity) : btVector3(0, 0, 0));
    if (!b._parts.empty()) {
        body.setFriction(b._parts[0]->_material.friction);
        body.setRestitution(b._parts[0]->_material.bounciness);
    }
    const btTransform pose = ToBullet(b.transform().Position(), b.transform().Rotation());
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b._layer = b.gameObject()->Layer();
    body.setUserIndex(kBodyObject);
    body.setUserIndex2(b._layer);
    _world->addRigidBody(&body, btBroadphaseProxy::DefaultFilter, kAllGroups);
    body.forceActivationState(DISABLE_DEACTIVATION);
    b._inWorld = true;
    b._rebuild = false;
    b._teleport = false;
}

// ---------------------------------------------------------------------------
// Rules shared by the step, the trigger pass and the queries

bool PhysicsWorld::CanPair(const Collider& a, const Collider& b) const {
    if (&a == &b || a.gameObject() == b.gameObject()) return false;
    if (a._body && a._body == b._body) return false;
    return _layers.Collides(a.Layer(), b.Layer());
}

bool PhysicsWorld::IsLive(const Collider& c) const { return c._world == this && c.IsActiveAndEnabled(); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    switch (object->getUserIndex()) {
    case kStaticObject:
    case kTriggerObject:
        return static_cast<Collider*>(object->getUserPointer());
    case kBodyObject: {
        const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(body->_parts.size())) return body->_parts[childIndex];
        return body->_parts.size() == 1 ? body->_parts[0] : nullptr;
    }
    default:
        return nullptr;
    }
}

bool PhysicsWorld::QueryMaySee(const btCollisionObject* object, std::uint32_t layerMask) {
    switch (object->getUserIndex()) {
    case kStaticObject:
        // The collider's current layer: a layer changed since the last sync must not hide it or show it.
        return InMask(*static_cast<const Collider*>(object->getUserPointer()), layerMask);
    case kBodyObject:
        return true;
    default:
        return false; // triggers, and the queries' own probes
    }
}

bool PhysicsWorld::InMask(const Collider& c, std::uint32_t layerMask) { return (layerMask >> (c.Layer() & 31)) & 1u; }

} // namespace Engine
