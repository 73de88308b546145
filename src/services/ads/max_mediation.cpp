/*
 * Starts the client library, carries the facade's requests to it and brings its reports back.
 * Reports and the start result take one path: a callback posts an entry to the inbox, Update takes
 * the entries, and Forward or OnSdkInitialized acts on them. Loads and shows of views await the
 * base's start wait before they ask the client, which is looked up for each request and may be
 * null. The callbacks share ownership of the inbox and hold no pointer to the adapter, so they can
 * still post after it is gone.
 */
#include "services/ads/max_mediation.h"

#include "engine/core/log.h"
#include "services/ads/ads_manager.h"

namespace sashay::Orvik::Ads {
namespace {

using Happening = MediationClient::Happening;

bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }

// Which of the library's happenings each kind of format passes on.
bool IsPassedOn(AdFormat format, Happening happening) {
  switch (happening) {
    case Happening::Loaded:
    case Happening::LoadFailed:
    case Happening::Clicked:
    case Happening::RevenuePaid: return format != AdFormat::Native;
    case Happening::Displayed:
    case Happening::DisplayFailed:
    // Held back for views because Forward derives their display and display failure from the load
    // reports; passing these on as well would raise those events twice.
    case Happening::Hidden: return !IsView(format) && format != AdFormat::Native;
    case Happening::RewardReceived: return format == AdFormat::Rewarded;
    case Happening::Expanded:
    case Happening::Collapsed: return IsView(format);
  }
  return false;
}

}  // namespace

void MaxMediation::Inbox::Post(std::function<void(MaxMediation&)> entry) {
  const std::scoped_lock lock(mutex);
  if (isOpen) entries.push_back(std::move(entry));
}

Routine MaxMediation::StartService() {
  co_await Utilities::ServiceManager::StartService();
  MediationClient* client = Client();
  if (!client) {
    Log::Error("AdsMediation: MAX SDK init failed: this platform has no client library for it");
    // The failure has to be reported even without a library: WaitForStart polls until the start
    // has finished, whatever its result.
    OnInitFailedHandler();
    co_return;
  }
  client->SetKey(sdkKey_);
  // The Setup flags and the listener are in place before Initialize, so a report that comes during
  // the start is neither missed nor dropped by Forward.
  SetupAds();
  client->SetListener([inbox = inbox_](const MediationClient::Report& report) {
    // The report is copied into the entry, since the reference need not outlive this call and the
    // entry runs in a later Update.
    inbox->Post([report](MaxMediation& self) { self.Forward(report); });
  });
  client->Initialize([inbox = inbox_](bool isStarted) {
    inbox->Post([isStarted](MaxMediation& self) { self.OnSdkInitialized(isStarted); });
  });
}

void MaxMediation::OnSdkInitialized(bool isStarted) {
  if (isStarted) {
    Log::Info("AdsMediation: MAX SDK Initialized");
    OnInitSucceedHandler();
  } else {
    Log::Error("AdsMediation: MAX SDK init failed");
    OnInitFailedHandler();
  }
}

void MaxMediation::Update() {
  std::vector<std::function<void(MaxMediation&)>> due;
  {
    const std::scoped_lock lock(inbox_->mutex);
    // The swap keeps the lock short and the handlers outside it. A handler that makes the library
    // report at once can therefore post without a deadlock, and that entry waits for the next
    // Update.
    due.swap(inbox_->entries);
  }
  for (const auto& entry : due) Guard([&] { entry(*this); });
}

// Closing and clearing share one lock with Post: an entry posted at that moment either lands
// before and is cleared, or finds the inbox closed.
void MaxMediation::OnDestroy() {
  const std::scoped_lock lock(inbox_->mutex);
  inbox_->isOpen = false;
  inbox_->entries.clear();
}

// The format's enum value is its slot in isSetUp_. The native step is empty, so that slot stays
// false.
void MaxMediation::SetupAppOpenAds() { isSetUp_[static_cast<int>(AdFormat::AppOpen)] = true; }
void MaxMediation::SetupBannerAds() { isSetUp_[static_cast<int>(AdFormat::Banner)] = true; }
void MaxMediation::SetupInterAds() { isSetUp_[static_cast<int>(AdFormat::Interstitial)] = true; }
void MaxMediation::SetupMRecAds() { isSetUp_[static_cast<int>(AdFormat::MRec)] = true; }
void MaxMediation::SetupRewardedAds() { isSetUp_[static_cast<int>(AdFormat::Rewarded)] = true; }

