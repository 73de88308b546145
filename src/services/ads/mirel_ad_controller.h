#pragma once

// How the game asks for advertisements: by placement name, with the reward as an action. The game's screens and
// levels call these; what serves them is the ad stack behind this controller. Without an ad stack no ad is ever
// ready: interstitials are refused, and a rewarded request raises `onNoVideo` (the scene opens the no-video notice)
// and never runs its reward.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "framework/game_settings.h"
#include "framework/singletons.h"

namespace sashay {

class MirelAdController : public Orvik::Utilities::SingletonComponent<MirelAdController> {
 public:
  using Action = std::function<void()>;

  // Raised when a rewarded ad is asked for and none is ready.
  Event<> onNoVideo;
  // The remote switches and capping times; set by the scene. Without it the settings' defaults hold.
  const Orvik::GameSettings* settings = nullptr;

  // True when an interstitial show has started; false when refused (switched off, capped, or none ready).
  bool ShowInterAd(const std::string& placement, Action preShowAction = nullptr);
  // True when a rewarded ad shows, or the reward is granted without one; `successAction` then runs later, on the
  // main thread. False when none is ready: `onNoVideo` is raised and the action never runs.
  bool ShowRewardedAd(const std::string& placement, Action successAction, Action preShowAction = nullptr);
  // The second flag has no effect.
  void ShowBannerAd(bool show, bool unused);
  void ShowMRECAd(bool show);
  // The next interstitial is allowed `inter_ad_countdown` seconds from now, or `seconds` from now.
  void SetTimeInterAd();
  void SetCustomTimeInterAd(int seconds);
  // The next app-open request is refused once.
  void SkipNextAOA();

  // What the views should show now, and when the next interstitial may come (local-clock seconds).
  bool IsBannerShown() const { return isBannerShown_; }
  bool IsMrecShown() const { return isMrecShown_; }
  int InterUnlockTime() const { return interUnlockTime_; }
  bool WillSkipNextAOA() const { return skipNextAOA_; }

 private:
  const Orvik::GameSettings& Settings() const;

  bool isBannerShown_ = false, isMrecShown_ = false, skipNextAOA_ = false;
  int interUnlockTime_ = 0;
};

}  // namespace sashay
