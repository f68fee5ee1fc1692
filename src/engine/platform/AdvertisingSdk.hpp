#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

// The advertising SDK as the game sees it: initialisation with an application id and a custom
// string map, one interstitial and one rewarded-video ad unit that are loaded and asked for
// readiness, and their events. Events arrive on the main thread, each with the ad-unit id and
// an information dictionary.
class AdvertisingSdk {
public:
    using Info = std::map<std::string, std::string>;
    using UnitEvent = std::function<void(const std::string& adUnitId, const Info& info)>;

    struct LoadExtras {
        std::map<std::string, std::string> customMap;
        std::map<std::string, std::string> localParameters;
        bool autoLoadCallback = false;
        std::string userId;      // rewarded videos only
        std::string customData;  // rewarded videos only
    };

    // One kind of advert's events; an empty slot is not called.
    struct Events {
        UnitEvent loaded, loadFailed, impression, showFailed, clicked, closed, oneLayerLoadFailed;
        UnitEvent reward;  // rewarded videos only
    };

    virtual ~AdvertisingSdk() = default;
    virtual void SetCustomMap(const std::map<std::string, std::string>& map) = 0;
    // `finished(success)` runs once the SDK is ready or has failed.
    virtual void Initialize(const std::string& appId, std::function<void(bool)> finished) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const LoadExtras& extras) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const LoadExtras& extras) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    // Subscribing again replaces; an empty Events unsubscribes.
    virtual void SetInterstitialEvents(Events events) = 0;
    virtual void SetRewardedEvents(Events events) = 0;

    static AdvertisingSdk& Current();
    static void Install(std::unique_ptr<AdvertisingSdk> sdk);
};

// The desktop SDK: no network, no advert is ever shown. Initialisation succeeds and every load
// succeeds at once (or, for tests, fails with `failLoads`).
class LocalAdvertisingSdk final : public AdvertisingSdk {
public:
    bool failInitialization = false;
    bool failLoads = false;
    int interstitialLoads = 0, rewardedLoads = 0;  // load requests seen

    void SetCustomMap(const std::map<std::string, std::string>& map) override { customMap = map; }
    void Initialize(const std::string& appId, std::function<void(bool)> finished) override;
    void LoadInterstitial(const std::string& adUnitId, const LoadExtras& extras) override;
    void LoadRewarded(const std::string& adUnitId, const LoadExtras& extras) override;
    bool IsReady(const std::string& adUnitId) const override;
    void SetInterstitialEvents(Events events) override { interstitial_ = std::move(events); }
    void SetRewardedEvents(Events events) override { rewarded_ = std::move(events); }

    std::map<std::string, std::string> customMap;
    std::string appId;

private:
    void Load(const std::string& adUnitId, const Events& events);
    bool initialized_ = false;
    std::map<std::string, bool> ready_;
    Events interstitial_, rewarded_;
};
