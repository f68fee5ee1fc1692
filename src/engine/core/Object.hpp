#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <type_traits>

// Base of everything a weak reference can point at (game objects, components).
// Each live object owns a slot in a global table; the slot's generation changes when the
// object dies, so old references read null instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }
    // Stable identity for as long as the object lives (never reused while it lives).
    uint64_t InstanceId() const { return (uint64_t(generation_) << 32) | slot_; }

    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    friend class PrefabReserve;
    // A new identity in the same slot: every handle to the old one reads null, as after a
    // destroy (a recycled instance is, to everyone else, a new object).
    void RenewIdentity();

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak handle. Reads null once the target is destroyed; cheap to copy, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {  // NOLINT: implicit like a pointer
        if (target) {
            slot_ = target->SlotIndex();
            generation_ = target->SlotGeneration();
        }
    }
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = generation_ = 0; }

    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    uint64_t Id() const { return (uint64_t(generation_) << 32) | slot_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
