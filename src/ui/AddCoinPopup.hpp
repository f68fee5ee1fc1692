#pragma once
#include <array>
#include <cstdint>

#include "core/Constants.hpp"
#include "ui/ClosablePopup.hpp"

class Text;

// The coin shop: seven coin packs bought through the store, and a rewarded video worth 50 coins.
class AddCoinPopup : public ClosablePopup {
public:
    static constexpr int kPacks = 7;
    static constexpr int32_t kVideoCoins = 50;

    // Coin amounts and prices of packs 1..7 (index 0 is pack 1).
    std::array<Ref<Text>, kPacks> _coinsPackage, _costPackage;
    Ref<Text> buyCoinText, freeText, watchVideoText;
    Ref<Text> balanceText;  // the balance, kept current

    void OnEnable() override;
    void Update() override;

    void Package1() { Buy(CoinPackage::Package1); }
    void Package2() { Buy(CoinPackage::Package2); }
    void Package3() { Buy(CoinPackage::Package3); }
    void Package4() { Buy(CoinPackage::Package4); }
    void Package5() { Buy(CoinPackage::Package5); }
    void Package6() { Buy(CoinPackage::Package6); }
    void Package7() { Buy(CoinPackage::Package7); }
    void Package8() {}
    void WatchAds();

private:
    void Buy(CoinPackage package);
    int32_t shownBalance_ = -1;
};
