#pragma once
// Counts the heap allocations made while a scope is open, for tests that hold a hot path to allocating nothing.
// A binary that uses it links tests/support/AllocationCount.cpp, which replaces the global operator new (under
// AddressSanitizer it hooks the sanitizer's allocator instead, malloc included); counting is off outside a
// CountAllocations scope.
namespace testsupport {

/// Counts the allocations made on any thread between its construction and count().
class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    /// Allocations so far in this scope.
    int count() const;
};

}  // namespace testsupport
