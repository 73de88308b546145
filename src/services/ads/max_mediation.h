#pragma once

// The adapter of the mediation network that serves the banner, the MREC, interstitials and rewarded ads (and could
// serve app-open ads): it starts the network's client library with the account key, passes the facade's loads,
// readiness tests and shows on, and turns every report of the library into the callback bundle of its format.
// Native ads are not this network's: a native request fails at once.
//
// The library reports on its own worker thread. The adapter keeps those reports in an inbox and raises the bundles
// from its update on the main thread, where the facade's handlers need them; a report that comes after the adapter
// is gone is dropped.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "platform/mediation_client.h"
#include "services/ads/ads_mediation.h"

namespace sashay::Orvik::Ads {

class MaxMediation : public AdsMediation {
 public:
  // Scene data.
  AdViewPosition bannerPosition = AdViewPosition::BottomCenter;
  bool isCustomMRecPos = false;
  AdViewPosition mRecPosition = AdViewPosition::CenterLeft;
  Vec2 mRecCustomPos{0};  // In the library's units for custom positions.
  // The account key; a secret, never logged.
  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

  // The views, created once each when the network is ready; they load and refresh by themselves.
  void CreateBannerView(const std::string& adUnitId, Color backgroundColor);
  void CreateMRecView(const std::string& adUnitId);

  void SetupAppOpenAds() override;
  bool IsAppOpenAdReady(const std::string& adUnitId) override;
  void ShowAppOpenAd(const std::string& adUnitId) override;
  Routine LoadAppOpenAd(std::string adUnitId) override;

  void SetupBannerAds() override;
  Routine ShowBanner(std::string adUnitId, bool isShow) override;

  void SetupInterAds() override;
  bool IsInterAdReady(const std::string& adUnitId) override;
  void ShowInterAd(const std::string& adUnitId) override;
  Routine LoadInterAd(std::string adUnitId) override;

  void SetupMRecAds() override;
  Routine ShowMRec(std::string adUnitId, bool isShow) override;

  void SetupNativeAds() override {}
  // Runs onLoadFailed at once, without waiting for the start.
  Routine LoadNativeAd(Ref<NativeAdView> adView, std::string adUnitId, Action onLoaded, Action onLoadFailed) override;

  void SetupRewardedAds() override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  // Only while the library reports the ad ready; otherwise nothing happens.
  void ShowRewardedAd(const std::string& adUnitId) override;
  Routine LoadRewardedAd(std::string adUnitId) override;

  // Raises what the library reported since the last frame.
  void Update() override;

 protected:
  Routine StartService() override;
  void OnDestroy() override;

 private:
  // Reports wait here from the library's thread until the main thread takes them.
  struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void(MaxMediation&)>> entries;
    bool isOpen = true;
    void Post(std::function<void(MaxMediation&)> entry);
  };

  // The library of this platform, if it has one.
  static MediationClient* Client() { return MediationClient::Find(); }
  Routine Load(AdFormat format, std::string adUnitId, Routine startWait);
  void OnSdkInitialized(bool isStarted);
  void Forward(const MediationClient::Report& report);

  std::string sdkKey_;
  // Which formats' reports are passed on: those whose Setup step has run.
  bool isSetUp_[6] = {};
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace sashay::Orvik::Ads
