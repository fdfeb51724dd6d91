#pragma once
// Counts heap allocations made through operator new in the benchmark binary,
// so a benchmark can report (and check) how many allocations one iteration costs.
//
// Finding where they come from: run the benchmark with SCRUMBLE_ALLOC_TRACE=1 and every
// allocation made while an AllocationScope lives has its call stack recorded; at exit the
// distinct stacks are printed to stderr with their counts, as addresses relative to the
// module they lie in (feed them to `addr2line -f -C -i -e <module>`).
#include <atomic>
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Opens and closes the window in which allocations are traced (when tracing is on); the stacks
// of a window closed with keep = false are dropped.
void BeginAllocationTrace();
void EndAllocationTrace(bool keep = true);

// Allocations made between construction and Count(). `traced` = false keeps the scope's
// allocations out of the trace (a benchmark counting only some of its iterations).
class AllocationScope {
public:
    explicit AllocationScope(bool traced = true) : _start(AllocationCount()), _traced(traced) {
        if (_traced) BeginAllocationTrace();
    }
    ~AllocationScope() {
        if (_traced) EndAllocationTrace(_keep);
    }
    // The scope's allocations turned out not to count: keep them out of the trace.
    void DiscardTrace() { _keep = false; }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
    bool _traced;
    bool _keep = true;
};

} // namespace Bench
