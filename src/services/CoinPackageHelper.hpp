#pragma once
#include <cstdint>
#include <string>

#include "core/Constants.hpp"

// The coin packs sold in the store: coins, price in US dollars and store product id. The eighth
// is the first offer, which has no price of its own in the shop.
class CoinPackageHelper {
public:
    static constexpr int32_t kCount = 8;
    static int32_t GetCoins(CoinPackage package);
    static float GetCost(CoinPackage package);
    // "0.99$": the price as the shop writes it (Persian shapes it, digits included).
    static std::string PriceLabel(CoinPackage package);
    static const std::string& ProductId(CoinPackage package);  // empty outside 0..7
};
