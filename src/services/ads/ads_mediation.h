#pragma once

// The base of every mediation adapter: one per ad network, each on a scene object of its own under the ad facade's
// object. An adapter starts its network's client library in its start routine, reports every happening of every
// unit through the six callback bundles below, and does what the facade asks of its units. The facade is the only
// caller of the load, show and readiness operations, always for a unit its tables give to this adapter.
//
// Threads: routines and readiness tests run on the main thread. The facade's handlers of the bundles need the main
// thread, so an adapter whose library calls back elsewhere hands each report to the main thread before raising it.

#include <stdexcept>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "framework/service_manager.h"
#include "platform/ad_records.h"
#include "services/ads/ad_records.h"

namespace sashay::Orvik::Ads {

class NativeAdView;

// The delegates through which an adapter reports the events of one ad format. Each holds any number of subscribers,
// called in the order they were added; raising one without subscribers does nothing. The facade subscribes when it
// starts, before any adapter starts.
class AdEventCallbacks {
 public:
  Event<std::string> _onAdLoadedEvent;
  Event<std::string, AdErrorInfo> _onAdLoadFailedEvent;  // A load failed, or the adapter did not start.
  Event<std::string> _onAdDisplayedEvent;
  Event<std::string, AdErrorInfo> _onAdFailedToDisplayEvent;
  Event<std::string> _onAdClickedEvent;
  Event<std::string, AdRevenueInfo> _onAdImpressionEvent;  // A paid impression.
  Event<std::string> _onAdClosedEvent;                     // A full-screen ad was closed.
  Event<std::string, AdReward> _onAdReceivedRewardEvent;
  Event<std::string> _onAdExpandedEvent;   // Banner and MREC views.
  Event<std::string> _onAdCollapsedEvent;  // Banner and MREC views.
};

// How a start wait fails when the adapter's start did not succeed: "AdsMediation:<operation>: Mediation cant start.
// Action canceled". It ends the routine that waits on it, and those that wait on that.
class MediationStartError : public std::runtime_error {
 public:
  explicit MediationStartError(const std::string& operation);
};

class AdsMediation : public Utilities::ServiceManager {
 public:
  AdEventCallbacks AppOpenCallbacks;
  AdEventCallbacks BannerCallbacks;
  AdEventCallbacks InterCallbacks;
  AdEventCallbacks MRecCallbacks;
  AdEventCallbacks NativeCallbacks;
  AdEventCallbacks RewardedAdCallbacks;

  // The bundle of a format.
  AdEventCallbacks& Callbacks(AdFormat format);

  // The six Setup steps, in format order.
  virtual void SetupAds();

  virtual void SetupAppOpenAds() = 0;
  virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
  virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;
  virtual Routine LoadAppOpenAd(std::string adUnitId);

  virtual void SetupBannerAds() = 0;
  virtual Routine ShowBanner(std::string adUnitId, bool isShow);

  virtual void SetupInterAds() = 0;
  virtual bool IsInterAdReady(const std::string& adUnitId) = 0;
  virtual void ShowInterAd(const std::string& adUnitId) = 0;
  virtual Routine LoadInterAd(std::string adUnitId);

  virtual void SetupMRecAds() = 0;
  virtual Routine ShowMRec(std::string adUnitId, bool isShow);

  virtual void SetupNativeAds() = 0;
  // The view may be gone by the time the ad arrives; the base body does not touch it.
  virtual Routine LoadNativeAd(Ref<NativeAdView> adView, std::string adUnitId, Action onLoaded, Action onLoadFailed);

  virtual void SetupRewardedAds() = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
  virtual Routine LoadRewardedAd(std::string adUnitId);

 protected:
  // The life cycle's success, then the facade hears that this adapter is ready (isInitialized is already true).
  void OnInitSucceedHandler() override;

 private:
  // The start wait of the base bodies above: polls the start every `AdsManager::Instance().waitInterval` (real
  // time) until it has finished; ends when it succeeded; otherwise reports "Ad mediation cant start" as a load
  // failure on `failures` (when given) and throws MediationStartError naming `operation`.
  Routine WaitForStart(std::string operation, AdEventCallbacks* failures, std::string adUnitId);
};

}  // namespace sashay::Orvik::Ads
