#pragma once
// ---------------------------------------------------------------------------
// TweenPool: where tweens and their curves live.
//
// Gameplay makes tweens all match long (every breaking tile shakes and then
// drops, karts punch and flash), each a shared core plus, for a shake, its
// keyframes. Blocks are kept on free lists by size class (SizeClassPool) when a tween is let
// go and handed to the next tween of that class, so once a match has seen
// its working number of tweens, making one allocates nothing. Blocks stay
// with the pool for the life of the program; sizes beyond the classes go
// straight to the heap. Shared by all worlds and threads behind a short lock.
// Containers use it through TweenAllocator.
// ---------------------------------------------------------------------------
#include <cstddef>

namespace Engine {

class TweenPool {
public:
    TweenPool() = delete;

    static void* Allocate(std::size_t size);
    // `size` must be the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

} // namespace Engine
