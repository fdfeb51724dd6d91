#include "engine/tween/TweenPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list is poisoned past its link, so a tween used after its end is still caught.
#define SCRUMBLE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SCRUMBLE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SCRUMBLE_POISON(p, n) ((void)(p), (void)(n))
#define SCRUMBLE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {

namespace {

// Classes of 32 bytes up to 1 KiB: a tween core is a few hundred bytes, a shake's keyframes
// about a dozen vectors.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
};

// Never destroyed: tweens may be let go during static destruction.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

} // namespace

void* TweenPool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    Pool& pool = ThePool();
    {
        const std::lock_guard lock(pool.mutex);
        if (FreeBlock* block = pool.free[c]) {
            pool.free[c] = block->next;
            SCRUMBLE_UNPOISON(block, (c + 1) * kGranule);
            return block;
        }
    }
    return ::operator new((c + 1) * kGranule);
}

void TweenPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    const std::lock_guard lock(pool.mutex);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = pool.free[c];
    pool.free[c] = b;
    SCRUMBLE_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), (c + 1) * kGranule - sizeof(FreeBlock));
}

} // namespace Engine
