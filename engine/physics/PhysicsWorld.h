#pragma once
// ---------------------------------------------------------------------------
// PhysicsWorld: the one Bullet dynamics world of an engine World, plugged in
// as a WorldSystem (created on first use; game code goes through Physics).
//
// Each engine fixed step is exactly one physics step of that length, so a
// scene stepped the same way always ends in bit-identical poses. One step:
//   1. pending MovePosition/MoveRotation land on their transforms;
//   2. sync: moved transforms (Transform::HasChanged, cleared here), new or
//      resized shapes, layer changes and re-parenting reach Bullet;
//   3. one Bullet step;
//   4. dynamic bodies' poses are written back to their transforms, and the
//      triggers riding them follow;
//   5. trigger overlaps are collected, one entry per pair of colliders, and
//      every pair that was not overlapping after the previous step reports
//      OnTriggerEnter to both sides, in the order of the colliders' ids
//      (registration order). Handlers run after the step, so they may move,
//      resize, enable or disable colliders freely; a collider disabled by a
//      handler takes part in no further report of that step.
// The full sync runs once per step. Between steps a query syncs again only
// when a solid collider or a body moved (its transform's HasChanged), or a
// setting changed (a size, a centre, a body's kind, a collider coming or
// going): a frame of many queries and no moves costs one flag check per solid
// collider and body, not a sync of every collider, so a query always sees
// the transforms as they are now. Triggers that move between steps wait for
// the step, as queries never see them. Solid contacts and trigger reports
// respect the layer matrix (see LayerMatrix); queries take a layer mask, read
// each collider's current layer, and never see triggers.
//
// Triggers never enter Bullet's pair cache, so Bullet's own step (its pair
// order, manifolds and solver) is the same with or without them. Bullet's
// broadphase still offers every pair whose bounds begin to meet to the pair
// filter as it updates bounds; the filter notes the pairs with a trigger in
// them (the trigger candidates) and turns them away. After the step only those
// candidates are tested, so no trigger searches the broadphase again.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/WorldSystem.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr glm::vec3 kDefaultGravity{0.f, -9.81f, 0.f};

    // Loads the layer settings from the asset "Physics"; throws AssetError if they are wrong.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the current engine world.
    static PhysicsWorld& Current();

    void OnFixedStep(float step) override;

    // Queries; see Physics for what each promises.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask);
    bool RaycastAsStepped(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                          std::uint32_t layerMask) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                    float maxDistance, std::uint32_t layerMask);
    bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask);
    int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> out,
                              std::uint32_t layerMask);
    // Brings every moved transform and changed shape into Bullet now.
    void SyncTransforms();
    // A collider's or body's setting changed that Bullet must learn of before the next query;
    // `solidSetChanged` when a collider turned trigger or solid, which changes what queries watch.
    void RequestSync(bool solidSetChanged = false) {
        _syncPending = true;
        _watchListDirty = _watchListDirty || solidSetChanged;
    }

    const LayerMatrix& Layers() const { return _layers; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);
    std::uint64_t StepCount() const { return _stepCount; }

    // The enabled Rigidbody a collider belongs to: on its object or the nearest one above.
    static Rigidbody* NearestBody(const Collider& collider);

    // Bookkeeping of enabled components (called from their OnEnable / OnDisable).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

