#pragma once
// Counts heap allocations made through operator new in the benchmark binary,
// so a benchmark can report (and check) how many allocations one iteration costs.
#include <atomic>
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

} // namespace Bench
