#include "engine/physics/BulletMemory.h"

#include <cstddef>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/SizeClassPool.h"

namespace Engine {

namespace {

// Each block carries its size in front, since Bullet frees by address alone; the header keeps
// Bullet's own alignment step (it aligns within what it asked for) on a 16-byte boundary.
constexpr std::size_t kHeader = 16;

SizeClassPool& Pool() {
    static SizeClassPool* pool = new SizeClassPool(64, 32); // never destroyed, see SizeClassPool
    return *pool;
}

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(Pool().Allocate(size + kHeader));
    std::memcpy(block, &size, sizeof size);
    return block + kHeader;
}

void Free(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    Pool().Free(block, size + kHeader);
}

const bool kInstalledAtStart = (BulletMemory::Install(), true);

} // namespace

void BulletMemory::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(&Allocate, &Free);
        return true;
    }();
    (void)installed;
    (void)kInstalledAtStart;
}

} // namespace Engine
