#pragma once

// The adapter of the network whose every load hands back an ad object: app-open ads (which stop counting as ready
// four hours after they loaded, on the local clock), interstitials, and native ads, each from a loader of its own
// and drawn into a native ad view. It holds one app-open ad and one interstitial whatever the unit id, and builds the
// revenue record of every paid event itself. Banners, MRECs and rewarded ads are not this network's: asking for them
// is a programming error.
//
// Threads: the library is told to deliver its events on the main thread (RaiseAdEventsOnMainThread), where the
// facade's handlers need them and where the adapter keeps its ads. A native render is queued on the main thread in
// any case. Everything a callback touches is checked to be alive first.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/wall_clock.h"
#include "platform/ad_request_client.h"
#include "services/ads/ads_mediation.h"

namespace sashay::Orvik::Ads {

class AdmobMediation : public AdsMediation {
 public:
  static constexpr std::chrono::hours TIMEOUT{4};

  std::shared_ptr<FullScreenAd> _appOpenAd;
  std::optional<WallClock::Moment> appOpenAdExpireTime;
  bool RaiseAdEventsOnMainThread = true;
  bool iOSAppPauseOnBackground = true;
  std::shared_ptr<FullScreenAd> _interAd;
  struct PendingNative {
    std::shared_ptr<NativeAdLoader> loader;
    Ref<NativeAdView> view;
  };
  // The view that each pending native load draws into, by its loader.
  std::map<const NativeAdLoader*, PendingNative> viewsMap;

  // Setting up is the library's own business here.
  void SetupAppOpenAds() override {}
  void SetupBannerAds() override {}
  void SetupInterAds() override {}
  void SetupMRecAds() override {}
  void SetupNativeAds() override {}
  void SetupRewardedAds() override {}

  // Held, showable, and the local time is before its expiry.
  bool IsAppOpenAdReady(const std::string& adUnitId) override;
  void ShowAppOpenAd(const std::string& adUnitId) override;
  // Destroys the held ad first, so that nothing is ready while the new one loads.
  Routine LoadAppOpenAd(std::string adUnitId) override;

  bool IsInterAdReady(const std::string& adUnitId) override;
  void ShowInterAd(const std::string& adUnitId) override;
  Routine LoadInterAd(std::string adUnitId) override;

  // The caller's onLoaded runs once the render is queued, before the view is filled.
  Routine LoadNativeAd(Ref<NativeAdView> adView, std::string adUnitId, Action onLoaded, Action onLoadFailed) override;

  // Not this network's: each throws std::logic_error.
  Routine ShowBanner(std::string adUnitId, bool isShow) override;
  Routine ShowMRec(std::string adUnitId, bool isShow) override;
  bool IsRewardedAdReady(const std::string& adUnitId) override;
  void ShowRewardedAd(const std::string& adUnitId) override;
  Routine LoadRewardedAd(std::string adUnitId) override;

  // The record of a paid event: micro-units become currency units, and the micro-units as text are the precision.
  static AdRevenueInfo GetAdRevenueInfo(const AdPaidValue& adValue, const std::string& adUnitId,
                                        const std::string& format);

  void OnQuit() override { DestroyAppOpenAd(); }

 protected:
  Routine StartService() override;

 private:
  static AdRequestClient* Client() { return AdRequestClient::Find(); }
  // The load of app-open ads and interstitials, which differ only in their texts, their slot and their bundle.
  Routine LoadFullScreen(AdFormat format, std::string adUnitId, Routine startWait);
  void RegisterFullScreenHandlers(AdFormat format, FullScreenAd& ad, const std::string& adUnitId);
  void RegisterAppOpenAdEventHandlers(const std::string& adUnitId);
  void RegisterInterAdEventHandlers(const std::string& adUnitId);
  void DestroyAppOpenAd();
  void DestroyInterAd();
  void OnNativeLoadFailedEvent(const NativeAdLoader* loader, const AdNetworkError& error, const std::string& adUnitId);
  void OnNativeLoadedEvent(const NativeAdLoader* loader, std::shared_ptr<NativeAd> ad, const std::string& adUnitId);
  void OnRegisterNativeAdViewFailed(const std::string& adUnitId, const std::string& viewName);
};

}  // namespace sashay::Orvik::Ads
