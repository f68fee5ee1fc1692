/*
 * Answers questions about a coin pack from one fixed table, indexed by the numeric value of the
 * package. Values outside the table give zero coins, a zero price or an empty product id instead
 * of an error, so callers need no range check of their own.
 */
#include "services/CoinPackageHelper.hpp"

#include <array>
#include <cstdio>

namespace {
struct Pack {
    int32_t coins;
    float cost;       // US dollars
    int32_t cents;    // the same, exact, for the label
};
constexpr std::array<Pack, CoinPackageHelper::kCount> kPacks{{
    {5000, 0.99f, 99}, {11000, 1.99f, 199}, {40000, 4.99f, 499}, {85000, 9.99f, 999},
    {135000, 14.99f, 1499}, {200000, 19.99f, 1999}, {1000000, 39.99f, 3999}, {12000, 0.f, 0},
}};
// The last row lies beyond this limit, so its cost is 0 and its label "0.00$".
constexpr int kPricedPacks = 7;

int IndexOf(CoinPackage package) { return static_cast<int>(package); }
}  // namespace

int32_t CoinPackageHelper::GetCoins(CoinPackage package) {
    const int i = IndexOf(package);
    return i >= 0 && i < kCount ? kPacks[size_t(i)].coins : 0;
}

float CoinPackageHelper::GetCost(CoinPackage package) {
    const int i = IndexOf(package);
    return i >= 0 && i < kPricedPacks ? kPacks[size_t(i)].cost : 0.f;
}

std::string CoinPackageHelper::PriceLabel(CoinPackage package) {
    const int i = IndexOf(package);
    const int32_t cents = i >= 0 && i < kPricedPacks ? kPacks[size_t(i)].cents : 0;
    char text[32];
    // Whole cents avoid float rounding: 499 gives 4 and 99, written "4.99$".
    std::snprintf(text, sizeof text, "%d.%02d$", cents / 100, cents % 100);
    return text;
}

const std::string& CoinPackageHelper::ProductId(CoinPackage package) {
    // Built once and kept for the whole run, so the returned references stay valid. The extra last
    // element stays empty and serves as the answer for an unknown package.
    static const std::array<std::string, kCount + 1> ids = [] {
        std::array<std::string, kCount + 1> a;
        for (int i = 0; i < kCount; ++i) a[size_t(i)] = "com.quillon.vardent.tosker.coin" + std::to_string(i + 1);
        return a;
    }();
    const int i = IndexOf(package);
    return ids[i >= 0 && i < kCount ? size_t(i) : size_t(kCount)];
}
