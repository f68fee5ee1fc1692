#pragma once
#include <cstdint>

#include "core/Singleton.hpp"

// The persistent coin balance, mirrored in the stored "Coin" value after every change.
class CoinManager : public Singleton<CoinManager> {
public:
    void Awake() override;
    // Adds to the balance and stores it at once. The balance saturates instead of wrapping.
    void IncreaseCoin(int32_t amount);
    // Takes `amount` when the balance covers it; otherwise nothing happens and nothing is said.
    void DecreaseCoin(int32_t amount);

    int32_t currentCoin = 0;
};
