#include "engine/RoutineFramePool.h"

#include "engine/SizeClassPool.h"

namespace Engine {

namespace {
// Classes of 64 bytes up to 2 KiB cover the routines the game writes; their frames hold the
// locals that live across a wait, usually a few dozen bytes to a few hundred.
SizeClassPool& Frames() {
    static SizeClassPool* pool = new SizeClassPool(64, 32); // never destroyed, see SizeClassPool
    return *pool;
}
} // namespace

void* RoutineFramePool::Allocate(std::size_t size) { return Frames().Allocate(size); }

void RoutineFramePool::Free(void* block, std::size_t size) noexcept { Frames().Free(block, size); }

} // namespace Engine
