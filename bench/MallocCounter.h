#pragma once
// Counts the heap allocations of the calling thread at the C allocator itself (malloc, calloc,
// realloc, the aligned forms), so what libraries allocate on their own (Bullet's pools, SQLite,
// fmt) is counted along with operator new. Linked only into scrumble_counted, whose malloc stands
// in for the C library's for the whole process.
#include <cstdint>

namespace Bench {

// Allocations made so far by this thread.
std::uint64_t ThreadMallocCount();

// While on, this thread's allocations also record their call stacks (fixed storage, no allocation);
// PrintMallocStacks writes the distinct stacks with their counts to stderr, as module offsets for
// `addr2line -f -C -i -e <module>`.
void TraceThreadMallocs(bool on);
void PrintMallocStacks();

} // namespace Bench
