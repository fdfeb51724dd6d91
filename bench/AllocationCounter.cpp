/*
 * Replaces the global operator new and delete with versions on top of malloc and free that bump
 * one counter, which benchmarks read through AllocationCount. While a trace window is open and
 * SCRUMBLE_ALLOC_TRACE asks for it, a counted allocation also has its call stack looked up or
 * added in a fixed table and noted as pending. Closing the outermost window turns those notes into
 * counts or drops them, and an exit handler prints the table.
 */
#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<std::uint64_t> g_allocations{0};

// ---- call-stack tracing (SCRUMBLE_ALLOC_TRACE) -------------------------------------------
// Fixed storage only: the recorder runs inside operator new and must not allocate through it.
constexpr int kDepth = 24;
constexpr int kSkip = 3; // the recorder, Allocate and operator new themselves
constexpr int kStacks = 512;

struct Stack {
    void* frames[kDepth];
    int depth;
    std::uint64_t count;
};

Stack g_stacks[kStacks];
int g_stackCount = 0;
// Stacks seen in the open window, counted when it closes (or dropped).
constexpr int kPending = 1 << 16;
// Indices into g_stacks, which stay good because entries are added at the end and never removed.
int g_pending[kPending];
int g_pendingCount = 0;
std::uint64_t g_untracked = 0; // stacks beyond the table
std::atomic<int> g_traceWindow{0};
// Makes an operator new reached from inside the recorder return from Record at once instead of
// recursing; it still adds to g_allocations.
thread_local bool t_inRecorder = false;

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* v = std::getenv("SCRUMBLE_ALLOC_TRACE");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return enabled;
}

void PrintStacks() {
    std::fprintf(stderr, "---- allocation stacks while a scope was open: %d distinct (+%llu untracked)\n",
                 g_stackCount, static_cast<unsigned long long>(g_untracked));
    for (int s = 0; s < g_stackCount; ++s) {
        const Stack& st = g_stacks[s];
        // A stack seen only in dropped windows keeps its table entry with a count of 0.
        if (st.count == 0) continue;
        std::fprintf(stderr, "== %llu allocations\n", static_cast<unsigned long long>(st.count));
        for (int f = kSkip; f < st.depth; ++f) {
            Dl_info info{};
            if (dladdr(st.frames[f], &info) && info.dli_fname) {
                // Return addresses point just past the call, so one less lands inside it: an
                // offset of 0x1240 prints as 0x123f, which addr2line resolves to the calling line.
                const auto offset = reinterpret_cast<char*>(st.frames[f]) - static_cast<char*>(info.dli_fbase);
                std::fprintf(stderr, "  %s +0x%lx\n", info.dli_fname, static_cast<unsigned long>(offset - 1));
            } else {
                std::fprintf(stderr, "  %p\n", st.frames[f]);
            }
        }
    }
}

void Record() {
    if (t_inRecorder) return;
    t_inRecorder = true;
    void* frames[kDepth];
    const int depth = backtrace(frames, kDepth);
    int found = -1;
    for (int s = 0; s < g_stackCount && found < 0; ++s) {
        if (g_stacks[s].depth == depth && std::memcmp(g_stacks[s].frames, frames, sizeof(void*) * depth) == 0) found = s;
    }
    if (found < 0 && g_stackCount < kStacks) {
        found = g_stackCount++;
        Stack& st = g_stacks[found];
        std::memcpy(st.frames, frames, sizeof(void*) * depth);
        st.depth = depth;
        st.count = 0;
        if (found == 0) std::atexit(PrintStacks);
    }
    // A new stack that finds the table full goes to g_untracked at once, whether or not its window
    // is kept.
    if (found < 0) ++g_untracked;
    else if (g_pendingCount < kPending) g_pending[g_pendingCount++] = found;
    else ++g_stacks[found].count; // a window this busy is counted as it goes
    t_inRecorder = false;
}

void Counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_traceWindow.load(std::memory_order_relaxed) > 0 && TraceEnabled()) Record();
}

void* Allocate(std::size_t size) {
    Counted();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Counted();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc gets a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32. A size of 0 becomes one full unit, so null can only mean failure.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
} // namespace

namespace Bench {
std::uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void BeginAllocationTrace() { g_traceWindow.fetch_add(1, std::memory_order_relaxed); }
void EndAllocationTrace(bool keep) {
    // fetch_sub returns the value before: with two windows open it gives 2, so the inner close
    // leaves the notes alone and its `keep` has no effect. The outermost close decides for all.
    if (g_traceWindow.fetch_sub(1, std::memory_order_relaxed) != 1) return;
    if (keep) {
        for (int i = 0; i < g_pendingCount; ++i) ++g_stacks[g_pending[i]].count;
    }
    g_pendingCount = 0;
}
} // namespace Bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Counted();
    return std::malloc(size == 0 ? 1 : size);
}
// free takes memory from malloc and aligned_alloc alike, so the plain, sized and aligned forms can
// share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
