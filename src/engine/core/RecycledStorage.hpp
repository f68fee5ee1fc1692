#pragma once
#include <cstddef>
#include <new>
#include <vector>

// Storage for a kind of component that is added and destroyed again and again mid-level (the
// flight of a pooled ball, added at each launch and destroyed when the ball goes back): a
// destroyed one's memory is kept for the next, and a level makes a few while it loads. Derive
// from it next to Component: `class Flight : public Component, public RecycledStorage<Flight>`.
template <class T>
class RecycledStorage {
public:
    // Makes blocks until `count` wait (one allocation each, while the level loads).
    static void Reserve(size_t count) {
        Blocks& b = Free();
        if (b.list.capacity() < count) b.list.reserve(count);
        while (b.list.size() < count) b.list.push_back(::operator new(sizeof(T)));
    }

    static void* operator new(std::size_t n) {
        Blocks& b = Free();
        if (n == sizeof(T) && !b.list.empty()) {
            void* p = b.list.back();
            b.list.pop_back();
            return p;
        }
        return ::operator new(n);
    }
    static void operator delete(void* p, std::size_t n) noexcept {
        Blocks& b = Free();
        // Kept while there is room in the list (no allocation to make room).
        if (p && n == sizeof(T) && b.list.size() < b.list.capacity()) {
            b.list.push_back(p);
            return;
        }
        ::operator delete(p);
    }

private:
    struct Blocks {
        std::vector<void*> list;
        ~Blocks() {
            for (void* p : list) ::operator delete(p);
        }
    };
    static Blocks& Free() {
        static Blocks blocks;
        return blocks;
    }
};
