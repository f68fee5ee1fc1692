/*
 * Loads the coin balance at wake-up, then changes it in memory and writes it back within the same
 * call.
 */
#include "world/CoinManager.hpp"

#include <algorithm>
#include <limits>

#include "core/Constants.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "services/SoundManager.hpp"

void CoinManager::Awake() {
    Singleton<CoinManager>::Awake();
    if (!IsTheInstance()) return;
    const int32_t stored = PlayerPrefs::GetInt(Constants::Coin);
    // A negative stored value starts the balance at zero.
    currentCoin = stored > 0 ? stored : 0;
}

namespace {
// A wrapped balance would turn a rich player's savings negative.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CoinManager::IncreaseCoin(int32_t amount) {
    // The sum is taken in 64 bits: 2147483647 + 5 becomes 2147483652, which `Saturate` brings back
    // to 2147483647.
    currentCoin = Saturate(int64_t(currentCoin) + amount);
    PlayerPrefs::SetInt(Constants::Coin, currentCoin);
}

void CoinManager::DecreaseCoin(int32_t amount) {
    if (currentCoin < amount) return;
    // The sound comes after the balance check, so a refused spend is silent.
    SoundManager::Instance()->PlaySound(SoundID::CoinSpend, SoundType::Replace);
    currentCoin = Saturate(int64_t(currentCoin) - amount);
    PlayerPrefs::SetInt(Constants::Coin, currentCoin);
}
