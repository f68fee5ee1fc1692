#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The in-app purchase service as the game sees it: products added by id, an initialisation
// that reports to a listener, purchases delivered to the listener until it says it is done.
// A purchase stays pending at the store until the listener answers Complete, and a pending
// purchase is delivered again at the next initialisation: the listener credits a purchase,
// saves, and only then answers Complete (consumables are credited exactly once this way when the
// listener remembers the transaction ids it has credited).

enum class ProductType { Consumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct StoreProduct {
    std::string id;
    bool availableToPurchase = false;
};

struct StorePurchase {
    std::string productId;
    std::string transactionId;  // unique per purchase
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // Complete: the purchase is credited and saved, the store may forget it.
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class Store {
public:
    virtual ~Store() = default;
    // Reports to `listener` (kept until Shutdown or the next Initialize), then delivers every
    // purchase still pending from earlier runs.
    virtual void Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) = 0;
    virtual bool initialized() const = 0;
    // Null when the id is unknown.
    virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Answers a purchase the listener left pending earlier.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Transactions the store will still deliver (bought, not yet answered Complete).
    virtual std::vector<std::string> PendingTransactionIds() const = 0;
    // Forgets the listener (it is going away).
    virtual void Shutdown() = 0;

    // The running store; a store that is never available until one is installed.
    static Store& Current();
    static void Install(std::unique_ptr<Store> store);
};

// No store on this platform: initialisation fails, nothing can be bought.
class UnavailableStore final : public Store {
public:
    void Initialize(const std::vector<ProductDefinition>&, StoreListener* listener) override;
    bool initialized() const override { return false; }
    const StoreProduct* FindProduct(const std::string&) const override { return nullptr; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string&) override {}
    std::vector<std::string> PendingTransactionIds() const override { return {}; }
    void Shutdown() override { listener_ = nullptr; }

private:
    StoreListener* listener_ = nullptr;
};
