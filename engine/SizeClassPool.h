#pragma once
// ---------------------------------------------------------------------------
// SizeClassPool: free lists of memory blocks by size class, for objects that
// gameplay makes and lets go all match long (routine frames, tweens).
//
// A block let go goes onto the free list of its class and is handed to the
// next request of that class, so once a match has seen its working number of
// such objects, making one allocates nothing. Classes are `granule` bytes
// apart, up to `classes` × `granule`; larger requests go straight to the
// heap. Blocks stay with the pool for the life of the program (the pool is
// meant to live in a never-destroyed static, since objects may be let go
// during static destruction). Thread-safe behind a short lock. Under
// AddressSanitizer a block on a free list is poisoned past its link, so use
// after release is still caught.
// ---------------------------------------------------------------------------
#include <array>
#include <cstddef>
#include <mutex>

namespace Engine {

class SizeClassPool {
public:
    static constexpr std::size_t kMaxClasses = 32;

    SizeClassPool(std::size_t granule, std::size_t classes);
    SizeClassPool(const SizeClassPool&) = delete;
    SizeClassPool& operator=(const SizeClassPool&) = delete;

    void* Allocate(std::size_t size);
    // `size` must be the size the block was allocated with.
    void Free(void* block, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    std::size_t ClassOf(std::size_t size) const { return (size + _granule - 1) / _granule - 1; }

    const std::size_t _granule;
    const std::size_t _classes;
    std::mutex _mutex;
    std::array<FreeBlock*, kMaxClasses> _free{};
};

} // namespace Engine
