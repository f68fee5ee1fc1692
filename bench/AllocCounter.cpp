/*
 * Replaces the global operator new and delete with versions built on malloc and free, and adds one
 * to a shared atomic counter for each request to new. Benchmarks read the counter before and after
 * a stretch of frames and take the difference. While a trace budget is left, a request also writes
 * its call stack to stderr.
 */
#include "AllocCounter.hpp"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocs{0};
std::atomic<int> g_trace{0};
thread_local bool t_inTrace = false;

void MaybeTrace() {
    // The per-thread flag stops recursion: backtrace may itself allocate, which would come back
    // here through operator new.
    if (g_trace.load(std::memory_order_relaxed) <= 0 || t_inTrace) return;
    t_inTrace = true;
    g_trace.fetch_sub(1);
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char kHeader[] = "--- allocation ---\n";
    (void)!write(2, kHeader, sizeof kHeader - 1);
    // Writes straight to the descriptor, where backtrace_symbols would malloc its result.
    backtrace_symbols_fd(frames, depth, 2);
    t_inTrace = false;
}
}  // namespace

uint64_t alloc_counter::Count() { return g_allocs.load(std::memory_order_relaxed); }
void alloc_counter::TraceNext(int n) { g_trace.store(n); }

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    MaybeTrace();
    // malloc(0) may return null, which would read as out of memory, so zero bytes become one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    MaybeTrace();  // std::stable_sort's buffer comes this way
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
