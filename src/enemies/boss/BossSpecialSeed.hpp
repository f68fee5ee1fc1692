#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The special-attack chooser every boss shares: a weighted draw without replacement. Each
// attack's full weight is its enumeration value; a chosen attack drops to 0 until every weight
// is spent, then all refill. Entries keep their insertion order, which the walk follows.
template <class Attack>
class BossSpecialSeed {
public:
    // Adds `attack` at its full weight.
    void Add(Attack attack) { entries_.push_back({attack, FullWeight(attack)}); }

    // `unit` is a uniform draw in [0, 1]. A draw that walks past every entry (unit == 1) gives
    // `fallback` and leaves the weights as they are.
    Attack Choose(float unit, Attack fallback) {
        bool any = false;
        for (const auto& e : entries_) any = any || e.second > 0;
        if (!any)
            for (auto& e : entries_) e.second = FullWeight(e.first);
        int64_t total = 0;
        for (const auto& e : entries_) total += e.second;
        float r = unit * float(total);
        for (auto& e : entries_) {
            if (r < float(e.second)) {
                e.second = 0;
                return e.first;
            }
            r -= float(e.second);
        }
        return fallback;
    }

    // Remaining weight of `attack` (0 when absent).
    int32_t Weight(Attack attack) const {
        for (const auto& e : entries_)
            if (e.first == attack) return e.second;
        return 0;
    }
    void SetWeight(Attack attack, int32_t weight) {
        for (auto& e : entries_)
            if (e.first == attack) e.second = weight;
    }
    const std::vector<std::pair<Attack, int32_t>>& entries() const { return entries_; }

    static int32_t FullWeight(Attack attack) { return static_cast<int32_t>(attack); }

private:
    std::vector<std::pair<Attack, int32_t>> entries_;
};
