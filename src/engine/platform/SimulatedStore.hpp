#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Store.hpp"

class Prefs;

// The desktop store: no money changes hands. Every purchase is put to the player as a
// "simulated purchase" with Buy, Cancel and Fail (the answer comes from `askPlayer`, or from the
// environment variable ZORVAN_STORE_ANSWER = buy | cancel | fail, which answers every purchase
// without asking). A bought purchase is written to the store's own ledger file before it is
// delivered, and stays there until the listener answers Complete, so a purchase the game did not
// finish crediting (a crash, a kill) is delivered again at the next start.
class SimulatedStore final : public Store {
public:
    enum class Answer { Buy, Cancel, Fail };
    // Moments of a purchase, for observers (tests stop the process at each).
    enum class Step { Recorded, Delivered, Acknowledged };
    using AskPlayer = std::function<void(const std::string& productId, std::function<void(Answer)> answer)>;

    // `ledgerPath`: the file of pending purchases (empty: kept in memory only).
    explicit SimulatedStore(const std::string& ledgerPath);
    ~SimulatedStore() override;

    void Initialize(const std::vector<ProductDefinition>& products, StoreListener* listener) override;
    bool initialized() const override { return initialized_; }
    const StoreProduct* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    std::vector<std::string> PendingTransactionIds() const override;
    void Shutdown() override;

    AskPlayer askPlayer;
    std::function<void(Step, const StorePurchase&)> onStep;

    // The answer forced by ZORVAN_STORE_ANSWER; false when it is unset. An unknown value is
    // logged once and ignored.
    static bool AnswerFromEnvironment(Answer& out);
    static constexpr const char* kAnswerVariable = "ZORVAN_STORE_ANSWER";
    // Purchases written but not yet answered Complete, oldest first.
    std::vector<StorePurchase> PendingPurchases() const;
    bool asking() const { return asking_; }
    // The ledger of a store at `dataDir` ("" for SDL's folder), beside the saved game.
    static std::string DefaultLedgerPath(const std::string& dataDir);

private:
    void Answered(const std::string& productId, Answer answer);
    void Deliver(const StorePurchase& purchase);
    bool SaveLedger();

    std::unique_ptr<Prefs> ledger_;
    std::map<std::string, StoreProduct> products_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool asking_ = false;
    // Guards callbacks that arrive after this store was replaced.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
