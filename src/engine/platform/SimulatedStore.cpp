/*
 * Plays the part of a shop, with a Prefs file as its ledger. InitiatePurchase gets an answer from
 * the environment or from askPlayer and passes it to Answered, which reports a failure or records
 * the purchase, saves the ledger and hands over to Deliver. The pending key is erased only by
 * ConfirmPendingPurchase, reached from Deliver on Complete or called later by the game. Initialize
 * delivers again whatever is still in the ledger, so it must run before purchases can start.
 */
#include "engine/platform/SimulatedStore.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

namespace {
// Ledger keys: the last transaction number, and one key per pending purchase holding the
// transaction id and the product id ("Pending.sim-00000012.com.example.coin3").
constexpr const char* kCounterKey = "LastTransaction";
constexpr const char* kPendingPrefix = "Pending.";
constexpr const char* kTransactionPrefix = "sim-";

std::string PendingKey(const StorePurchase& p) { return kPendingPrefix + p.transactionId + "." + p.productId; }

// Splits at the first dot after the prefix, which works because transaction ids hold no dot while
// product ids may. In the example above the id runs from 8 to the dot at 20, and the rest is
// "com.example.coin3". A key with either part empty is refused.
bool ParsePendingKey(const std::string& key, StorePurchase& out) {
    const size_t start = std::char_traits<char>::length(kPendingPrefix);
    const size_t dot = key.find('.', start);
    if (dot == std::string::npos || dot == start || dot + 1 >= key.size()) return false;
    out.transactionId = key.substr(start, dot - start);
    out.productId = key.substr(dot + 1);
    return true;
}
}  // namespace

SimulatedStore::SimulatedStore(const std::string& ledgerPath) : ledger_(std::make_unique<Prefs>(ledgerPath)) {}

SimulatedStore::~SimulatedStore() { *alive_ = false; }

std::string SimulatedStore::DefaultLedgerPath(const std::string& dataDir) {
    return (std::filesystem::path(Prefs::DefaultPath(dataDir)).parent_path() / "store.dat").string();
}

// An empty variable counts as unset, and out is untouched whenever this returns false.
bool SimulatedStore::AnswerFromEnvironment(Answer& out) {
    const char* value = std::getenv(kAnswerVariable);
    if (!value || !*value) return false;
    const std::string v = value;
    if (v == "buy") out = Answer::Buy;
    else if (v == "cancel") out = Answer::Cancel;
    else if (v == "fail") out = Answer::Fail;
    else {
        static bool said = false;
        if (!said) Log::Warning("%s=%s is not buy, cancel or fail; asking the player", kAnswerVariable, value);
        said = true;
        return false;
    }
    return true;
}

void SimulatedStore::Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) {
    listener_ = listener;
    products_.clear();
    for (const ProductDefinition& d : products) products_[d.id] = StoreProduct{d.id, true};
    initialized_ = true;
    Log::Info("simulated store: %zu products, no real purchases", products_.size());
    if (!listener_) return;
    listener_->OnInitialized();
    // What an earlier run bought but did not finish crediting.
    for (const StorePurchase& p : PendingPurchases()) {
        // The listener may call Shutdown from inside a callback, and Deliver uses listener_
        // without testing it. The loop walks a copy of the list, so confirming a purchase can
        // erase its ledger key meanwhile.
        if (!listener_) break;
        Deliver(p);
    }
}

// The pointer leads into products_ and is valid until the next Initialize clears the map.
const StoreProduct* SimulatedStore::FindProduct(const std::string& id) const {
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : &it->second;
}

