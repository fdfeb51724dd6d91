#pragma once
// ---------------------------------------------------------------------------
// SharedSizeClassPool: one process-wide SizeClassPool of `Classes` classes
// `Granule` bytes apart, reached through static calls, for the objects that
// gameplay makes and lets go all match long (routine frames, tweens).
//
// The pool lives in a never-destroyed static (see SizeClassPool), so objects
// let go during static destruction still find it; it is shared by all worlds
// and threads behind the pool's short lock.
// ---------------------------------------------------------------------------
#include <cstddef>

#include "engine/SizeClassPool.h"

namespace Engine {

template <std::size_t Granule, std::size_t Classes>
class SharedSizeClassPool {
public:
    static_assert(Classes <= SizeClassPool::kMaxClasses);
    SharedSizeClassPool() = delete;

    static void* Allocate(std::size_t size) { return Pool().Allocate(size); }
    // `size` must be the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept { Pool().Free(block, size); }

private:
    static SizeClassPool& Pool() {
        static SizeClassPool* pool = new SizeClassPool(Granule, Classes); // never destroyed
        return *pool;
    }
};

} // namespace Engine
