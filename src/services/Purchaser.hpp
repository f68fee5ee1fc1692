#pragma once
#include <functional>
#include <string>

#include "core/Constants.hpp"
#include "core/Singleton.hpp"
#include "engine/platform/Store.hpp"

// The game's connection to the store: registers the coin packs, buys them and credits what the
// store delivers. A delivered purchase is credited, saved together with its transaction id, and
// only then answered Complete; a transaction id already in the save is never credited again.
class Purchaser : public Singleton<Purchaser>, public StoreListener {
public:
    // The store controller and its extension provider, set when initialisation succeeds.
    static inline Store* m_StoreController = nullptr;
    static inline Store* m_StoreExtensionProvider = nullptr;
    static inline const std::string kProductIDConsumable1 = "com.quillon.vardent.tosker.coin1";
    static inline const std::string kProductIDConsumable2 = "com.quillon.vardent.tosker.coin2";
    static inline const std::string kProductIDConsumable3 = "com.quillon.vardent.tosker.coin3";
    static inline const std::string kProductIDConsumable4 = "com.quillon.vardent.tosker.coin4";
    static inline const std::string kProductIDConsumable5 = "com.quillon.vardent.tosker.coin5";
    static inline const std::string kProductIDConsumable6 = "com.quillon.vardent.tosker.coin6";
    static inline const std::string kProductIDConsumable7 = "com.quillon.vardent.tosker.coin7";
    static inline const std::string kProductIDConsumable8 = "com.quillon.vardent.tosker.coin8";

    std::function<void(CoinPackage)> _purchaseCallback;

    void Start() override;
    void OnDestroy() override;

    void InitializePurchasing();
    bool IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }
    // `callback` runs when the store reports the purchase (not on failure).
    void BuyPackage(CoinPackage package, std::function<void(CoinPackage)> callback);

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

    // The save's record of a credited transaction.
    static std::string JournalKey(const std::string& transactionId) { return "Purchase." + transactionId; }
    static const std::string& ProductIdAt(int index);  // coin1..coin8 for 0..7

private:
    void BuyProductID(const std::string& productId);
    // Forgets credited transactions the store no longer holds: it will never deliver them again.
    void PruneJournal();
    bool initializing_ = false;
};
