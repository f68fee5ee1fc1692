/*
 * Registers eight consumable products with the store, starts purchases and credits deliveries.
 * Start initialises the store, whose success callback sets the two static pointers that
 * IsInitialized tests; buying does nothing before that. A purchase runs from BuyPackage to the
 * store and comes back through ProcessPurchase, which can also receive deliveries that no request
 * of this session began. The journal keys in the save connect sessions: they tell which
 * transactions have been credited, and are pruned once the store has let go of them.
 */
#include "services/Purchaser.hpp"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/prefs/PlayerPrefs.hpp"
#include "services/CoinPackageHelper.hpp"
#include "world/CoinManager.hpp"

namespace {
constexpr const char* kFirstOrderKey = "BuyFirstOrder";
}

const std::string& Purchaser::ProductIdAt(int index) {
    // Holds pointers to the static ids instead of copies, so the returned reference is to the
    // constant itself.
    static const std::array<const std::string*, 8> ids = {
        &kProductIDConsumable1, &kProductIDConsumable2, &kProductIDConsumable3, &kProductIDConsumable4,
        &kProductIDConsumable5, &kProductIDConsumable6, &kProductIDConsumable7, &kProductIDConsumable8,
    };
    static const std::string none;
    return index >= 0 && index < 8 ? *ids[size_t(index)] : none;
}

void Purchaser::Start() {
    if (!IsTheInstance()) return;
    if (!m_StoreController) InitializePurchasing();
}

void Purchaser::OnDestroy() {
    // A duplicate instance must not shut down the store that the real one is still using.
    if (!IsTheInstance()) return;
    Store::Current().Shutdown();
    m_StoreController = m_StoreExtensionProvider = nullptr;
}

void Purchaser::InitializePurchasing() {
    // The flag stops a nested call made while Initialize is still running from registering the
    // products twice.
    if (IsInitialized() || initializing_) return;
    std::vector<ProductDefinition> products;
    for (int i = 0; i < 8; ++i) products.push_back({ProductIdAt(i), ProductType::Consumable});
    initializing_ = true;
    Store::Current().Initialize(products, this);
    initializing_ = false;
    // Pruning needs the store's pending list, so it runs only if initialisation succeeded before
    // Initialize returned.
    if (IsInitialized()) PruneJournal();
}

void Purchaser::PruneJournal() {
    const std::vector<std::string> pending = m_StoreController->PendingTransactionIds();
    // An empty id yields the bare prefix "Purchase.", which keeps this scan in step with the way
    // keys are built.
    const std::string prefix = JournalKey("");
    bool changed = false;
    for (const std::string& key : PlayerPrefs::Store().KeysWithPrefix(prefix)) {
        const std::string id = key.substr(prefix.size());
        // A transaction still pending can be delivered again, so its record must stay or the coins
        // would be credited twice.
        if (std::find(pending.begin(), pending.end(), id) != pending.end()) continue;
        PlayerPrefs::DeleteKey(key);
        changed = true;
    }
    if (changed) PlayerPrefs::Save();
}

void Purchaser::OnInitialized() {
    Log::Info("OnInitialized: PASS");
    m_StoreController = &Store::Current();
    m_StoreExtensionProvider = &Store::Current();
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Log::Info("OnInitializeFailed InitializationFailureReason:%s", ToString(reason));
}

void Purchaser::BuyPackage(CoinPackage package, std::function<void(CoinPackage)> callback) {
    // Kept as a member because the result arrives later through ProcessPurchase. It is not cleared
    // after use, so it also runs for later deliveries until another BuyPackage call replaces it.
    _purchaseCallback = std::move(callback);
    const int i = static_cast<int>(package);
    if (i < 0 || i >= 8) return;
    BuyProductID(ProductIdAt(i));
}

// Nothing is returned to the caller: a refusal or an exception here ends in the log, and a
// purchase that goes through is reported by ProcessPurchase.
void Purchaser::BuyProductID(const std::string& productId) {
    try {
        if (!IsInitialized()) {
            Log::Info("BuyProductID FAIL. Not initialized.");
            return;
        }
        const StoreProduct* product = m_StoreController->FindProduct(productId);
        if (product && product->availableToPurchase) {
            Log::Info("Purchasing product asychronously: '%s'", product->id.c_str());
            m_StoreController->InitiatePurchase(product->id);
        } else {
            Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        }
    } catch (const std::exception& e) {
        Log::Info("BuyProductID: FAIL. Exception during purchase. %s", e.what());
    }
}

// Pending asks the store to deliver again and Complete closes the transaction, so Complete for a
// known product is returned only after a successful save.
PurchaseProcessingResult Purchaser::ProcessPurchase(const StorePurchase& purchase) {
    Log::Info("ID: %s...", purchase.productId.c_str());
    int index = -1;
    for (int i = 0; i < 8 && index < 0; ++i)
        if (purchase.productId == ProductIdAt(i)) index = i;
    if (index < 0) {
        Log::Info("ProcessPurchase: FAIL. Unrecognized product: '%s'", purchase.productId.c_str());
        // An unknown product can never be credited, so it is closed rather than left to come back
        // forever.
        return PurchaseProcessingResult::Complete;
    }
    const std::string journal = JournalKey(purchase.transactionId);
    if (PlayerPrefs::HasKey(journal)) {
        // Credited before the store heard back (the game stopped in between): only answer it.
        Log::Info("ProcessPurchase: %s was credited already", purchase.transactionId.c_str());
        // The journal entry may exist only in memory, if the save failed after an earlier delivery
        // in this session. Saving again makes sure it is on disk before the store is told to
        // forget the purchase.
        return PlayerPrefs::Save() ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
    }
    const auto package = static_cast<CoinPackage>(index);
    // The callback runs before the coins are added, so it still sees the old balance.
    if (_purchaseCallback) _purchaseCallback(package);
    CoinManager::Instance()->IncreaseCoin(CoinPackageHelper::GetCoins(package));
    // The first offer stays bought even when its purchase is delivered again after a restart.
    if (package == CoinPackage::Package8) PlayerPrefs::SetInt(kFirstOrderKey, 1);
    // Set even if the save below fails, so a repeated delivery in this session is not credited
    // twice. After a restart neither the coins nor this key would be on disk, and the delivery is
    // credited afresh.
    PlayerPrefs::SetInt(journal, 1);
    // Coins and journal reach the disk in one save, or the store delivers the purchase again.
    if (!PlayerPrefs::Save()) {
        Log::Error("ProcessPurchase: the save failed; %s stays pending at the store", purchase.transactionId.c_str());
        return PurchaseProcessingResult::Pending;
    }
    return PurchaseProcessingResult::Complete;
}

void Purchaser::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '%s', PurchaseFailureReason: %s", productId.c_str(), ToString(reason));
}
