#include "engine/core/Object.hpp"

#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    // Room for a busy level up front: objects made and destroyed mid-level reuse slots
    // without the table growing inside a frame.
    static constexpr size_t kRoom = 8192;
    SlotTable() {
        slots.reserve(kRoom);
        freeList.reserve(kRoom);
    }
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null slot
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeList.empty()) {
        slot_ = t.freeList.back();
        t.freeList.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 never names a live object
    t.freeList.push_back(slot_);
    --t.live;
}

void Object::RenewIdentity() {
    Slot& s = Table().slots[slot_];
    if (++s.generation == 0) s.generation = 1;
    generation_ = s.generation;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0) return nullptr;
    const SlotTable& t = Table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }
