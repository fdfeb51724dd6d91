#pragma once
// ---------------------------------------------------------------------------
// TweenAllocator: a standard allocator drawing from the TweenPool, for the
// shared tween cores (std::allocate_shared) and the containers inside them.
// All instances are interchangeable.
//
// Gameplay makes tweens all match long (every breaking tile shakes and then
// drops, karts punch and flash), each a shared core plus, for a shake, its
// keyframes. Blocks are recycled by size class, so once a match has seen its
// working number of tweens, making one allocates nothing. Classes of 32 bytes
// up to 1 KiB: a tween core is a few hundred bytes, a shake's keyframes about
// a dozen vectors.
// ---------------------------------------------------------------------------
#include <cstddef>

#include "engine/SharedSizeClassPool.h"

namespace Engine {

using TweenPool = SharedSizeClassPool<32, 32>;

template <class T>
class TweenAllocator {
public:
    using value_type = T;

    TweenAllocator() noexcept = default;
    template <class U>
    TweenAllocator(const TweenAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(TweenPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { TweenPool::Free(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const TweenAllocator&, const TweenAllocator<U>&) noexcept {
        return true;
    }
};

} // namespace Engine
