#include "services/ads/mirel_ad_controller.h"

#include "engine/core/log.h"
#include "framework/game_helper.h"

namespace sashay {

const Orvik::GameSettings& MirelAdController::Settings() const {
  static const Orvik::GameSettings kDefaults;
  return settings ? *settings : kDefaults;
}

bool MirelAdController::ShowInterAd(const std::string& placement, Action /*preShowAction*/) {
  if (!Settings().enable_inter_ad) {
    Log::Info("MirelAdController:ShowInterAd: interstitials are switched off; {} is refused", placement);
  } else if (GameHelper::CurrentTimeInSecond() <= interUnlockTime_) {
    Log::Info("MirelAdController:ShowInterAd: {} comes before the capping time has passed", placement);
  } else {
    Log::Info("MirelAdController:ShowInterAd: no interstitial is available for {}", placement);
  }
  return false;
}

bool MirelAdController::ShowRewardedAd(const std::string& placement, Action /*successAction*/,
                                       Action /*preShowAction*/) {
  // Readiness is asked first, also when rewarded ads are removed: with none loaded nothing is granted.
  Log::Info("MirelAdController:ShowRewardedAd: no rewarded ad is ready for {}", placement);
  onNoVideo.Raise();
  return false;
}

void MirelAdController::ShowBannerAd(bool show, bool /*unused*/) {
  isBannerShown_ = show && Settings().enable_banner_ad;
}

void MirelAdController::ShowMRECAd(bool show) {
  // With the switch off neither a show nor a hide is passed on, so an MREC shown earlier stays.
  if (Settings().enable_mrec_ad) isMrecShown_ = show;
}

void MirelAdController::SetTimeInterAd() { SetCustomTimeInterAd(Settings().inter_ad_countdown); }

void MirelAdController::SetCustomTimeInterAd(int seconds) {
  interUnlockTime_ = GameHelper::CurrentTimeInSecond() + seconds;
}

void MirelAdController::SkipNextAOA() { skipNextAOA_ = true; }

}  // namespace sashay
