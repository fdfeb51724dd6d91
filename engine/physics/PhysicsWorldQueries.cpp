// PhysicsWorld, queries: rays, sphere casts and sphere overlaps against the solid colliders.
// Bullet's broadphase finds the candidates; each collider then answers exactly with its true shape,
// free of the collision margin that rounds the edges of Bullet's boxes and hulls.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// Every query follows one path: SyncForQuery brings moved transforms into Bullet, the broadphase
// offers objects whose bounds are met, and a callback's process hands their colliders through
// ForEachQueried to Try for the exact test. RayResult keeps one closest hit, while
// OverlapCollector gathers every match. Rays and sphere casts are first shortened by
// ReachWithinWorld, which reads the broadphase bounds and so must run after the sync. The overlap
// queries share _scratch, which each of them overwrites.
template <class Visit>
void PhysicsWorld::ForEachQueried(const btCollisionObject* object, std::uint32_t layerMask, Visit&& visit) {
    if (!QueryMaySee(object, layerMask)) return;
    // The user index decides what the user pointer may be cast to: only a body's object points at
    // a Rigidbody. Any other object stands for a single collider, hence no child index (-1).
    if (object->getUserIndex() == kBodyObject) {
        for (Collider* part : static_cast<const Rigidbody*>(object->getUserPointer())->_parts) visit(*part);
    } else {
        visit(*ColliderOf(object, -1));
    }
}

// Walks the objects whose bounds a ray (or a swept sphere) crosses and keeps the closest exact hit.
class PhysicsWorld::RayResult final : public btBroadphaseRayCallback {
public:
    // The direction must have unit length, or the distances compared in Try would not be world
    // units.
    RayResult(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
              std::uint32_t layerMask)
        : _origin(origin), _direction(direction), _radius(radius), _layerMask(layerMask) {
        for (int axis = 0; axis < 3; ++axis) {
            const float d = direction[axis];
            // A zero component gets a huge finite inverse instead of a division by zero. For
            // example, direction (0, -1, 0) gives a y inverse of -1 with its sign flag set, and
            // large positive inverses on x and z.
            m_rayDirectionInverse[axis] = d == 0.f ? BT_LARGE_FLOAT : 1.f / d;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.f;
        }
        m_lambda_max = maxDistance;
        // Doubles as the limit for the first hit: Try refuses anything farther, and a null
        // hit.collider still means nothing was found.
        hit.distance = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        ForEachQueried(static_cast<const btCollisionObject*>(proxy->m_clientObject), _layerMask,
                       [this](Collider& c) { Try(c); });
        return true;
    }

    RaycastHit hit;

private:
    void Try(Collider& c) {
        // The mask is tested again per collider because the parts of one body may be on different
        // layers.
        if (c.IsTrigger() || !InMask(c, _layerMask)) return;
        float distance = 0.f;
        glm::vec3 point(0.f), normal(0.f);
        // A sphere cast of radius 0 takes the ray test.
        const bool touched = _radius > 0.f ? c.SweepSphere(_origin, _direction, _radius, distance, point, normal)
                                           : c.IntersectRay(_origin, _direction, distance, normal);
        if (!touched || distance > hit.distance) return;
        // Equally close: the older collider wins, so the answer never depends on traversal order.
        if (hit.collider && distance == hit.distance && hit.collider->_id < c._id) return;
        hit.distance = distance;
        // For a sphere, origin plus direction times distance would be its centre at the moment of
        // contact, so the sweep's own contact point is kept.
        hit.point = _radius > 0.f ? point : _origin + _direction * distance;
        hit.normal = normal;
        hit.collider = &c;
        m_lambda_max = distance;
    }

    glm::vec3 _origin, _direction;
    float _radius;
    std::uint32_t _layerMask;
};

// Collects the colliders within `radius` of a point, among the objects whose bounds reach it.
class PhysicsWorld::OverlapCollector final : public btBroadphaseAabbCallback {
public:
    OverlapCollector(const glm::vec3& center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out)
        : _center(center), _radius(radius), _layerMask(layerMask), _out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        ForEachQueried(static_cast<const btCollisionObject*>(proxy->m_clientObject), _layerMask,
                       [this](Collider& c) { Try(c); });
        return true;
    }

