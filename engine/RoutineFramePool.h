#pragma once
// ---------------------------------------------------------------------------
// RoutineFramePool: where the frames of timed routines live.
//
// Every routine start needs a coroutine frame, and gameplay starts routines
// all match long (a tile darkening as it breaks, a kart blinking after a
// fall). Frames are therefore kept on free lists by size class (SizeClassPool) when a
// routine ends and handed out again to the next routine of that class, so a
// warm routine start allocates nothing. Blocks stay with the pool for the
// life of the program; frames too large for the classes go straight to the
// heap. The pool is shared by all worlds and threads behind a short lock.
// ---------------------------------------------------------------------------
#include <cstddef>

namespace Engine {

class RoutineFramePool {
public:
    RoutineFramePool() = delete;

    static void* Allocate(std::size_t size);
    // `size` must be the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

} // namespace Engine
