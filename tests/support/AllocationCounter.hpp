#pragma once
#include <cstdint>

// Counts the heap allocations (operator new) the calling thread makes while a counter lives.
// The test binary's operator new is replaced for this (AllocationCounter.cpp); other threads
// (sound, music) are not counted.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    uint64_t count() const;

private:
    uint64_t start_;
    bool outer_;
};

// Allocations made by the calling thread while `work` runs.
template <class Work> uint64_t AllocationsDuring(Work&& work) {
    AllocationCounter counter;
    work();
    return counter.count();
}
