/*
 * Holds what the adapters share: the choice of an event bundle by format, the run of the Setup
 * steps, and a common wait for the start. The base load and show bodies do no ad work; they only
 * await WaitForStart, so an override that awaits its base body first goes on only after a
 * successful start. A failed start travels up through co_await as an exception and skips the rest
 * of that override.
 */
#include "services/ads/ads_mediation.h"

#include "engine/core/log.h"
#include "services/ads/ads_manager.h"

namespace sashay::Orvik::Ads {

namespace {
constexpr const char* kCantStart = "Ad mediation cant start";
}

MediationStartError::MediationStartError(const std::string& operation)
    : std::runtime_error("AdsMediation:" + operation + ": Mediation cant start. Action canceled") {}

// Rewarded leaves the switch by break, so the last return serves it and also a value outside the
// enum; no path ends without a bundle.
AdEventCallbacks& AdsMediation::Callbacks(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return AppOpenCallbacks;
    case AdFormat::Banner: return BannerCallbacks;
    case AdFormat::Interstitial: return InterCallbacks;
    case AdFormat::MRec: return MRecCallbacks;
    case AdFormat::Native: return NativeCallbacks;
    case AdFormat::Rewarded: break;
  }
  return RewardedAdCallbacks;
}

void AdsMediation::SetupAds() {
  SetupAppOpenAds();
  SetupBannerAds();
  SetupInterAds();
  SetupMRecAds();
  SetupNativeAds();
  SetupRewardedAds();
}

void AdsMediation::OnInitSucceedHandler() {
  // The base handler goes first because a load begun during the ready report runs into
  // WaitForStart, which tests the state of the start.
  ServiceManager::OnInitSucceedHandler();
  AdsManager::OnAdsMediationReady(*this);
}

Routine AdsMediation::WaitForStart(std::string operation, AdEventCallbacks* failures, std::string adUnitId) {
  // The native format is recognised by the address of its bundle, so callers must pass the member
  // itself, not a copy.
  const bool isNative = failures == &NativeCallbacks;
  if (isNative) Log::Info("load nativee 1");
  while (status != Utilities::ManagerStatus::Finished) co_await AdsManager::Instance().waitInterval;
  if (isNative) Log::Info("load nativee 2");
  // Finished covers both outcomes of a start; isInitialized tells them apart.
  if (isInitialized) co_return;
  if (isNative) Log::Info("load nativee 3");
  // The app-open wait reports nothing: the facade hears of neither the failure nor the error.
  if (failures) failures->_onAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo::Kit(kCantStart));
  throw MediationStartError(operation);
}

Routine AdsMediation::LoadAppOpenAd(std::string adUnitId) {
  co_await WaitForStart("LoadAppOpenAd", nullptr, std::move(adUnitId));
}

Routine AdsMediation::ShowBanner(std::string adUnitId, bool isShow) {
  // A hide never waits and never fails.
  if (isShow) co_await WaitForStart("ShowBanner", &BannerCallbacks, std::move(adUnitId));
}

Routine AdsMediation::LoadInterAd(std::string adUnitId) {
  co_await WaitForStart("LoadInterAd", &InterCallbacks, std::move(adUnitId));
}

Routine AdsMediation::ShowMRec(std::string adUnitId, bool isShow) {
  if (isShow) co_await WaitForStart("ShowMRec", &MRecCallbacks, std::move(adUnitId));
}

// The view and both actions are unused here: a failed start is reported through NativeCallbacks
// and the exception, and onLoadFailed is not run.
Routine AdsMediation::LoadNativeAd(Ref<NativeAdView> /*adView*/, std::string adUnitId, Action /*onLoaded*/,
                                   Action /*onLoadFailed*/) {
  co_await WaitForStart("LoadNativeAd", &NativeCallbacks, std::move(adUnitId));
}

Routine AdsMediation::LoadRewardedAd(std::string adUnitId) {
  co_await WaitForStart("LoadRewardedAd", &RewardedAdCallbacks, std::move(adUnitId));
}

}  // namespace sashay::Orvik::Ads