void MaxMediation::Forward(const MediationClient::Report& report) {
  // A report must pass both tests. For example, Hidden for a banner whose Setup step has run
  // passes the first but not the second, so no closed event is raised.
  if (!isSetUp_[static_cast<int>(report.format)] || !IsPassedOn(report.format, report.happening)) return;
  AdEventCallbacks& callbacks = Callbacks(report.format);
  const std::string& id = report.unitId;
  switch (report.happening) {
    case Happening::Loaded:
      callbacks._onAdLoadedEvent.Raise(id);
      // A view shows what it loads: for a view, a load is a display as well.
      if (IsView(report.format)) callbacks._onAdDisplayedEvent.Raise(id);
      break;
    case Happening::LoadFailed:
      // A failed load of a view raises two events, the load failure first; other formats raise
      // just this one.
      callbacks._onAdLoadFailedEvent.Raise(id, AdErrorInfo::FromMediationError(report.error));
      if (IsView(report.format))
        callbacks._onAdFailedToDisplayEvent.Raise(id, AdErrorInfo::FromMediationError(report.error));
      break;
    case Happening::Displayed: callbacks._onAdDisplayedEvent.Raise(id); break;
    case Happening::DisplayFailed:
      callbacks._onAdFailedToDisplayEvent.Raise(id, AdErrorInfo::FromMediationError(report.error));
      break;
    case Happening::Clicked: callbacks._onAdClickedEvent.Raise(id); break;
    case Happening::RevenuePaid:
      // The currency code is read from the facade when the event is raised, not when the report
      // was posted.
      callbacks._onAdImpressionEvent.Raise(
          id, AdRevenueInfo::FromMediationRevenue(report.revenue, AdsManager::Instance().currencyCode));
      break;
    case Happening::Hidden: callbacks._onAdClosedEvent.Raise(id); break;
    case Happening::RewardReceived:
      callbacks._onAdReceivedRewardEvent.Raise(id, AdReward::FromMediationReward(report.reward));
      break;
    case Happening::Expanded: callbacks._onAdExpandedEvent.Raise(id); break;
    case Happening::Collapsed: callbacks._onAdCollapsedEvent.Raise(id); break;
  }
}

// The position is taken when the view is created; setting bannerPosition afterwards does not move
// it. The background call names the view by its unit id, so it follows the creation.
void MaxMediation::CreateBannerView(const std::string& adUnitId, Color backgroundColor) {
  MediationClient* client = Client();
  if (!client) return;
  client->CreateBanner(adUnitId, bannerPosition);
  client->SetBannerBackground(adUnitId, backgroundColor);
}

void MaxMediation::CreateMRecView(const std::string& adUnitId) {
  MediationClient* client = Client();
  if (!client) return;
  if (isCustomMRecPos)
    client->CreateMRec(adUnitId, mRecCustomPos);
  else
    client->CreateMRec(adUnitId, mRecPosition);
}

bool MaxMediation::IsAppOpenAdReady(const std::string& adUnitId) {
  MediationClient* client = Client();
  // Without a client the answer is false, so callers need no test of their own for a missing
  // library.
  return client && client->IsReady(AdFormat::AppOpen, adUnitId);
}

bool MaxMediation::IsInterAdReady(const std::string& adUnitId) {
  MediationClient* client = Client();
  return client && client->IsReady(AdFormat::Interstitial, adUnitId);
}

bool MaxMediation::IsRewardedAdReady(const std::string& adUnitId) {
  MediationClient* client = Client();
  return client && client->IsReady(AdFormat::Rewarded, adUnitId);
}

void MaxMediation::ShowAppOpenAd(const std::string& adUnitId) {
  if (MediationClient* client = Client()) client->Show(AdFormat::AppOpen, adUnitId);
}

void MaxMediation::ShowInterAd(const std::string& adUnitId) {
  if (MediationClient* client = Client()) client->Show(AdFormat::Interstitial, adUnitId);
}

void MaxMediation::ShowRewardedAd(const std::string& adUnitId) {
  // Client() needs no null test here, because a true answer from IsRewardedAdReady already
  // required a client. The other two shows leave out the readiness test.
  if (IsRewardedAdReady(adUnitId)) Client()->Show(AdFormat::Rewarded, adUnitId);
}

// The caller passes the base routine of its format as startWait, so a failed start is reported on
// the right bundle and throws before the client is asked. A unit that is already ready is not
// loaded again.
Routine MaxMediation::Load(AdFormat format, std::string adUnitId, Routine startWait) {
  co_await std::move(startWait);
  MediationClient* client = Client();
  if (client && !client->IsReady(format, adUnitId)) client->Load(format, adUnitId);
}

Routine MaxMediation::LoadAppOpenAd(std::string adUnitId) {
  // The base is named explicitly, as a plain call would come back to this override without end.
  // The id is copied for both uses: argument order is unspecified, so a move could leave the other
  // one empty.
  return Load(AdFormat::AppOpen, adUnitId, AdsMediation::LoadAppOpenAd(adUnitId));
}

Routine MaxMediation::LoadInterAd(std::string adUnitId) {
  return Load(AdFormat::Interstitial, adUnitId, AdsMediation::LoadInterAd(adUnitId));
}

Routine MaxMediation::LoadRewardedAd(std::string adUnitId) {
  return Load(AdFormat::Rewarded, adUnitId, AdsMediation::LoadRewardedAd(adUnitId));
}

Routine MaxMediation::ShowBanner(std::string adUnitId, bool isShow) {
  // The id is copied because it is used again below. A hide passes this line without waiting, so
  // it can reach the client before the start has finished.
  co_await AdsMediation::ShowBanner(adUnitId, isShow);
  if (MediationClient* client = Client()) client->ShowView(AdFormat::Banner, adUnitId, isShow);
}

Routine MaxMediation::ShowMRec(std::string adUnitId, bool isShow) {
  co_await AdsMediation::ShowMRec(adUnitId, isShow);
  if (MediationClient* client = Client()) client->ShowView(AdFormat::MRec, adUnitId, isShow);
}

Routine MaxMediation::LoadNativeAd(Ref<NativeAdView> /*adView*/, std::string /*adUnitId*/, Action /*onLoaded*/,
                                   Action onLoadFailed) {
  Log::Warning("MaxMediation:LoadNativeAd: do nothing");
  // Only the caller's action hears of the failure, and an empty one is skipped.
  if (onLoadFailed) onLoadFailed();
  co_return;
}

}  // namespace sashay::Orvik::Ads
