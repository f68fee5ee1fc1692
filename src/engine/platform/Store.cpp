/*
 * Holds the one store the game talks to and the fallback used when there is none. Current creates
 * an UnavailableStore on first need, and that store answers each request with a failure at once,
 * before the call returns.
 */
#include "engine/platform/Store.hpp"

namespace {
// A local static is built on first use, so the slot is ready even for calls made during static
// initialisation.
std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> store;
    return store;
}
}  // namespace

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn about a
    // missing enumerator.
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

Store& Store::Current() {
    auto& s = Slot();
    if (!s) s = std::make_unique<UnavailableStore>();
    return *s;
}

// The old store is destroyed here, so references obtained from Current before this call must not
// be kept.
void Store::Install(std::unique_ptr<Store> store) {
    if (Slot()) Slot()->Shutdown();
    Slot() = std::move(store);
}

void UnavailableStore::Initialize(const std::vector<ProductDefinition>&, StoreListener* listener) {
    listener_ = listener;
    if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
}

void UnavailableStore::InitiatePurchase(const std::string& productId) {
    if (listener_) listener_->OnPurchaseFailed(productId, PurchaseFailureReason::PurchasingUnavailable);
}
