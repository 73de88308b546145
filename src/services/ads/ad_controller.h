#pragma once

// The base of the game's placement controller: the ad unit id of each format that its requests use, and the wiring
// of the controller to the ad facade's events. The deriving controller decides what each event and request does.

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "framework/singletons.h"
#include "services/ads/ad_records.h"
#include "services/ads/ads_manager.h"

namespace sashay::Orvik::Ads {

// One unit id per format.
struct AdUnitIds {
  std::string appOpen, banner, inter, mrec, native, rewarded;
};

template <class T>
class AdController : public Utilities::SingletonComponent<T> {
 public:
  using Action = std::function<void()>;

  // The scene's unit ids (on a desktop, from the platform configuration). Set before the object starts.
  AdUnitIds sceneUnitIds;

  // The ids every request uses; empty until the start routine has copied them from the scene's.
  const std::string& DefaultAppOpenAdUnitId() const { return current_.appOpen; }
  const std::string& DefaultBannerAdUnitId() const { return current_.banner; }
  const std::string& DefaultInterAdUnitId() const { return current_.inter; }
  const std::string& DefaultMRecAdUnitId() const { return current_.mrec; }
  const std::string& DefaultNativeAdUnitId() const { return current_.native; }
  const std::string& DefaultRewardedAdUnitId() const { return current_.rewarded; }

  void Start() override { this->StartRoutine(StartController()); }

  virtual void OnAdsMediationReadyHandler(AdsMediation& mediation) = 0;
  virtual bool CanShowAppOpenAd(const std::string& adUnitId) = 0;
  virtual bool ShowAppOpenAd(const std::string& adUnitId) = 0;
  // The close and reward handlers may be called on an ad network's worker thread.
  virtual void OnAppOpenAdClose(const AdReportInfo& report) = 0;
  virtual bool CanShowInterAd(const std::string& adUnitId) = 0;
  virtual bool ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction) = 0;
  virtual void OnInterAdClosed(const AdReportInfo& report) = 0;
  virtual bool CanShowRewardedAd(const std::string& adUnitId) = 0;
  virtual bool ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                              Action preShowAction) = 0;
  virtual void OnRewardedAdReceivedReward(const AdReportInfo& report) = 0;

 protected:
  // Copies the scene's ids and adds the four listeners; it ends at once. An override awaits it first.
  virtual Routine StartController() {
    current_ = sceneUnitIds;
    // The listeners outlive nothing: once the controller is gone they do nothing.
    const Ref<T> self = static_cast<T*>(this);
    AdsManager::AddAdsMediationReadyListener([self](AdsMediation& mediation) {
      if (T* controller = self.Get()) controller->OnAdsMediationReadyHandler(mediation);
    });
    AdsManager::AddAppOpenAdCloseListener([self](const AdReportInfo& report) {
      if (T* controller = self.Get()) controller->OnAppOpenAdClose(report);
    });
    AdsManager::AddInterAdCloseListener([self](const AdReportInfo& report) {
      if (T* controller = self.Get()) controller->OnInterAdClosed(report);
    });
    AdsManager::AddRewardedAdReceivedRewardListener([self](const AdReportInfo& report) {
      if (T* controller = self.Get()) controller->OnRewardedAdReceivedReward(report);
    });
    co_return;
  }

  AdUnitIds current_;
};

}  // namespace sashay::Orvik::Ads
