#pragma once

// The adapter of the third mediation network. This platform has no client library for it, so the adapter stays
// what it is without one: its start never reports a result (it stays Starting), it holds no ad of any format, and
// it shows and loads nothing. Loads and shows that wait for its start wait for as long as the scene lives; a hide
// ends at once, and a native request fails at once, so the native panel goes on to its retries.

#include <string>

#include "services/ads/ads_mediation.h"

namespace sashay::Orvik::Ads {

class LevelPlayMediation : public AdsMediation {
 public:
  // Scene data that the network's library would take; nothing reads it here.
  BannerType currentBannerType = BannerType::BANNER;
  bool isCustomBannerSize = false;
  BannerSize bannerSize = BannerSize::BANNER;
  int bannerSizeX = 320;
  int bannerSizeY = 50;
  std::string sdkKey;  // A secret, never logged.
  bool isRewardedVideoManualAPI = false;

  void SetupAppOpenAds() override {}
  bool IsAppOpenAdReady(const std::string& /*adUnitId*/) override { return false; }
  void ShowAppOpenAd(const std::string& adUnitId) override;
  Routine LoadAppOpenAd(std::string adUnitId) override;

  void SetupBannerAds() override {}
  Routine ShowBanner(std::string adUnitId, bool isShow) override;
  void ShowBanner(BannerType /*type*/, bool /*isShow*/) {}

  void SetupInterAds() override {}
  bool IsInterAdReady(const std::string& /*adUnitId*/) override { return false; }
  void ShowInterAd(const std::string& /*adUnitId*/) override {}
  Routine LoadInterAd(std::string adUnitId) override;

  void SetupMRecAds() override {}
  Routine ShowMRec(std::string adUnitId, bool isShow) override;

  void SetupNativeAds() override {}
  Routine LoadNativeAd(Ref<NativeAdView> adView, std::string adUnitId, Action onLoaded, Action onLoadFailed) override;

  void SetupRewardedAds() override {}
  bool IsRewardedAdReady(const std::string& /*adUnitId*/) override { return false; }
  void ShowRewardedAd(const std::string& /*adUnitId*/) override {}
  Routine LoadRewardedAd(std::string adUnitId) override;

  // Would answer the library's start; nothing calls it.
  Routine OnSdkInitializationCompletedEvent();
  void OnQuit() override;
};

}  // namespace sashay::Orvik::Ads
