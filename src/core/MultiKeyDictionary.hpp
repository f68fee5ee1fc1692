#pragma once
#include <map>

// A map from K1 to maps from K2 to V.
template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    // The inner map of k1, created empty when absent.
    std::map<K2, V>& operator[](const K1& k1) { return map_[k1]; }
    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto it = map_.find(k1);
        return it != map_.end() && it->second.count(k2) > 0;
    }
    bool ContainsKey(const K1& k1) const { return map_.count(k1) > 0; }
    size_t Count() const { return map_.size(); }
    void Clear() { map_.clear(); }

private:
    std::map<K1, std::map<K2, V>> map_;
};
