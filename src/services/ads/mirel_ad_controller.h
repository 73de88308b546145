#pragma once

// The only door through which the game asks for advertisements: by placement name, with the reward as an action.
// It applies the remote switches and the capping clocks, sends the attribution funnel events, hands the request to
// the ad facade, and raises `onNoVideo` (the scene opens the no-video notice) when a rewarded ad is asked for and
// none is ready. It also decides which network serves which format when a network reports ready, restarts the
// capping clocks after every closed or rewarded ad, and offers an app-open ad when the game comes back to the
// foreground. Main thread, except where said.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "framework/game_settings.h"
#include "services/ads/ad_controller.h"

namespace sashay {

namespace Orvik::Ads {
class NativeAdView;
}

class MirelAdController : public Orvik::Ads::AdController<MirelAdController> {
 public:
  using AdReportInfo = Orvik::Ads::AdReportInfo;
  using AdsMediation = Orvik::Ads::AdsMediation;

  MirelAdController();

  // Raised when a rewarded ad is asked for and none is ready.
  Event<> onNoVideo;
  // The remote switches and capping times; set by the scene. Without it GameSettings::Instance() holds, or the
  // defaults.
  const Orvik::GameSettings* settings = nullptr;
  // The consent step of the start; unset, the consent flow's own. Ads start once it ends, also after an error.
  std::function<Routine()> showConsentFlowUI;

  // A screen's interstitial: true when a show has started; false when refused (switched off, capped, or none
  // available). Nothing opens on a refusal.
  bool ShowInterAd(const std::string& placement, Action preShowAction = nullptr);
  // A screen's rewarded ad: true when one shows, or the reward is granted without one; `successAction` then runs
  // later, on the main thread. False when none is ready, also when rewarded ads are removed: `onNoVideo` is raised
  // and the action never runs.
  bool ShowRewardedAd(const std::string& placement, Action successAction, Action preShowAction = nullptr);
  // The second flag has no effect. With `enable_banner_ad` off every call hides the banner.
  void ShowBannerAd(bool show, bool unused);
  // With `enable_mrec_ad` off neither a show nor a hide is passed on.
  void ShowMRECAd(bool show);
  // The next interstitial is allowed `inter_ad_countdown` seconds from now, or `seconds` from now.
  void SetTimeInterAd();
  void SetCustomTimeInterAd(int seconds);
  // The next app-open request is refused once.
  void SkipNextAOA();
  // Any thread: the capping clock restarts on the main thread, with the setting read then.
  void UpdateInterAdShowTime();
  void UpdateAppOpenAdShowTime();
  bool CanShowInterAd() { return CanShowInterAd(DefaultInterAdUnitId()); }
  // For the native ad panel: the view may be gone by the time the ad arrives.
  void LoadNativeAd(Ref<Orvik::Ads::NativeAdView> adView, Action onLoaded, Action onLoadFailed);
  // Registers the MREC and app-open units with their networks, taking the remote ids when set.
  void OnRemoteConfigUpdated();

  // What the banner and MREC views were last asked to show, and whether the next app-open request is refused.
  bool IsBannerShown() const { return isBannerShown_; }
  bool IsMrecShown() const { return isMrecShown_; }
  bool WillSkipNextAOA();
  // Whether the scene holds the ad facade. Without it the controller asks nothing of it, and no ad is ever ready.
  bool HasAdStack();

  void OnAdsMediationReadyHandler(AdsMediation& mediation) override;
  bool CanShowAppOpenAd(const std::string& adUnitId) override;
  bool ShowAppOpenAd(const std::string& adUnitId) override;
  void OnAppOpenAdClose(const AdReportInfo& report) override;
  bool CanShowInterAd(const std::string& adUnitId) override;
  bool ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction) override;
  void OnInterAdClosed(const AdReportInfo& report) override;
  bool CanShowRewardedAd(const std::string& adUnitId) override;
  bool ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                      Action preShowAction) override;
  void OnRewardedAdReceivedReward(const AdReportInfo& report) override;

  void OnPause(bool isPaused) override;

 protected:
  Routine StartController() override;

 private:
  const Orvik::GameSettings& Settings() const;
  Routine ShowAppOpenAdOnResume();

  Ref<Orvik::Ads::AdsManager> facade_;
  bool isBannerShown_ = false, isMrecShown_ = false, isSkipAsked_ = false;
  // Made once, queued from any thread.
  Action updateInterAdShowTime_, updateAppOpenAdShowTime_;
};

// Operations that the scene binds to its own events; no code of the game calls them.
class MirelAdLoadingController : public Component {
 public:
  static constexpr const char* kFirstTimeKey = "IS_FIRST_TIME_AOA";

  // An app-open ad asked for once by this object, unless the stored first-time mark is set, which it clears.
  void ShowAOA();
  void OnCloseAOA();
  void ShowMRECAd(bool show);
  void SetTimeInterAdNow();
  bool ShowAdmobInterAd(const std::string& placement, const std::string& adUnitId);
  void ShowBannerAd(bool show);
  void SetTimeScale(float value);
  void UpdateMRECPos(AdViewPosition position);

  bool isShowAOA = false;
};

}  // namespace sashay
