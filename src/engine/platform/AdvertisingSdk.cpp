#include "engine/platform/AdvertisingSdk.hpp"

namespace {
std::unique_ptr<AdvertisingSdk>& Slot() {
    static std::unique_ptr<AdvertisingSdk> sdk;
    return sdk;
}
}  // namespace

AdvertisingSdk& AdvertisingSdk::Current() {
    auto& s = Slot();
    // Created on first use, and again after Install is given null. Install destroys the previous
    // SDK, so references from earlier calls must not be kept across it.
    if (!s) s = std::make_unique<LocalAdvertisingSdk>();
    return *s;
}

void AdvertisingSdk::Install(std::unique_ptr<AdvertisingSdk> sdk) { Slot() = std::move(sdk); }

void LocalAdvertisingSdk::Initialize(const std::string& id, std::function<void(bool)> finished) {
    appId = id;
    initialized_ = !failInitialization;
    if (finished) finished(initialized_);
}

void LocalAdvertisingSdk::Load(const std::string& adUnitId, const Events& events) {
    if (!initialized_ || failLoads) {
        ready_[adUnitId] = false;
        if (events.loadFailed) events.loadFailed(adUnitId, {{"code", "NoFill"}, {"message", "no adverts on this platform"}});
        return;
    }
    // Set before the event, so a handler that asks IsReady already gets true.
    ready_[adUnitId] = true;
    if (events.loaded) events.loaded(adUnitId, {{"network", "local"}});
}

void LocalAdvertisingSdk::LoadInterstitial(const std::string& adUnitId, const LoadExtras&) {
    ++interstitialLoads;
    Load(adUnitId, interstitial_);
}

void LocalAdvertisingSdk::LoadRewarded(const std::string& adUnitId, const LoadExtras&) {
    ++rewardedLoads;
    Load(adUnitId, rewarded_);
}

bool LocalAdvertisingSdk::IsReady(const std::string& adUnitId) const {
    auto it = ready_.find(adUnitId);
    return it != ready_.end() && it->second;
}
