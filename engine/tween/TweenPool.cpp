#include "engine/tween/TweenPool.h"

#include "engine/SizeClassPool.h"

namespace Engine {

namespace {
// Classes of 32 bytes up to 1 KiB: a tween core is a few hundred bytes, a shake's keyframes
// about a dozen vectors.
SizeClassPool& Blocks() {
    static SizeClassPool* pool = new SizeClassPool(32, 32); // never destroyed, see SizeClassPool
    return *pool;
}
} // namespace

void* TweenPool::Allocate(std::size_t size) { return Blocks().Allocate(size); }

void TweenPool::Free(void* block, std::size_t size) noexcept { Blocks().Free(block, size); }

} // namespace Engine
