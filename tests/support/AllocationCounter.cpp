/*
 * Replaces the program's global operator new and delete with versions built on malloc and free,
 * and adds one to a per-thread tally while a counter is alive on that thread. A counter remembers
 * the tally at its start and reports the difference, so nested counters share one tally without
 * resetting it.
 */
#include "support/AllocationCounter.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local uint64_t t_allocations = 0;

void* Allocate(std::size_t n, std::size_t align = 0) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which AllocateOrThrow would take for a failure.
    if (n == 0) n = 1;
    // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 40 bytes
    // at alignment 32 become 64.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
    return p;
}
void* AllocateOrThrow(std::size_t n, std::size_t align = 0) {
    if (void* p = Allocate(n, align)) return p;
    throw std::bad_alloc();
}
}  // namespace

// outer_ reads the flag before the body sets it, so it is true just for the outermost counter on
// the thread.
AllocationCounter::AllocationCounter() : start_(t_allocations), outer_(!t_counting) { t_counting = true; }
AllocationCounter::~AllocationCounter() {
    // An inner counter leaves the flag on, so the enclosing one goes on counting.
    if (outer_) t_counting = false;
}
uint64_t AllocationCounter::count() const { return t_allocations - start_; }

// Every form of the global operator new and delete, so that all of them pair with malloc/free.
void* operator new(std::size_t n) { return AllocateOrThrow(n); }
void* operator new[](std::size_t n) { return AllocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateOrThrow(n, std::size_t(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return Allocate(n, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// free also takes memory from aligned_alloc, so the alignment can be ignored.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
