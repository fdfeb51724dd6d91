#pragma once
// ---------------------------------------------------------------------------
// BulletMemory: Bullet's heap, drawn from free lists by size class.
//
// Bullet allocates as pairs of bodies meet and part (the compound shapes'
// child algorithms, contact manifolds, broadphase nodes) and frees again when
// they part, all match long. Through these free lists a block let go is
// handed to the next request of its size, so once a match has seen its usual
// number of contacts, Bullet allocates nothing more. Installed before the
// program's first Bullet allocation (at start-up) and never taken away:
// memory Bullet got from one allocator must go back to the same one.
// ---------------------------------------------------------------------------

namespace Engine {

class BulletMemory {
public:
    BulletMemory() = delete;
    // Idempotent; also runs during static initialisation.
    static void Install();
};

} // namespace Engine
