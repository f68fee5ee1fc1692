/*
 * Puts rings into the first free of two stored slots and looks up item attributes by index. The
 * slots live in UserData, where -1 marks a free one, so equipping needs no ZorvanEquipment object;
 * the lookup reads this object's own lists.
 */
#include "player/ZorvanEquipment.hpp"

#include "core/UserData.hpp"

bool ZorvanEquipment::EquipItem(ItemType type, int32_t index) {
    UserData* data = UserData::Instance();
    switch (type) {
    case ItemType::Ears:
    case ItemType::Neck:
        // These kinds have one slot; it only reports whether the slot is free.
        return data->GetItemIndex(type, 0) == -1;
    case ItemType::Ring:
        if (data->GetItemIndex(type, 1) == -1) {
            data->SetItemIndex(type, index, 1);
            return true;
        }
        if (data->GetItemIndex(type, 2) == -1) {
            data->SetItemIndex(type, index, 2);
            return true;
        }
        return false;
    }
    return false;
}

std::optional<ItemAttribute> ZorvanEquipment::GetCurrentItemAttributes(ItemType type, int32_t index) const {
    const auto& items = type == ItemType::Ring ? itemRingAttributes : itemNeckAttributes;
    // The negative test must precede the size_t cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return std::nullopt;
    return items[static_cast<size_t>(index)];
}
