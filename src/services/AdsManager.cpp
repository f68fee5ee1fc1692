/*
 * Connects the game to the advertising SDK: it loads interstitial and rewarded adverts, reacts to
 * their events and passes the outcome to one waiting callback per kind. Start subscribes and
 * initialises, a successful initialisation starts the first loads, and the closing or failed
 * showing of an advert starts the next. With simulateInEditor set, the Show methods use a timer in
 * place of an advert. SDK callbacks and timers reach the manager through a Ref, so a late one
 * finds nothing once it is destroyed.
 */
#include "services/AdsManager.hpp"

#include "engine/core/Log.hpp"

namespace {
// Writes one line with the event and unit, then one line for each key and value the SDK supplied.
void LogInfo(const char* what, const std::string& unit, const AdvertisingSdk::Info& info) {
    Log::Info("[AdsManager] %s - unitId: %s", what, unit.c_str());
    for (const auto& [key, value] : info) Log::Info("%s => %s", key.c_str(), value.c_str());
}
}  // namespace

void AdsManager::Start() {
    // Only the singleton instance talks to the SDK; a duplicate would replace the event handlers
    // with its own.
    if (!IsTheInstance()) return;
    AdvertisingSdk& sdk = AdvertisingSdk::Current();
    sdk.SetCustomMap({{"user_type", "vip"}});
    // Handlers are in place before initialisation begins, so no event of the first loads can be
    // missed.
    Subscribe();
    Ref<AdsManager> self = this;
    sdk.Initialize(appId, [self](bool success) {
        if (AdsManager* a = self.Get()) a->OnSdkInitialized(success);
    });
}

void AdsManager::OnDestroy() {
    // A duplicate must leave here, or its destruction would clear the handlers and stop adverts
    // for the real instance.
    if (!IsTheInstance()) return;
    Unsubscribe();
    interstitialTimer_.Kill();
    rewardedTimer_.Kill();
}

void AdsManager::OnSdkInitialized(bool success) {
    // The flag has to be set before the loads below, because both return at once while it is
    // false.
    _sdkInitialized = success;
    if (!success) {
        Log::Warning("[AdsManager] SDK initialisation failed; no adverts this run");
        return;
    }
    Log::Info("[AdsManager] SDK initialised");
    LoadInterstitial();
    LoadRewarded();
}

void AdsManager::LoadInterstitial() {
    if (!_sdkInitialized) return;
    AdvertisingSdk::LoadExtras extras;
    AdvertisingSdk::Current().LoadInterstitial(interstitialUnitId, extras);
}

void AdsManager::LoadRewarded() {
    if (!_sdkInitialized) return;
    AdvertisingSdk::LoadExtras extras;
    // User id and custom data are read at load time, so a later change applies from the next
    // rewarded load on.
    extras.userId = userId;
    extras.customData = customData;
    AdvertisingSdk::Current().LoadRewarded(rewardedUnitId, extras);
}

// Takes the load method as a member pointer, so both kinds share one delay. A load that fails
// again comes back here through its loadFailed event, so attempts go on at this interval without a
// limit.
void AdsManager::RetryLater(void (AdsManager::*load)()) {
    Ref<AdsManager> self = this;
    Tween::DelayedCall(kRetrySeconds, [self, load] {
        if (AdsManager* a = self.Get()) (a->*load)();
    }, false).SetTarget(this);
}

