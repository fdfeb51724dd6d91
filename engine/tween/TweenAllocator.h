#pragma once
// ---------------------------------------------------------------------------
// TweenAllocator: a standard allocator drawing from the TweenPool, for the
// shared tween cores (std::allocate_shared) and the containers inside them.
// All instances are interchangeable.
// ---------------------------------------------------------------------------
#include <cstddef>

#include "engine/tween/TweenPool.h"

namespace Engine {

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
