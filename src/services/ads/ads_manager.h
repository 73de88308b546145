#pragma once

// The ad facade: the one object through which the game loads, tests and shows ads of six formats without knowing
// which network serves them. Per format a unit table maps an ad unit id to the adapter that serves it. The facade
// starts the adapters once consent is complete, loads with a per-unit guard and an exponential back-off, reloads
// after failures and closes, answers readiness with capping clocks, a skip-next-app-open flag and the remove-ads
// switches, and passes every adapter event on to its listeners.
//
// Threads: every operation is for the main thread. Shows, pre-show actions and reward actions run later, at the
// main-thread dispatcher's next drain. Adapters report on the main thread; a report from another thread is handed
// to the main thread first, except that a received reward is announced at once on the reporting thread (its
// action still runs at the drain). A reward event pays the stored action once: two reports for one show pay once.
// Time: "now" is the fixed-step clock (Time::FixedNow), in scaled game seconds; the three unlock times are on it.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/routine.h"
#include "framework/game_settings.h"
#include "framework/serializable_dictionary.h"
#include "framework/service_manager.h"
#include "platform/ad_records.h"
#include "services/ads/ad_records.h"
#include "services/ads/ads_mediation.h"

namespace sashay::Orvik::Ads {

class NativeAdView;

// An event of the facade and its registration, Add<Name>Listener, which adds to the event of Instance().
#define SASHAY_AD_EVENT(Name, ...)                                         \
  Event<__VA_ARGS__> on##Name;                                             \
  static void Add##Name##Listener(Event<__VA_ARGS__>::Listener listener) { \
    Instance().on##Name.AddListener(std::move(listener));                  \
  }

class AdsManager : public Utilities::SingletonServiceManager<AdsManager> {
 public:
  using AdUnitTable = SerializableDictionary<std::string, AdUnitInfo>;

 private:
  // First, so that the named references below bind to built tables.
  std::array<AdUnitTable, 6> unitTables_;

 public:
  static constexpr const char* AdsManagerRemoveAdsPack = "AdsManager_removeAdsPack";

  AdsManager();
  void OnCreate() override;

  // Scene data, set before the facade's object starts.
  // The adapters, in activation order; each on an inactive object that the facade activates after consent.
  std::vector<Ref<AdsMediation>> adsMediations;
  // Ends once consent has completed. Unset, the facade never starts an adapter (and says so).
  std::function<Routine()> waitConsentFlowComplete;
  // The remote switches; unset, GameSettings::Instance(), or the defaults.
  const GameSettings* settings = nullptr;
  // Written into the mediation network's revenue records.
  std::string currencyCode = "USD";
  float readyCheckInterval = 1.0f;
  // The adapters' start waits: readyCheckInterval of real time, made at start.
  RealSeconds waitInterval{1.0f};

  // The unit tables, by format and by name.
  AdUnitTable& AdUnitList(AdFormat format) { return unitTables_[static_cast<std::size_t>(format)]; }
  AdUnitTable& appOpenAdUnitList = AdUnitList(AdFormat::AppOpen);
  AdUnitTable& bannerAdUnitList = AdUnitList(AdFormat::Banner);
  AdUnitTable& interAdUnitList = AdUnitList(AdFormat::Interstitial);
  AdUnitTable& mRecAdUnitList = AdUnitList(AdFormat::MRec);
  AdUnitTable& nativeAdUnitList = AdUnitList(AdFormat::Native);
  AdUnitTable& rewardedAdUnitList = AdUnitList(AdFormat::Rewarded);

