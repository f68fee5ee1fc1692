#pragma once
#include <cstdint>

// Counts global operator new calls of the benchmark process.
namespace alloc_counter {
uint64_t Count();
// Prints the call stacks of the next `n` allocations to stderr (to find who allocates in a
// frame that should not).
void TraceNext(int n);
}