private:
    void Try(Collider& c) {
        // Touching counts: a collider exactly `radius` away is included.
        if (!c.IsTrigger() && InMask(c, _layerMask) && c.Distance(_center) <= _radius) _out.push_back(&c);
    }

    glm::vec3 _center;
    float _radius;
    std::uint32_t _layerMask;
    std::vector<Collider*>& _out;
};

// Clips the ray against the padded bounds one axis at a time; the direction must be a unit vector.
// With padded y bounds of -2 to 6, a ray going straight down from y = 10 enters at 4 and leaves at
// 12, so a maxDistance of 1000 becomes 12, and one of 3 gives 0 because it ends before entering.
float PhysicsWorld::ReachWithinWorld(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     float pad) const {
    // Bullet measures hits as a fraction of the segment; an endless ray would leave no precision,
    // so it is cut where it leaves the bounds of everything in the world.
    btVector3 low, high;
    _broadphase->getBroadphaseAabb(low, high);
    const glm::vec3 lo = ToGlm(low) - glm::vec3(pad);
    const glm::vec3 hi = ToGlm(high) + glm::vec3(pad);
    float enter = 0.f;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of planes never crosses them, and dividing by the tiny
        // component would give useless values. It either stays between them all the way or misses.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return 0.f;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / direction[axis];
        float t1 = (hi[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return 0.f;
    }
    // Measured from the origin, not from the entry point, since the callers still start their ray
    // at the origin.
    return leave;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    SyncForQuery();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0.f) || !(maxDistance > 0.f)) return false;
    const glm::vec3 unit = direction / length;
    const float reach = ReachWithinWorld(origin, unit, maxDistance, 1.f);
    if (!(reach > 0.f)) return false;
    // Bullet only finds the candidates; each collider answers exactly, free of Bullet's rounded margins.
    RayResult result(origin, unit, 0.f, reach, layerMask);
    _broadphase->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), result);
    // On a miss the caller's `hit` is left untouched.
    if (!result.hit.collider) return false;
    hit = result.hit;
    return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask) {
    SyncForQuery();
    const float length = glm::length(direction);
    if (!(length > 0.f) || !(maxDistance > 0.f) || !(radius >= 0.f)) return false;
    const glm::vec3 unit = direction / length;
    // The sphere can touch something while its centre is still outside the bounds, so they grow by
    // the radius too. With radius 2, a centre passing 1.5 outside them would otherwise be cut to 0
    // and miss.
    const float reach = ReachWithinWorld(origin, unit, maxDistance, radius + 1.f);
    if (!(reach > 0.f)) return false;
    RayResult result(origin, unit, radius, reach, layerMask);
    const btVector3 extent(radius, radius, radius);
    // The extents widen the test from the centre's line to a box around the sphere. Its corners
    // reach past the sphere, so extra candidates turn up and SweepSphere settles them.
    _broadphase->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), result, -extent, extent);
    if (!result.hit.collider) return false;
    hit = result.hit;
    return true;
}

void PhysicsWorld::CollectSphereOverlaps(const glm::vec3& center, float radius, std::uint32_t layerMask,
                                         std::vector<Collider*>& out) {
    SyncForQuery();
    // Cleared before the radius check, so a negative or NaN radius yields an empty result rather
    // than the previous query's.
    out.clear();
    if (!(radius >= 0.f)) return;
    OverlapCollector collector(center, radius, layerMask, out);
    _broadphase->aabbTest(ToBullet(center - glm::vec3(radius)), ToBullet(center + glm::vec3(radius)), collector);
    // The broadphase's visiting order is no promise to callers; sorting by id gives registration
    // order.
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->_id < y->_id; });
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
    CollectSphereOverlaps(center, radius, layerMask, _scratch);
    return !_scratch.empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask) {
    CollectSphereOverlaps(center, radius, layerMask, _scratch);
    // Returns a copy, so later queries cannot change the caller's list.
    return _scratch;
}

int PhysicsWorld::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> out,
                                        std::uint32_t layerMask) {
    CollectSphereOverlaps(center, radius, layerMask, _scratch);
    // Extra matches are dropped from the end: with 10 found and room for 4, the 4 lowest ids are
    // written and 4 is returned, so a full span may mean there were more.
    const std::size_t count = std::min(out.size(), _scratch.size());
    std::copy_n(_scratch.begin(), count, out.begin());
    return static_cast<int>(count);
}

} // namespace Engine