  // Registration: any entry under the id goes, then (id, info) comes in unless the id is empty.
  static void AddNewAdUnitInfo(AdFormat format, const std::string& adUnitId, AdUnitInfo info);
  static void AddNewAppOpenAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::AppOpen, id, info);
  }
  static void AddNewBannerAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::Banner, id, info);
  }
  static void AddNewInterAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::Interstitial, id, info);
  }
  static void AddNewMRecAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::MRec, id, info);
  }
  static void AddNewNativeAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::Native, id, info);
  }
  static void AddNewRewardedAdUnitInfo(const std::string& id, AdUnitInfo info) {
    AddNewAdUnitInfo(AdFormat::Rewarded, id, info);
  }

  // Loads (app-open, interstitial, rewarded): start the unit's load routine on the facade's object. At most one load
  // per unit is in flight; a removed format, an empty id or an ad already held end at once. A missing id fails with
  // std::out_of_range "AdsManager:Get<Format>AdUnitInfo: AdUnit "<id>" not found" (logged by the routine runner).
  static void LoadAppOpenAd(const std::string& adUnitId);
  static void LoadInterAd(const std::string& adUnitId);
  static void LoadRewardedAd(const std::string& adUnitId);

  // Readiness. An empty id warns and is false; a missing id throws std::out_of_range.
  // App-open: not removed, loaded, now >= unlock time, and the skip flag clear.
  static bool IsAppOpenAdReady(const std::string& adUnitId);
  // Interstitial: not removed, loaded, now > unlock time.
  static bool IsInterAdReady(const std::string& adUnitId);
  // Rewarded: loaded and now > unlock time; the removed state is not asked (the show grants without an ad).
  static bool IsRewardedAdReady(const std::string& adUnitId);
  // Interstitials not removed and now > their unlock time.
  static bool CheckInterPassedCappingTime();
  // Interstitials not removed and the unit's adapter holds one (no clock).
  static bool CheckInterAvailable(const std::string& adUnitId);

  // Capping state, in memory only.
  static void SetTimeToUnlockAppOpenAd(float time) { Instance().timeToUnlockAppOpenAd = time; }
  static void SetTimeToUnlockInterAd(float time) { Instance().timeToUnlockInterAd = time; }
  static void SetTimeToUnlockRewardedAd(float time) { Instance().timeToUnlockRewardedAd = time; }
  static float GetTimeToUnlockAppOpenAd() { return Instance().timeToUnlockAppOpenAd; }
  static float GetTimeToUnlockInterAd() { return Instance().timeToUnlockInterAd; }
  static float GetTimeToUnlockRewardedAd() { return Instance().timeToUnlockRewardedAd; }
  // The next app-open request is refused; every app-open request clears it.
  static void SkipAppOpenAdOnNextShowRequest() { Instance().skipAppOpenAdOnNextShowRequest = true; }
  static bool IsSkipAppOpenAdOnNextShowRequest() { return Instance().skipAppOpenAdOnNextShowRequest; }

  // Shows. True when accepted (the ad comes on screen later, after `preShowAction`, at the next drain).
  // App-open: refused when not ready, which also loads when the adapter holds none.
  static bool ShowAppOpenAd(const std::string& adUnitId, Action preShowAction = nullptr);
  // Interstitial: raises onInterAdCall first; a refusal for want of an ad loads one, one by the clock does not.
  static bool ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction = nullptr);
  // Rewarded: raises onRewardedAdCall first. Removed: grants (preShowAction, successAction, onRewardedAdSkipped) at
  // the next drain without an ad, whatever the id. Not ready: onRewardedAdNotAvailable, a load, false, and the
  // action is dropped. Accepted: the action is stored until the ad's reward, and runs once.
  static bool ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                             Action preShowAction = nullptr);
  // Views: a removed format is always hidden. An empty id warns and does nothing.
  static void ShowBanner(const std::string& adUnitId, bool isShow);
  static void ShowMRec(const std::string& adUnitId, bool isShow);
  // Asks the unit's adapter for a native ad for `adView`; removed, neither action ever runs.
  static void ShowNativeAd(Ref<NativeAdView> adView, const std::string& nativeAdUnitId, Action onLoaded,
                           Action onLoadFailed);

  // Remove-ads state: the stored pack ("AdsManager_removeAdsPack" != 0) and, per format, its remote switch.
  static bool HasRemoveAdsPack() { return Instance().isRemoveAdsPackActive; }
  // Stores the pack at once, then applies it.
  static void ActiveRemoveAdsPack();
  // Reads the stored pack; when active, hides removed banners and MRECs and raises onRemoveAdsAvailable.
  static void RemoveAdPackConfigure();
  bool IsAppOpenAdsRemoved() const { return IsRemoved(AdFormat::AppOpen); }
  bool IsBannerAdsRemoved() const { return IsRemoved(AdFormat::Banner); }
  bool IsInterAdsRemoved() const { return IsRemoved(AdFormat::Interstitial); }
  bool IsMRecAdsRemoved() const { return IsRemoved(AdFormat::MRec); }
  bool IsNativeAdsRemoved() const { return IsRemoved(AdFormat::Native); }
  bool IsRewardedAdsRemoved() const { return IsRemoved(AdFormat::Rewarded); }
  bool IsRemoved(AdFormat format) const;
  // Bound to the remote configuration's success: applies the remove-ads state.
  void OnRemoteConfigUpdated() { RemoveAdPackConfigure(); }

  // An adapter's start succeeded: logged, then onAdsMediationReady.
  static void OnAdsMediationReady(AdsMediation& mediation);

  // Events, in declaration order. Listeners are called in the order they were added; none is removed.
  SASHAY_AD_EVENT(AppOpenAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdShowFailed, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdShowSuccess, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdImpression, AdReportInfo)
  SASHAY_AD_EVENT(AppOpenAdClose, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdExpanded, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdCollapsed, AdReportInfo)
  SASHAY_AD_EVENT(BannerAdImpression, AdReportInfo)
  SASHAY_AD_EVENT(AdsManagerReady)  // Never raised: the facade reports no start result of its own.
  SASHAY_AD_EVENT(AdsMediationReady, AdsMediation&)
  SASHAY_AD_EVENT(RemoveAdsAvailable)
  SASHAY_AD_EVENT(InterAdCall, std::string)  // The placement.
  SASHAY_AD_EVENT(InterAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(InterAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(InterAdShowFailed, AdReportInfo)
  SASHAY_AD_EVENT(InterAdShowSuccess, AdReportInfo)
  SASHAY_AD_EVENT(InterAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(InterAdImpression, AdReportInfo)
  SASHAY_AD_EVENT(InterAdClose, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdExpanded, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdCollapsed, AdReportInfo)
  SASHAY_AD_EVENT(MRecAdImpression, AdReportInfo)
  SASHAY_AD_EVENT(NativeAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(NativeAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(NativeAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(NativeAdImpression, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdCall, std::string)          // The placement.
  SASHAY_AD_EVENT(RewardedAdSkipped)                    // A removed rewarded ad was granted without showing.
  SASHAY_AD_EVENT(RewardedAdNotAvailable, std::string)  // The unit id.
  SASHAY_AD_EVENT(RewardedAdLoadFailed, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdLoadSuccess, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdShowFailed, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdShowSuccess, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdClicked, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdImpression, AdReportInfo)
  // Raised on the reporting thread, possibly before the success action has run.
  SASHAY_AD_EVENT(RewardedAdReceivedReward, AdReportInfo)
  SASHAY_AD_EVENT(RewardedAdClose, AdReportInfo)

 protected:
  Routine StartService() override;

 private:
  // One handler of an adapter's callback field: its format, field, log line and event (see the .cpp's table).
  struct Handler;
  static std::span<const Handler> Handlers();

  const GameSettings& Settings() const;
  // The unit, or std::out_of_range naming the format's lookup.
  AdUnitInfo& GetAdUnitInfo(AdFormat format, const std::string& adUnitId);
  // App-open, interstitial and rewarded.
  static void LoadAd(AdFormat format, const std::string& adUnitId);
  Routine Internal_LoadAd(AdFormat format, std::string adUnitId);
  bool IsAdapterReady(AdFormat format, const std::string& adUnitId);
  static bool IsReady(AdFormat format, const std::string& adUnitId);

  void SetupAdsEvents(AdFormat format);
  void Subscribe(AdEventCallbacks& bundle, const Handler& handler);
  // Every adapter report but the reward comes through here: handled now on the main thread, or queued there.
  void Report(const Handler& handler, AdReportInfo report);
  void OnAdEvent(const Handler& handler, const AdReportInfo& report);
  // Any thread: queues the stored action's payment and announces the reward at once.
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
  void LoadRemoveAdsPackStatus();

  float timeToUnlockAppOpenAd = 0;
  float timeToUnlockInterAd = 0;
  float timeToUnlockRewardedAd = 0;
  bool skipAppOpenAdOnNextShowRequest = false;
  bool isRemoveAdsPackActive = false;
  // The success action of the last accepted rewarded show; taken (and so cleared) by the reward it pays.
  Action rewardAdsAction;
  std::thread::id mainThread_;
};

#undef SASHAY_AD_EVENT

}  // namespace sashay::Orvik::Ads
