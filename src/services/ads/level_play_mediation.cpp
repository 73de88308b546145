/*
 * Answers each request either by ending at once or by handing it to the base's start wait. The
 * bodies that delegate add nothing after the await, so an exception from the base would pass
 * through them unchanged.
 */
#include "services/ads/level_play_mediation.h"

#include "engine/core/log.h"

namespace sashay::Orvik::Ads {

void LevelPlayMediation::ShowAppOpenAd(const std::string& /*adUnitId*/) {
  Log::Warning("LevelPlayMediation:ShowAppOpenAd: do nothing");
}

Routine LevelPlayMediation::LoadAppOpenAd(std::string /*adUnitId*/) {
  // Skips the base's wait, so this routine ends on its first run.
  Log::Warning("LevelPlayMediation:LoadAppOpenAd: do nothing");
  co_return;
}

// The base's waits: a show never sees the start finish; a hide ends at once.
Routine LevelPlayMediation::ShowBanner(std::string adUnitId, bool isShow) {
  co_await AdsMediation::ShowBanner(std::move(adUnitId), isShow);
}

Routine LevelPlayMediation::LoadInterAd(std::string adUnitId) {
  co_await AdsMediation::LoadInterAd(std::move(adUnitId));
}

Routine LevelPlayMediation::LoadRewardedAd(std::string adUnitId) {
  co_await AdsMediation::LoadRewardedAd(std::move(adUnitId));
}

// Unlike ShowBanner, a show ends at once here too, because the base is not awaited.
Routine LevelPlayMediation::ShowMRec(std::string /*adUnitId*/, bool /*isShow*/) { co_return; }

Routine LevelPlayMediation::LoadNativeAd(Ref<NativeAdView> /*adView*/, std::string /*adUnitId*/, Action /*onLoaded*/,
                                         Action onLoadFailed) {
  Log::Warning("LevelPlayMediation:LoadNativeAd: do nothing");
  // An empty action is skipped. The failure goes to the caller alone; nothing is raised on
  // NativeCallbacks.
  if (onLoadFailed) onLoadFailed();
  co_return;
}

Routine LevelPlayMediation::OnSdkInitializationCompletedEvent() { co_return; }

void LevelPlayMediation::OnQuit() { Log::Info("LevelPlayMediation: the app quits"); }

}  // namespace sashay::Orvik::Ads
