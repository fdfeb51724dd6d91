/*
 * Recycles blocks through one singly linked free list per size class, with the link stored in the
 * free block itself. Both directions derive the class from the size, so Free finds the list that
 * Allocate would use.
 */
#include "engine/SizeClassPool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SCRUMBLE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SCRUMBLE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SCRUMBLE_POISON(p, n) ((void)(p), (void)(n))
#define SCRUMBLE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine {

SizeClassPool::SizeClassPool(std::size_t granule, std::size_t classes)
    : _granule(std::max(granule, sizeof(FreeBlock))), _classes(std::min(classes, kMaxClasses)) {}

void* SizeClassPool::Allocate(std::size_t size) {
    // With a granule of 64, size 65 falls in class 1 and gets 128 bytes. Size 0 wraps to a huge
    // class and goes to the heap.
    const std::size_t c = ClassOf(size);
    if (c >= _classes) return ::operator new(size);
    {
        const std::lock_guard lock(_mutex);
        if (FreeBlock* block = _free[c]) {
            _free[c] = block->next;
            SCRUMBLE_UNPOISON(block, (c + 1) * _granule);
            return block;
        }
    }
    return ::operator new((c + 1) * _granule);
}

void SizeClassPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= _classes) {
        ::operator delete(block);
        return;
    }
    const std::lock_guard lock(_mutex);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = _free[c];
    _free[c] = b;
    // The link stays readable because Allocate follows it before unpoisoning the block.
    SCRUMBLE_POISON(reinterpret_cast<char*>(b) + sizeof(FreeBlock), (c + 1) * _granule - sizeof(FreeBlock));
}

} // namespace Engine