void AdsManager::Subscribe() {
    // Makes a second call harmless; Unsubscribe resets the flag so that subscribing again is
    // possible.
    if (subscribed_) return;
    subscribed_ = true;
    Ref<AdsManager> self = this;
    // Wraps a handler into an SDK event that first checks whether the manager still exists. The
    // handler is a plain function pointer, so the lambdas passed in can't capture and receive the
    // manager as an argument instead.
    auto on = [self](void (*handler)(AdsManager&, const std::string&, const AdvertisingSdk::Info&)) {
        return [self, handler](const std::string& unit, const AdvertisingSdk::Info& info) {
            if (AdsManager* a = self.Get()) handler(*a, unit, info);
        };
    };
    AdvertisingSdk::Events inter;
    inter.loaded = on([](AdsManager&, const std::string& u, const AdvertisingSdk::Info& i) { LogInfo("OnInterLoaded", u, i); });
    inter.loadFailed = on([](AdsManager& a, const std::string& u, const AdvertisingSdk::Info& i) {
        LogInfo("OnInterLoadFailed", u, i);
        a.RetryLater(&AdsManager::LoadInterstitial);
    });
    inter.impression = on([](AdsManager&, const std::string&, const AdvertisingSdk::Info&) {
        Log::Info("[AdsManager] Interstitial impression.");
    });
    inter.showFailed = on([](AdsManager& a, const std::string& u, const AdvertisingSdk::Info& i) {
        // Cleared before the callback runs, so game code called from there no longer sees an
        // advert as showing.
        a._isShowingInterstitial = false;
        a.LoadInterstitial();
        auto action = std::move(a._onInterstitialClosed);
        a._onInterstitialClosed = nullptr;
        if (action) action();
        LogInfo("OnInterShowFailed", u, i);
    });
    inter.closed = on([](AdsManager& a, const std::string&, const AdvertisingSdk::Info&) {
        a._isShowingInterstitial = false;
        // The callback is moved out and the member emptied before the call. This way it runs once,
        // and it may store a new callback without having it wiped afterwards.
        auto action = std::move(a._onInterstitialClosed);
        a._onInterstitialClosed = nullptr;
        if (action) action();
        a.LoadInterstitial();
    });
    AdvertisingSdk::Current().SetInterstitialEvents(std::move(inter));

    AdvertisingSdk::Events video;
    video.loaded = on([](AdsManager&, const std::string& u, const AdvertisingSdk::Info& i) { LogInfo("OnRewardedLoaded", u, i); });
    video.loadFailed = on([](AdsManager& a, const std::string& u, const AdvertisingSdk::Info& i) {
        LogInfo("OnRewardedLoadFailed", u, i);
        a.RetryLater(&AdsManager::LoadRewarded);
    });
    video.oneLayerLoadFailed = on([](AdsManager&, const std::string& u, const AdvertisingSdk::Info& i) {
        LogInfo("OnRewardedOneLayerLoadFailed", u, i);
    });
    // A reward consumes the callback with true. When the video then closes, endVideo finds none
    // left and only reloads. A video closed without a reward still has its callback and reports
    // false.
    video.reward = on([](AdsManager& a, const std::string&, const AdvertisingSdk::Info&) {
        auto action = std::move(a._onRewardedComplete);
        a._onRewardedComplete = nullptr;
        if (action) action(true);
    });
    // Shared by closing and failed showing. It captures nothing, so the two events below do the
    // Ref check themselves.
    auto endVideo = [](AdsManager& a) {
        a._isShowingRewarded = false;
        auto action = std::move(a._onRewardedComplete);
        a._onRewardedComplete = nullptr;
        if (action) action(false);
        a.LoadRewarded();
    };
    video.closed = [self, endVideo](const std::string&, const AdvertisingSdk::Info&) {
        if (AdsManager* a = self.Get()) endVideo(*a);
    };
    video.showFailed = [self, endVideo](const std::string& u, const AdvertisingSdk::Info& i) {
        if (AdsManager* a = self.Get()) {
            endVideo(*a);
            LogInfo("OnRewardedShowFailed", u, i);
        }
    };
    AdvertisingSdk::Current().SetRewardedEvents(std::move(video));
}

void AdsManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Empty event sets replace the handlers, so the SDK holds no more callbacks into this manager.
    AdvertisingSdk::Current().SetInterstitialEvents({});
    AdvertisingSdk::Current().SetRewardedEvents({});
}

bool AdsManager::IsInterstitialReady() const { return AdvertisingSdk::Current().IsReady(interstitialUnitId); }
bool AdsManager::IsRewardedReady() const { return AdvertisingSdk::Current().IsReady(rewardedUnitId); }

// In simulation the flag counts only while the timer is running, so a timer that was killed can't
// leave the manager stuck in the showing state.
bool AdsManager::isShowingInterstitial() const {
    return _isShowingInterstitial && (!simulateInEditor || interstitialTimer_.IsActive());
}

bool AdsManager::isShowingRewarded() const {
    return _isShowingRewarded && (!simulateInEditor || rewardedTimer_.IsActive());
}

void AdsManager::ShowInterstitial(std::function<void()> onClosed) {
    if (!simulateInEditor) return;
    // Stored before the check below: a call during a running advert replaces the waiting callback
    // and starts no second timer.
    _onInterstitialClosed = std::move(onClosed);
    if (isShowingInterstitial()) return;
    _isShowingInterstitial = true;
    Log::Info("[AdsManager][EditorMock] Show Interstitial");
    Ref<AdsManager> self = this;
    // Repeats the steps of the closed event after kSimulatedSeconds: clear the flag, detach the
    // callback, then call it. No new load is requested.
    interstitialTimer_ = Tween::DelayedCall(kSimulatedSeconds, [self] {
        AdsManager* a = self.Get();
        if (!a) return;
        a->_isShowingInterstitial = false;
        Log::Info("[AdsManager][EditorMock] Interstitial closed (simulated).");
        auto action = std::move(a->_onInterstitialClosed);
        a->_onInterstitialClosed = nullptr;
        if (action) action();
    }, true);
}

void AdsManager::ShowRewarded(std::function<void(bool)> onComplete) {
    if (!simulateInEditor) return;
    // Unlike the interstitial, the check comes first, so a call during a running video leaves the
    // earlier callback in place and drops the new one.
    if (isShowingRewarded()) return;
    _onRewardedComplete = std::move(onComplete);
    _isShowingRewarded = true;
    Log::Info("[AdsManager][EditorMock] Show Rewarded");
    Ref<AdsManager> self = this;
    rewardedTimer_ = Tween::DelayedCall(kSimulatedSeconds, [self] {
        AdsManager* a = self.Get();
        if (!a) return;
        a->_isShowingRewarded = false;
        Log::Info("[AdsManager][EditorMock] Rewarded finished (simulated).");
        auto action = std::move(a->_onRewardedComplete);
        a->_onRewardedComplete = nullptr;
        // The result is read when the timer ends, so changing simulateRewardSuccess during the
        // simulated video still counts.
        if (action) action(a->simulateRewardSuccess);
    }, true);
}
