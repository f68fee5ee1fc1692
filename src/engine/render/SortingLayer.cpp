/*
 * Keeps the layer names in one static list that the lookups search from the front, a name's
 * position being its id. An id therefore holds only until Define next replaces the list.
 */
#include "engine/render/SortingLayer.hpp"

#include <algorithm>

std::vector<std::string>& SortingLayer::Names() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "Effects"};
    return names;
}

void SortingLayer::Define(const std::vector<std::string>& namesBackToFront) {
    auto& names = Names();
    names = namesBackToFront;
    // Inserted at the front, it becomes id 0, the furthest back, and each given name moves up by
    // one.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
}

int SortingLayer::IdOf(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return int(it - names.begin());
}

bool SortingLayer::Exists(const std::string& name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

const std::string& SortingLayer::NameOf(int id) {
    const auto& names = Names();
    static const std::string unknown;
    return id >= 0 && id < int(names.size()) ? names[size_t(id)] : unknown;
}

int SortingLayer::count() { return int(Names().size()); }
