#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// Growing a sample buffer leaves the new samples unset (they are about to be read or rendered
// over): megabytes of music are not zeroed first.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// 16-bit interleaved stereo at 44.1 kHz.
using PcmSamples = std::vector<int16_t, UninitialisedAllocator<int16_t>>;
