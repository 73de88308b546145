// The facade's shows, the reward's way to the game, and what it does with every event an adapter reports.

#include <span>
#include <utility>

#include "engine/core/log.h"
#include "framework/main_thread_dispatcher.h"
#include "services/ads/ads_manager.h"

namespace sashay::Orvik::Ads {

namespace {

// The action runs after the caller has returned, so it must own what it uses: the lambdas in this
// file capture ids and adapters by value, not by reference.
void OnNextDrain(Action action) { Utilities::MainThreadDispatcher::Instance().RunOnMainThread(std::move(action)); }

// These three formats have a load guard, a retry count and automatic reloads. Views and native ads
// have none of them here, so OnAdEvent leaves their units alone.
bool IsFullScreen(AdFormat format) {
  return format == AdFormat::AppOpen || format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

// The callback fields of an adapter's bundle.
enum class Field {
  Loaded,
  LoadFailed,
  Displayed,
  FailedToDisplay,
  Clicked,
  Impression,
  Closed,
  // Takes its own path through OnRewardedAdReceivedRewardEvent instead of Report.
  Reward,
  Expanded,
  Collapsed
};

using F = AdFormat;

}  // namespace

// One row drives both ends of an adapter event: Subscribe uses it to pick the callback to listen
// to, and OnAdEvent to pick the log line, the state change and the event to raise.
struct AdsManager::Handler {
  AdFormat format;
  Field field;
  // The log line up to the unit id.
  const char* line;
  // A pointer to member, applied to the facade when the event is raised. Its type admits events
  // that carry an AdReportInfo, so those carrying a placement or nothing cannot be listed.
  Event<AdReportInfo> AdsManager::*event;
};

// Every adapter callback the facade subscribes to, format by format; a field not listed has no facade subscriber.
std::span<const AdsManager::Handler> AdsManager::Handlers() {
  // Static storage is required: listeners and queued reports keep the address of their row long
  // after Subscribe has returned.
  static const Handler kHandlers[] = {
      {F::AppOpen, Field::Loaded, "AdsManager:OnAppOpenAdLoadSuccessEvent: ", &AdsManager::onAppOpenAdLoadSuccess},
      {F::AppOpen, Field::LoadFailed, "AdsManager:OnAppOpenAdLoadFailedEvent: ", &AdsManager::onAppOpenAdLoadFailed},
      {F::AppOpen, Field::Displayed, "AdsManager:OnAppOpenAdShowSuccessEvent: ", &AdsManager::onAppOpenAdShowSuccess},
      {F::AppOpen, Field::FailedToDisplay,
       "AdsManager:OnAppOpenAdShowFailedEvent: ", &AdsManager::onAppOpenAdShowFailed},
      {F::AppOpen, Field::Clicked, "AdsManager:OnAppOpenAdClickedEvent: ", &AdsManager::onAppOpenAdClicked},
      {F::AppOpen, Field::Impression, "AdsManager:OnAppOpenAdImpressionEvent: ", &AdsManager::onAppOpenAdImpression},
      {F::AppOpen, Field::Closed, "AdsManager:OnAppOpenAdCloseEvent: ", &AdsManager::onAppOpenAdClose},
      {F::Banner, Field::Loaded, "AdsManager:OnBannerAdLoadSuccessEvent: ", &AdsManager::onBannerAdLoadSuccess},
      {F::Banner, Field::LoadFailed, "AdsManager:OnBannerAdLoadFailedEvent: ", &AdsManager::onBannerAdLoadFailed},
      {F::Banner, Field::Clicked, "AdsManager:OnBannerAdClickedEvent: ", &AdsManager::onBannerAdClicked},
      {F::Banner, Field::Expanded, "AdsManager:OnBannerAdExpandedEvent: ", &AdsManager::onBannerAdExpanded},
      {F::Banner, Field::Collapsed, "AdsManager:OnBannerAdCollapsedEvent: ", &AdsManager::onBannerAdCollapsed},
      {F::Banner, Field::Impression, "AdsManager:OnBannerAdImpressionEvent: ", &AdsManager::onBannerAdImpression},
      {F::Interstitial, Field::Loaded, "AdsManager:OnInterAdLoadSuccessEvent: ", &AdsManager::onInterAdLoadSuccess},
      {F::Interstitial, Field::LoadFailed, "AdsManager:OnInterAdLoadFailedEvent: ", &AdsManager::onInterAdLoadFailed},
      {F::Interstitial, Field::Displayed, "AdsManager:OnInterShowSuccessEvent ", &AdsManager::onInterAdShowSuccess},
      {F::Interstitial, Field::Clicked, "AdsManager:OnInterAdClicked: ", &AdsManager::onInterAdClicked},
      {F::Interstitial, Field::FailedToDisplay,
       "AdsManager:OnInterShowFailedEvent: ", &AdsManager::onInterAdShowFailed},
      {F::Interstitial, Field::Closed, "AdsManager:OnInterAdClosedEvent: ", &AdsManager::onInterAdClose},
      {F::Interstitial, Field::Impression, "AdsManager:OnInterImpressionEvent: ", &AdsManager::onInterAdImpression},
      {F::MRec, Field::Loaded, "AdsManager:OnMRecAdLoadSuccessEvent: ", &AdsManager::onMRecAdLoadSuccess},
      {F::MRec, Field::LoadFailed, "AdsManager:OnMRecAdLoadFailedEvent: ", &AdsManager::onMRecAdLoadFailed},
      {F::MRec, Field::Clicked, "AdsManager:OnMRecAdClickEvent: ", &AdsManager::onMRecAdClicked},
      {F::MRec, Field::Expanded, "AdsManager:OnMRecAdExpandedEvent: ", &AdsManager::onMRecAdExpanded},
      {F::MRec, Field::Collapsed, "AdsManager:OnMRecAdCollapsedEvent: ", &AdsManager::onMRecAdCollapsed},
      {F::MRec, Field::Impression, "AdsManager:OnMRecAdImpressionEvent: ", &AdsManager::onMRecAdImpression},
      {F::Native, Field::Loaded, "AdsManager:OnNativeAdLoadSuccessEvent: ", &AdsManager::onNativeAdLoadSuccess},
      {F::Native, Field::LoadFailed, "AdsManager:HandleNativeAdFailedToLoad: ", &AdsManager::onNativeAdLoadFailed},
      {F::Native, Field::Clicked, "AdsManager:OnNativeAdClickedEvent: ", &AdsManager::onNativeAdClicked},
      {F::Native, Field::Impression, "AdsManager:OnNativeAdImpressionEvent: ", &AdsManager::onNativeAdImpression},
      {F::Rewarded, Field::Loaded, "AdsManager:OnRewardedAdLoadSuccessEvent: ", &AdsManager::onRewardedAdLoadSuccess},
      {F::Rewarded, Field::LoadFailed, "AdsManager:OnRewardedAdLoadFailedEvent: ", &AdsManager::onRewardedAdLoadFailed},
      {F::Rewarded, Field::Displayed,
       "AdsManager:OnRewardedAdShowSuccessEvent: ", &AdsManager::onRewardedAdShowSuccess},
      {F::Rewarded, Field::Clicked, "AdsManager:OnRewardedAdClickedEvent: ", &AdsManager::onRewardedAdClicked},
      {F::Rewarded, Field::FailedToDisplay,
       "AdsManager:OnRewardedAdShowFailedEvent: ", &AdsManager::onRewardedAdShowFailed},
      {F::Rewarded, Field::Closed, "AdsManager:OnRewardedAdClosedEvent: ", &AdsManager::onRewardedAdClose},
      {F::Rewarded, Field::Reward,
       "AdsManager:OnRewardedAdReceivedRewardEvent: ", &AdsManager::onRewardedAdReceivedReward},
      {F::Rewarded, Field::Impression, "AdsManager:OnRewardedAdImpressionEvent: ", &AdsManager::onRewardedAdImpression},
  };
  return kHandlers;
}

namespace {

const char* SetupStepName(AdFormat format) {
  switch (format) {
    case F::AppOpen: return "AdsManager:SetupAppOpenAdsEvents";
    case F::Banner: return "AdsManager:SetupBannerAdsEvents";
    case F::Interstitial: return "AdsManager:SetupInterAdEvents";
    case F::MRec: return "AdsManager:SetupMRecAdsEvents";
    case F::Native: return "AdsManager:SetupNativeAdEvents";
    case F::Rewarded: break;
  }
  return "AdsManager:SetupRewardedAdEvents";
}

}  // namespace

// Call once per format. Listeners are added without a check for duplicates, so a second call would
// handle each report twice; one failed load would then raise the retry count by 2.
void AdsManager::SetupAdsEvents(AdFormat format) {
  Log::Info("{}", SetupStepName(format));
  for (const Ref<AdsMediation>& mediation : adsMediations) {
    // Empty slots in the scene's list are skipped, as they are when the adapters are activated.
    if (!mediation) continue;
    for (const Handler& handler : Handlers()) {
      if (handler.format == format) Subscribe(mediation->Callbacks(format), handler);
    }
  }
}

void AdsManager::Subscribe(AdEventCallbacks& bundle, const Handler& handler) {
  // The listeners stay in the adapter's bundle, so each tests this reference before use and drops
  // the report when it is null.
  const Ref<AdsManager> self = this;
  const Handler* const entry = &handler;
  // The id arrives by value and is moved into the report, which therefore owns its text and can be
  // handed to another thread.
  const auto plain = [self, entry](std::string id) {
    if (self) self->Report(*entry, AdReportInfo(std::move(id)));
  };
  // Failures differ in signature: they also carry the adapter's error, which OnAdEvent logs.
  const auto failure = [self, entry](std::string id, AdErrorInfo error) {
    if (self) self->Report(*entry, AdReportInfo(std::move(id), std::move(error)));
  };
  switch (handler.field) {
    case Field::Loaded: return bundle._onAdLoadedEvent.AddListener(plain);
    case Field::LoadFailed: return bundle._onAdLoadFailedEvent.AddListener(failure);
    case Field::Displayed: return bundle._onAdDisplayedEvent.AddListener(plain);
    case Field::FailedToDisplay: return bundle._onAdFailedToDisplayEvent.AddListener(failure);
    case Field::Clicked: return bundle._onAdClickedEvent.AddListener(plain);
    case Field::Impression:
      // Impressions bring revenue data instead of an error, so they need a listener of their own.
      return bundle._onAdImpressionEvent.AddListener([self, entry](std::string id, AdRevenueInfo revenue) {
        if (self) self->Report(*entry, AdReportInfo(std::move(id), std::move(revenue)));
      });
    case Field::Closed: return bundle._onAdClosedEvent.AddListener(plain);
    case Field::Reward:
      // The reward label and amount go no further.
      return bundle._onAdReceivedRewardEvent.AddListener([self](const std::string& id, const AdReward&) {
        if (self) self->OnRewardedAdReceivedRewardEvent(id);
      });
    case Field::Expanded: return bundle._onAdExpandedEvent.AddListener(plain);
    case Field::Collapsed: return bundle._onAdCollapsedEvent.AddListener(plain);
  }
}

void AdsManager::Report(const Handler& handler, AdReportInfo report) {
  // On the main thread the report is handled inside the adapter's own call, so the facade's state
  // and listeners are up to date when that call returns. Elsewhere it waits for the dispatcher.
  if (std::this_thread::get_id() == mainThread_) return OnAdEvent(handler, report);
  // The handlers start loads and read the clock, which only the main thread may do.
  OnNextDrain([self = Ref<AdsManager>(this), entry = &handler, report = std::move(report)] {
    if (self) self->OnAdEvent(*entry, report);
  });
}

// Works in a fixed order: log, update the unit or start a reload, then raise the facade's event.
// Listeners to a successful load thus already see the unit as no longer loading.
void AdsManager::OnAdEvent(const Handler& handler, const AdReportInfo& report) {
  const std::string& id = report.adUnitId;
  if (handler.field == Field::LoadFailed || handler.field == Field::FailedToDisplay) {
    Log::Warning("{}{}", handler.line, id);
    Log::Warning("{}", nlohmann::json(report.errorInfo).dump());
  } else {
    Log::Info("{}{}", handler.line, id);
    // The interstitial and rewarded impressions log one line only.
    if (handler.field == Field::Impression && handler.format != F::Interstitial && handler.format != F::Rewarded) {
      Log::Info("{}", nlohmann::json(report.adRevenueInfo).dump());
    }
  }
  // A unit missing from its table fails here, logged, before the event.
  Guard([&] {
    // For views and native ads the loaded and failed cases skip the table lookup, so an id missing
    // from their tables does not stop the event.
    const bool isFullScreen = IsFullScreen(handler.format);
    switch (handler.field) {
      case Field::Loaded:
        if (isFullScreen) {
          AdUnitInfo& unit = GetAdUnitInfo(handler.format, id);
          // The next load's back-off starts over from zero failures.
          unit.currentNumberOfRetries = 0;
          unit.isLoading = false;
        }
        break;
      case Field::LoadFailed:
        if (isFullScreen) {
          AdUnitInfo& unit = GetAdUnitInfo(handler.format, id);
          // Both changes must come before LoadAd: Internal_LoadAd ends at once while the mark is
          // set, and it takes its delay from the count. Two failures in a row bring the count from
          // 0 to 1 to 2, and a success returns it to 0.
          unit.isLoading = false;
          ++unit.currentNumberOfRetries;
          LoadAd(handler.format, id);
        }
        break;
      case Field::FailedToDisplay:
        // An app-open unit waits for its next show request.
        if (handler.format != F::AppOpen) LoadAd(handler.format, id);
        break;
      // The handler table lists this field for the full-screen formats alone, which are the ones
      // LoadAd accepts. A new Closed row for a view would break that.
      case Field::Closed: LoadAd(handler.format, id); break;
      // A click on a banner, MREC or native ad makes the next app-open request fail in IsReady;
      // that request then clears the flag.
      case Field::Clicked:
        // The full-screen shows set the skip flag themselves.
        if (!isFullScreen) skipAppOpenAdOnNextShowRequest = true;
        break;
      // Displayed, Impression, Expanded and Collapsed change no state and are just logged and
      // passed on.
      default: break;
    }
    (this->*handler.event).Raise(report);
  });
}

// May run on any thread, so it does not touch rewardAdsAction directly. The action is stored and
// taken on the main thread alone, which is why it needs no lock.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId) {
  Log::Info("AdsManager:OnRewardedAdReceivedRewardEvent: {}", adUnitId);
  // The action is taken as it runs, so a second reward for the same show pays nothing.
  OnNextDrain([self = Ref<AdsManager>(this)] {
    if (!self) return;
    // The member is emptied before the action runs. An action that itself starts another rewarded
    // show can therefore store a new one without having it wiped afterwards. A show accepted with
    // no success action leaves nothing to pay.
    if (const Action pay = std::exchange(self->rewardAdsAction, nullptr)) pay();
  });
  // Does not wait for the queued payment, so even on the main thread listeners hear of the reward
  // before the success action runs.
  onRewardedAdReceivedReward.Raise(AdReportInfo(adUnitId));
}

bool AdsManager::ShowAppOpenAd(const std::string& adUnitId, Action preShowAction) {
  AdsManager& self = Instance();
  const Ref<AdsMediation> mediation = self.GetAdUnitInfo(F::AppOpen, adUnitId).adsMediation;
  // Not ready can mean removed, no ad held, the clock, or the skip flag; the refusal below handles
  // them together.
  if (!IsAppOpenAdReady(adUnitId)) {
    Log::Info("AdsManager:ShowAppOpenAd: \"{}\"  not ready", adUnitId);
    // The skip is used up by this refusal. With the flag set and an ad held, the first request
    // returns false and a second one can be accepted.
    self.skipAppOpenAdOnNextShowRequest = false;
    // Asks the adapter directly rather than IsAppOpenAdReady, to tell a missing ad from one held
    // back by the clock or the flag. Just the former needs a load.
    if (!self.IsAppOpenAdsRemoved() && !mediation->IsAppOpenAdReady(adUnitId)) LoadAppOpenAd(adUnitId);
    return false;
  }
  Log::Info("AdsManager:ShowAppOpenAd: \"{}\" ready to show", adUnitId);
  // The lambda shares the adapter reference taken above, so replacing the unit before the drain
  // does not change which adapter shows the ad.
  OnNextDrain([mediation, adUnitId, preShowAction = std::move(preShowAction)] {
    if (preShowAction) preShowAction();
    mediation->ShowAppOpenAd(adUnitId);
  });
  self.skipAppOpenAdOnNextShowRequest = false;
  return true;
}

bool AdsManager::ShowInterAd(const std::string& placement, const std::string& adUnitId, Action preShowAction) {
  AdsManager& self = Instance();
  Log::Info("AdsManager:ShowInterAd");
  // Raised before the lookup and the readiness test, so listeners hear of refused requests too.
  self.onInterAdCall.Raise(placement);
  const Ref<AdsMediation> mediation = self.GetAdUnitInfo(F::Interstitial, adUnitId).adsMediation;
  if (!IsInterAdReady(adUnitId)) {
    Log::Info("AdsManager:ShowInterAd: \"{}\" not ready", adUnitId);
    // A refusal by the capping clock alone requests nothing.
    if (!self.IsInterAdsRemoved() && !mediation->IsInterAdReady(adUnitId)) LoadInterAd(adUnitId);
    return false;
  }
  Log::Info("AdsManager:ShowInterAd: \"{}\" ready to show", adUnitId);
  // Set on acceptance, not when the ad appears, so an app-open request made before the drain is
  // refused as well.
  SkipAppOpenAdOnNextShowRequest();
  OnNextDrain([mediation, adUnitId, preShowAction = std::move(preShowAction)] {
    if (preShowAction) preShowAction();
    mediation->ShowInterAd(adUnitId);
  });
  return true;
}

bool AdsManager::ShowRewardedAd(const std::string& placement, const std::string& adUnitId, Action successAction,
                                Action preShowAction) {
  AdsManager& self = Instance();
  Log::Info("AdsManager:ShowRewardedAd");
  self.onRewardedAdCall.Raise(placement);
  // Tested before the unit lookup, so the grant works even for an id that was never registered.
  // The success action goes straight into the queue and never through rewardAdsAction, as no
  // reward report will come.
  if (self.IsRewardedAdsRemoved()) {
    OnNextDrain([self = Ref<AdsManager>(&self), successAction = std::move(successAction),
                 preShowAction = std::move(preShowAction)] {
      if (preShowAction) preShowAction();
      if (successAction) successAction();
      // Raised last, once the game has been granted the reward. The two actions above run even if
      // the facade reference is null.
      if (self) self->onRewardedAdSkipped.Raise();
    });
    return true;
  }
  const Ref<AdsMediation> mediation = self.GetAdUnitInfo(F::Rewarded, adUnitId).adsMediation;
  if (!IsRewardedAdReady(adUnitId)) {
    Log::Info("AdsManager:ShowRewardedAd: \"{}\" not ready", adUnitId);
    // Raised before any load is requested, and also when an ad is held but the clock has not
    // passed.
    self.onRewardedAdNotAvailable.Raise(adUnitId);
    // No removed test is needed here, since the removed case has already returned.
    if (!mediation->IsRewardedAdReady(adUnitId)) LoadRewardedAd(adUnitId);
    return false;
  }
  Log::Info("AdsManager:ShowRewardedAd: ready to show");
  SkipAppOpenAdOnNextShowRequest();
  // Stored before the show is queued, so the action is in place by the time the ad can report its
  // reward. It replaces an action still waiting from an earlier show.
  self.rewardAdsAction = std::move(successAction);
  OnNextDrain([mediation, adUnitId, preShowAction = std::move(preShowAction)] {
    if (preShowAction) preShowAction();
    mediation->ShowRewardedAd(adUnitId);
  });
  return true;
}

void AdsManager::ShowBanner(const std::string& adUnitId, bool isShow) {
  Log::Info("{}:ShowBanner: {}", "AdsManager", isShow ? "True" : "False");
  if (adUnitId.empty()) {
    Log::Warning("AdsManager:ShowBanner: ad unit id is null or empty");
    return;
  }
  AdsManager& self = Instance();
  // An unregistered id throws here even when the call is meant to hide.
  AdsMediation& mediation = *self.GetAdUnitInfo(F::Banner, adUnitId).adsMediation;
  // A removed format is always hidden.
  self.StartRoutine(mediation.ShowBanner(adUnitId, isShow && !self.IsBannerAdsRemoved()));
}

void AdsManager::ShowMRec(const std::string& adUnitId, bool isShow) {
  Log::Info("{}:ShowMRec: {}", "AdsManager", isShow ? "True" : "False");
  if (adUnitId.empty()) {
    Log::Warning("AdsManager:ShowMRec: ad unit id is null or empty");
    return;
  }
  AdsManager& self = Instance();
  AdsMediation& mediation = *self.GetAdUnitInfo(F::MRec, adUnitId).adsMediation;
  // The call reaches the adapter even when the format is removed: a request with isShow true
  // becomes false and hides a view that may be on screen.
  self.StartRoutine(mediation.ShowMRec(adUnitId, isShow && !self.IsMRecAdsRemoved()));
}

void AdsManager::ShowNativeAd(Ref<NativeAdView> adView, const std::string& nativeAdUnitId, Action onLoaded,
                              Action onLoadFailed) {
  AdsManager& self = Instance();
  // Comes before the lookup, so with native ads removed an unknown id returns quietly instead of
  // throwing.
  if (self.IsNativeAdsRemoved()) return;
  AdsMediation& mediation = *self.GetAdUnitInfo(F::Native, nativeAdUnitId).adsMediation;
  // No guard, back-off or reload: the native panel retries by itself.
  self.StartRoutine(
      mediation.LoadNativeAd(std::move(adView), nativeAdUnitId, std::move(onLoaded), std::move(onLoadFailed)));
}

}  // namespace sashay::Orvik::Ads