private:
    // A pair the broadphase offered that has a trigger in it: `trigger` is a trigger's own object.
    struct Candidate {
        btCollisionObject* trigger = nullptr;
        btCollisionObject* other = nullptr;
        bool operator<(const Candidate& o) const { return trigger != o.trigger ? trigger < o.trigger : other < o.other; }
        bool operator==(const Candidate& o) const { return trigger == o.trigger && other == o.other; }
    };
    struct Overlap {
        std::uint64_t first = 0, second = 0; // collider ids, first < second
        Collider* a = nullptr;               // the collider with id `first`
        Collider* b = nullptr;
        bool operator<(const Overlap& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool operator==(const Overlap& o) const { return first == o.first && second == o.second; }
    };
    // What a Bullet object stands for (its user index; the user pointer is the Collider or Rigidbody).
    static constexpr int kStaticObject = 1;  // a static collider's own object
    static constexpr int kTriggerObject = 2; // a trigger's own object, static or riding a body
    static constexpr int kBodyObject = 3;    // a Rigidbody, shaped by its solid colliders
    static constexpr std::size_t kTypicalTriggerPairs = 256;
    class PairFilter;
    class RayResult;
    class OverlapCollector;
    class TriggerCollector;

    // Sync, one collider or body at a time.
    void SyncCollider(Collider& c, bool resolveBodies, bool reparented);
    void SyncBody(Rigidbody& b);
    void Detach(Collider& c);
    void Attach(Collider& c);
    void PlaceOwnObject(Collider& c);
    void RebuildBody(Rigidbody& b);
    void PullOut(Rigidbody& b);
    void ApplyPendingMoves();
    // Queries: sync only if a solid collider or a body moved, or a setting changed, since the last sync.
    void SyncForQuery();
    // The ray query against Bullet's world as it stands, syncing nothing.
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 std::uint32_t layerMask) const;
    bool WatchedMoved() const;
    void RebuildWatchList();
    // After the step.
    void WriteBack();
    void CollectTriggerOverlaps();
    // Notes a pair the broadphase offered when one side is a trigger that may meet the other; true if so.
    bool NoteTriggerCandidate(btCollisionObject* a, btCollisionObject* b) const;
    // Drops the candidates of an object that leaves Bullet: its broadphase entry goes with it.
    void ForgetCandidates(const btCollisionObject* object);
    void RemoveFromBullet(btCollisionObject& object);
    void RemoveFromBullet(btRigidBody& body);
    void DispatchTriggerEnters();
    void Notify(Collider& self, Collider& other);
    // Pairing rules shared by the step, the trigger pass and queries.
    bool CanPair(const Collider& a, const Collider& b) const;
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // Whether a query with this mask may find anything on the object (a body's parts are checked one by one).
    static bool QueryMaySee(const btCollisionObject* object, std::uint32_t layerMask);
    // Takes a collider or body into this world (false when it is in already): gives it an id on its
    // first entry and files it in a list kept in id order, so every walk over it is in creation order.
    // Its shape is rebuilt before the next step or query.
    template <class T>
    bool Enlist(std::vector<T*>& list, T& item);
    // Hands `visit` each collider a query may test on an object the broadphase found: a body's parts one
    // by one, or the object's own collider.
    template <class Visit>
    static void ForEachQueried(const btCollisionObject* object, std::uint32_t layerMask, Visit&& visit);
    static bool InMask(const Collider& c, std::uint32_t layerMask);
    bool IsLive(const Collider& c) const;
    // The part of a ray of up to maxDistance that lies within reach of any object (0: none).
    float ReachWithinWorld(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float pad) const;
    void CollectSphereOverlaps(const glm::vec3& center, float radius, std::uint32_t layerMask,
                               std::vector<Collider*>& out);

    LayerMatrix _layers;
    glm::vec3 _gravity = kDefaultGravity;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<PairFilter> _pairFilter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Collider*> _colliders; // enabled, by id
    std::vector<Rigidbody*> _bodies;   // enabled, by id
    mutable std::vector<Candidate> _candidates; // trigger pairs the broadphase offered (filled by the filter)
    std::vector<Overlap> _overlaps;    // trigger pairs overlapping after the last step, sorted
    std::vector<Overlap> _found;       // scratch of the trigger pass
    std::vector<Overlap> _entered;     // scratch of the trigger pass
    std::vector<Collider*> _scratch;   // scratch of the overlap queries
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes; // freed once the sync is over
    std::uint64_t _nextId = 1;
    std::uint64_t _stepCount = 0;
    bool _attachmentsDirty = false;    // a body came or went: every collider looks for its body again
    std::uint64_t _hierarchySeen = 0;  // the world's re-parenting count at the last sync
    // Transforms of the solid colliders and bodies, the ones a query could see move; rebuilt by the
    // sync after a collider or body came, went or changed kind (_syncPending stays set until then).
    std::vector<const Transform*> _watched;
    bool _watchListDirty = true;
    bool _syncPending = true;
};

} // namespace Engine
