#pragma once
#include <cstdint>

// Counts global operator new calls of the benchmark process.
namespace alloc_counter {
uint64_t Count();
}
