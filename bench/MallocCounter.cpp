/*
 * Replaces the C allocation functions for the process: each allocating call first goes through
 * Counted, then to glibc's own allocator. Counted raises a per-thread total and, if tracing is on
 * in that thread, files the call stack in a fixed table. That table is shared by all threads and
 * has no lock, so only one thread at a time may trace, and printing belongs after tracing has
 * stopped.
 */
#include "bench/MallocCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

// glibc's own allocator under its internal names: the functions below count, then hand over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {
// Initial-exec thread storage of the executable itself: reading it never allocates.
__thread std::uint64_t t_allocations = 0;
__thread bool t_tracing = false;
// Set while Trace runs: an allocation made inside backtrace re-enters Trace and returns at once
// instead of recursing, though it still raises t_allocations.
__thread bool t_inTrace = false;

constexpr int kDepth = 20;
constexpr int kStacks = 256;
struct Stack {
    void* frames[kDepth];
    int depth;
    unsigned long long count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;

void Trace() {
    if (!t_tracing || t_inTrace) return;
    t_inTrace = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    int found = -1;
    for (int s = 0; s < g_stackCount && found < 0; ++s)
        if (g_stacks[s].depth == depth && std::memcmp(g_stacks[s].frames, frames, sizeof(void*) * depth) == 0) found = s;
    // Once 256 distinct stacks are stored, new ones are dropped while known ones keep counting, so
    // the printed counts can add up to less than the thread's total.
    if (found < 0 && g_stackCount < kStacks) {
        found = g_stackCount++;
        std::memcpy(g_stacks[found].frames, frames, sizeof(void*) * depth);
        g_stacks[found].depth = depth;
    }
    if (found >= 0) ++g_stacks[found].count;
    t_inTrace = false;
}

void Counted() {
    // Counted before the allocator runs, so a failed request counts too.
    ++t_allocations;
    Trace();
}
} // namespace

namespace Bench {
std::uint64_t ThreadMallocCount() { return t_allocations; }

void TraceThreadMallocs(bool on) {
    if (on && !t_tracing) {
        // backtrace loads its unwinder on first use, which allocates: do that outside any count.
        void* warm[2];
        t_inTrace = true;
        backtrace(warm, 2);
        t_inTrace = false;
    }
    t_tracing = on;
}

void PrintMallocStacks() {
    for (int s = 0; s < g_stackCount; ++s) {
        std::fprintf(stderr, "== %llu allocations\n", g_stacks[s].count);
        // Without inlining, frames 0 and 1 are Trace and Counted, so the listing starts at the
        // allocation function.
        for (int f = 2; f < g_stacks[s].depth; ++f) {
            Dl_info info{};
            if (dladdr(g_stacks[s].frames[f], &info) && info.dli_fname) {
                const auto offset = static_cast<char*>(g_stacks[s].frames[f]) - static_cast<char*>(info.dli_fbase);
                // A frame holds a return address, just past the call; one byte less falls inside
                // the call, so 0x1240 prints as 0x123f and resolves to the calling line.
                std::fprintf(stderr, "  %s +0x%lx\n", info.dli_fname, static_cast<unsigned long>(offset - 1));
            }
        }
    }
}
} // namespace Bench

extern "C" {

void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Counted();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    // One per call, even when the block is resized in place.
    Counted();
    return __libc_realloc(p, size);
}

// Not counted: the total is of allocations made, not of live blocks.
void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Counted();
    void* p = __libc_memalign(alignment, size);
    // On failure *out is left untouched and the error is the return value.
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}

} // extern "C"