void SimulatedStore::InitiatePurchase(const std::string& productId) {
    if (!listener_) return;
    if (!initialized_ || !FindProduct(productId)) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
        return;
    }
    if (asking_) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::ExistingPurchasePending);
        return;
    }
    Answer forced = Answer::Cancel;
    if (AnswerFromEnvironment(forced)) {
        Answered(productId, forced);
        return;
    }
    if (!askPlayer) {
        Log::Warning("simulated store: nobody to ask, the purchase of %s is cancelled", productId.c_str());
        Answered(productId, Answer::Cancel);
        return;
    }
    // Set before asking, because askPlayer may call the answer back before it returns; the
    // callback ignores answers while this is false.
    asking_ = true;
    std::weak_ptr<bool> alive = alive_;
    askPlayer(productId, [this, alive, productId](Answer a) {
        // Must come before any use of a member: once the store is destroyed, this dangles and only
        // the captured weak pointer can tell.
        if (alive.expired()) return;
        if (!asking_) return;  // answered already
        asking_ = false;
        Answered(productId, a);
    });
}

void SimulatedStore::Answered(const std::string& productId, Answer answer) {
    if (!listener_) return;
    if (answer == Answer::Cancel) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::UserCancelled);
        return;
    }
    if (answer == Answer::Fail) {
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::PaymentDeclined);
        return;
    }
    const int32_t number = ledger_->GetInt(kCounterKey) + 1;
    char id[32];
    // Zero padding makes the ledger's byte order the order of purchase: sim-00000009 sorts before
    // sim-00000010, where unpadded 10 would come before 9.
    std::snprintf(id, sizeof id, "%s%08d", kTransactionPrefix, number);
    StorePurchase purchase{productId, id};
    // The counter goes into the same save as the pending key, so a recorded purchase's number is
    // not handed out again after a restart.
    ledger_->SetInt(kCounterKey, number);
    ledger_->SetInt(PendingKey(purchase), 1);
    // A store only reports what it has recorded: an unsaved purchase is no purchase.
    if (!SaveLedger()) {
        // Only the pending key is taken back; the counter stays advanced in memory, so the next
        // attempt gets a new number.
        ledger_->DeleteKey(PendingKey(purchase));
        listener_->OnPurchaseFailed(productId, PurchaseFailureReason::Unknown);
        return;
    }
    if (onStep) onStep(Step::Recorded, purchase);
    Deliver(purchase);
}

void SimulatedStore::Deliver(const StorePurchase& purchase) {
    const PurchaseProcessingResult result = listener_->ProcessPurchase(purchase);
    if (onStep) onStep(Step::Delivered, purchase);
    // On Pending the key stays in the ledger, waiting for a later ConfirmPendingPurchase or the
    // next Initialize.
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase.transactionId);
}

// An id that is not pending is ignored, so confirming twice does no harm.
void SimulatedStore::ConfirmPendingPurchase(const std::string& transactionId) {
    for (const StorePurchase& p : PendingPurchases()) {
        if (p.transactionId != transactionId) continue;
        ledger_->DeleteKey(PendingKey(p));
        if (!SaveLedger()) {
            // Still pending on disk, so still pending here: it comes again at the next start.
            ledger_->SetInt(PendingKey(p), 1);
            return;
        }
        if (onStep) onStep(Step::Acknowledged, p);
        return;
    }
}

std::vector<StorePurchase> SimulatedStore::PendingPurchases() const {
    std::vector<StorePurchase> out;
    for (const std::string& key : ledger_->KeysWithPrefix(kPendingPrefix)) {
        StorePurchase p;
        if (ParsePendingKey(key, p)) out.push_back(std::move(p));
    }
    return out;
}

// Clearing asking_ matters if the store is initialised again: left set, it would make
// InitiatePurchase refuse with ExistingPurchasePending.
void SimulatedStore::Shutdown() {
    listener_ = nullptr;
    asking_ = false;
}

bool SimulatedStore::SaveLedger() { return ledger_->Save(); }

std::vector<std::string> SimulatedStore::PendingTransactionIds() const {
    std::vector<std::string> ids;
    for (const StorePurchase& p : PendingPurchases()) ids.push_back(p.transactionId);
    return ids;
}
