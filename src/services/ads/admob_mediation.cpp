/*
 * Serves app-open, interstitial and native ads through the client that AdRequestClient::Find
 * returns, and turns its callbacks into events on one callback bundle per format. A full-screen
 * load awaits the base class's routine, empties the slot of its format and requests an ad; the
 * answer fills the slot, attaches the handlers and then raises the loaded event. Showing works
 * from that slot alone. A native load waits in viewsMap until its loader answers, and a loaded ad
 * is then rendered by a queued main-thread task. Callbacks hold a Ref to the adapter and test it,
 * because they can arrive after the adapter is gone.
 */
#include "services/ads/admob_mediation.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "framework/main_thread_dispatcher.h"
#include "services/ads/native_ad_view.h"

namespace sashay::Orvik::Ads {
namespace {

// What the two full-screen formats say and send.
struct FullScreenTexts {
  const char* destroying;
  const char* unexpected;
  // Becomes both the message and the failure information of the error that listeners receive,
  // unlike the log texts around it.
  const char* unknownError;
  const char* impression;
  const char* revenueFormat;
};

// The two tables are static, so the ad handlers may keep a reference to one for as long as they
// live. A format other than AppOpen gets the interstitial texts.
const FullScreenTexts& TextsOf(AdFormat format) {
  static const FullScreenTexts appOpen{
      "AdmobMediation: Destroying app open ad.",
      "AdmobMediation: Unexpected error: App open ad load event fired with  null ad and null error.",
      "Admob AppOpen Ad unknown error", "AdmobMediation: App open ad recorded an impression.", "APPOPEN"};
  static const FullScreenTexts inter{
      "AdmobMediation: Destroying inter ad.",
      "AdmobMediation:LoadInterAd: Unexpected error: Inter ad load event fired with  null ad and null error.",
      "Admob Inter Ad unknown error", "AdmobMediation: Inter ad recorded an impression.", "INTER"};
  return format == AdFormat::AppOpen ? appOpen : inter;
}

// Being noreturn lets a bool method end with this call and return nothing.
[[noreturn]] void NotImplemented(const char* operation) {
  throw std::logic_error(fmt::format("AdmobMediation:{}: not implemented", operation));
}

}  // namespace

// The routine ends once initialization has been requested. The result comes later, through
// OnInitSucceedHandler or OnInitFailedHandler; a missing client is reported at once as a failure.
Routine AdmobMediation::StartService() {
  co_await Utilities::ServiceManager::StartService();
  AdRequestClient* client = Client();
  if (!client) {
    Log::Error("AdmobMediation: Google Mobile Ads initialization failed.");
    OnInitFailedHandler();
    co_return;
  }
  const Ref<AdmobMediation> self(this);
  // Both flags are read here, so they must be set before the service starts.
  client->Initialize({.eventsOnMainThread = RaiseAdEventsOnMainThread, .pauseOnBackground = iOSAppPauseOnBackground},
                     [self](std::optional<AdRequestClient::StartStatus> status) {
                       if (!self) return;
                       // An empty status is the failure signal. A status that is present counts as
                       // success whatever the states of its adapters, which are only logged.
                       if (!status) {
                         Log::Error("AdmobMediation: Google Mobile Ads initialization failed.");
                         self->OnInitFailedHandler();
                         return;
                       }
                       for (const auto& [adapter, state] : status->networks)
                         Log::Info("{0}: Adapter {1} is {2}", "AdmobMediation", adapter, state);
                       Log::Info("AdmobMediation: Google Mobile Ads initialization complete.");
                       self->OnInitSucceedHandler();
                     });
}

// The unit id is ignored because there is one slot. An ad that loaded at 10:00 is ready until just
// before 14:00; at 14:00 exactly the strict comparison refuses it. An expired ad stays in the slot
// until the next load destroys it.
bool AdmobMediation::IsAppOpenAdReady(const std::string& /*adUnitId*/) {
  return _appOpenAd && _appOpenAd->CanShow() && appOpenAdExpireTime && WallClock::Now() < *appOpenAdExpireTime;
}

// Raises no event when nothing is ready, so a caller learns that from IsAppOpenAdReady.
void AdmobMediation::ShowAppOpenAd(const std::string& adUnitId) {
  Log::Info("AdmobMediation:ShowAppOpenAd");
  if (!IsAppOpenAdReady(adUnitId)) return;
  Log::Info("AdmobMediation:ShowAppOpenAd: Showing app open ad.");
  _appOpenAd->Show();
}

// Interstitials have no expiry here: the ad's own CanShow decides.
bool AdmobMediation::IsInterAdReady(const std::string& /*adUnitId*/) { return _interAd && _interAd->CanShow(); }

void AdmobMediation::ShowInterAd(const std::string& adUnitId) {
  Log::Info("AdmobMediation:ShowInterAd");
  if (!IsInterAdReady(adUnitId)) return;
  Log::Info("AdmobMediation:ShowInterAd: Showing inter ad.");
  _interAd->Show();
}

// Does nothing on an empty slot, so it can run before the first load. Destroy is called explicitly
// because the reset only gives up this adapter's reference. The old expiry time may stay, since
// readiness tests the slot first.
void AdmobMediation::DestroyAppOpenAd() {
  if (!_appOpenAd) return;
  Log::Info("{}", TextsOf(AdFormat::AppOpen).destroying);
  _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AdmobMediation::DestroyInterAd() {
  if (!_interAd) return;
  Log::Info("{}", TextsOf(AdFormat::Interstitial).destroying);
  _interAd->Destroy();
  _interAd.reset();
}

// The qualified call runs the base class's version; an unqualified one would dispatch back to this
// override and recurse.
Routine AdmobMediation::LoadAppOpenAd(std::string adUnitId) {
  return LoadFullScreen(AdFormat::AppOpen, adUnitId, AdsMediation::LoadAppOpenAd(adUnitId));
}

Routine AdmobMediation::LoadInterAd(std::string adUnitId) {
  return LoadFullScreen(AdFormat::Interstitial, adUnitId, AdsMediation::LoadInterAd(adUnitId));
}

// The id is taken by value so that the coroutine frame owns its copy across the suspension.
Routine AdmobMediation::LoadFullScreen(AdFormat format, std::string adUnitId, Routine startWait) {
  // The held ad is destroyed only after this wait, so it can still be shown in the meantime.
  co_await std::move(startWait);
  const bool isAppOpen = format == AdFormat::AppOpen;
  if (isAppOpen) {
    DestroyAppOpenAd();
    Log::Info("AdmobMediation:LoadAppOpenAd: Loading app open ad \"{}\".", adUnitId);
  } else {
    DestroyInterAd();
    Log::Info("AdmobMediation:LoadInterAd: Loading inter ad.");
  }
  AdRequestClient* client = Client();
  if (!client) co_return;
  const Ref<AdmobMediation> self(this);
  client->Load(
      format, adUnitId,
      [self, format, isAppOpen, adUnitId](std::shared_ptr<FullScreenAd> ad, std::optional<AdNetworkError> error) {
        if (!self) return;
        AdEventCallbacks& callbacks = self->Callbacks(format);
        // The error is tested first: an answer that carries one is a failure even if an ad came
        // with it.
        if (error) {
          callbacks._onAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo::FromAdRequestError(*error));
          return;
        }
        // Neither ad nor error is also reported as a failed load, with code 0, so listeners are
        // not left waiting for an end to it.
        if (!ad) {
          const FullScreenTexts& texts = TextsOf(format);
          Log::Error("{}", texts.unexpected);
          callbacks._onAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo::Kit(texts.unknownError));
          return;
        }
        // The slot, the expiry and the handlers are set before the loaded event is raised, so a
        // listener that shows the ad straight from that event finds it ready and its events wired.
        // The lifetime counts from the ad's arrival, not from the request.
        if (isAppOpen) {
          self->_appOpenAd = std::move(ad);
          self->appOpenAdExpireTime = WallClock::Now() + TIMEOUT;
          self->RegisterAppOpenAdEventHandlers(adUnitId);
        } else {
          self->_interAd = std::move(ad);
          self->RegisterInterAdEventHandlers(adUnitId);
        }
        callbacks._onAdLoadedEvent.Raise(adUnitId);
      });
}

void AdmobMediation::RegisterAppOpenAdEventHandlers(const std::string& adUnitId) {
  RegisterFullScreenHandlers(AdFormat::AppOpen, *_appOpenAd, adUnitId);
}

void AdmobMediation::RegisterInterAdEventHandlers(const std::string& adUnitId) {
  RegisterFullScreenHandlers(AdFormat::Interstitial, *_interAd, adUnitId);
}

void AdmobMediation::RegisterFullScreenHandlers(AdFormat format, FullScreenAd& ad, const std::string& adUnitId) {
  const Ref<AdmobMediation> self(this);
  // Each handler reaches the bundle only while the adapter lives.
  const auto raise = [self, format](auto&& raiseOn) {
    if (self) raiseOn(self->Callbacks(format));
  };
  const FullScreenTexts& texts = TextsOf(format);
  // The paid callback feeds _onAdImpressionEvent, because it carries the value for the revenue
  // record; onImpression only writes a log line. Opened becomes the displayed event.
  ad.SetHandlers({
      .onPaid =
          [raise, adUnitId, &texts](const AdPaidValue& value) {
            raise([&](AdEventCallbacks& callbacks) {
              callbacks._onAdImpressionEvent.Raise(adUnitId, GetAdRevenueInfo(value, adUnitId, texts.revenueFormat));
            });
          },
      .onImpression = [&texts] { Log::Info("{}", texts.impression); },
      .onClicked =
          [raise, adUnitId] {
            raise([&](AdEventCallbacks& callbacks) { callbacks._onAdClickedEvent.Raise(adUnitId); });
          },
      .onOpened =
          [raise, adUnitId] {
            raise([&](AdEventCallbacks& callbacks) { callbacks._onAdDisplayedEvent.Raise(adUnitId); });
          },
      .onClosed =
          [raise, adUnitId] {
            raise([&](AdEventCallbacks& callbacks) { callbacks._onAdClosedEvent.Raise(adUnitId); });
          },
      .onFailedToShow =
          [raise, adUnitId](const AdNetworkError& error) {
            raise([&](AdEventCallbacks& callbacks) {
              callbacks._onAdFailedToDisplayEvent.Raise(adUnitId, AdErrorInfo::FromAdRequestError(error));
            });
          },
  });
}

Routine AdmobMediation::LoadNativeAd(Ref<NativeAdView> adView, std::string adUnitId, Action onLoaded,
                                     Action onLoadFailed) {
  co_await AdsMediation::LoadNativeAd(adView, adUnitId, onLoaded, onLoadFailed);
  Log::Info("AdmobMediation:LoadNativeAd: loading ${}", adUnitId);
  AdRequestClient* client = Client();
  if (!client) co_return;
  // Each request has a loader of its own, so several native loads can be pending at once, even for
  // the same unit id.
  const std::shared_ptr<NativeAdLoader> loader = client->MakeNativeLoader(adUnitId);
  // The handlers capture this bare pointer, not the shared one: a loader owning handlers that own
  // the loader would never be freed. It serves as a map key and is not dereferenced.
  const NativeAdLoader* key = loader.get();
  const Ref<AdmobMediation> self(this);
  loader->SetHandlers({
      .onLoaded =
          [self, key, adUnitId, onLoaded](std::shared_ptr<NativeAd> ad) {
            if (!self) return;
            self->OnNativeLoadedEvent(key, std::move(ad), adUnitId);
            if (onLoaded) onLoaded();
          },
      .onFailed =
          [self, key, adUnitId, onLoadFailed](const AdNetworkError& error) {
            if (!self) return;
            self->OnNativeLoadFailedEvent(key, error, adUnitId);
            if (onLoadFailed) onLoadFailed();
          },
      .onClicked =
          [self, adUnitId] {
            if (self) self->NativeCallbacks._onAdClickedEvent.Raise(adUnitId);
          },
  });
  // Stored before Load is called: the entry keeps the loader alive after this routine ends, and an
  // answer that came during the call would already find its view.
  viewsMap[key] = {loader, adView};
  loader->Load();
}

void AdmobMediation::OnNativeLoadFailedEvent(const NativeAdLoader* loader, const AdNetworkError& error,
                                             const std::string& adUnitId) {
  // The adapter lets go of the loader and the view before listeners hear of the failure.
  viewsMap.erase(loader);
  NativeCallbacks._onAdLoadFailedEvent.Raise(adUnitId, AdErrorInfo::FromAdRequestError(error));
}

void AdmobMediation::OnNativeLoadedEvent(const NativeAdLoader* loader, std::shared_ptr<NativeAd> ad,
                                         const std::string& adUnitId) {
  // Raised before the view is looked up, so listeners get the loaded event even when the view is
  // gone and nothing will be drawn.
  NativeCallbacks._onAdLoadedEvent.Raise(adUnitId);
  const auto found = viewsMap.find(loader);
  if (found == viewsMap.end()) return;
  // Copied out first, because erasing the entry invalidates the iterator.
  const Ref<NativeAdView> view = found->second.view;
  viewsMap.erase(found);
  if (!view) {
    Log::Warning("AdmobMediation:HandleAdLoadedEvent: ad view destroyed");
    return;
  }
  const Ref<AdmobMediation> self(this);
  // Attached before the render is queued, so that a paid event following the first display is not
  // missed.
  ad->SetPaidHandler([self, adUnitId](const AdPaidValue& value) {
    if (self) self->NativeCallbacks._onAdImpressionEvent.Raise(adUnitId, GetAdRevenueInfo(value, adUnitId, "NATIVE"));
  });
  // The task holds the ad by shared pointer until it runs. The view is tested again inside, since
  // it can be destroyed between queueing and running.
  Utilities::MainThreadDispatcher::Instance().RunOnMainThread([self, view, ad, adUnitId] {
    if (!view) return;
    try {
      view->AdRender(ad);
      // Activated only after a successful render; if AdRender throws, this line is skipped and the
      // failure is reported instead.
      view->Owner().SetActive(true);
    } catch (const NativeAdView::RegisterNativeAdviewException& refused) {
      if (self) self->OnRegisterNativeAdViewFailed(adUnitId, refused.what());
    }
  });
}

// The name is the exception's text: "icon" gives "Can't register icon view". The loaded event has
// gone out by then, so listeners see loaded followed by failed to display.
void AdmobMediation::OnRegisterNativeAdViewFailed(const std::string& adUnitId, const std::string& viewName) {
  const std::string message = "Can't register " + viewName + " view";
  Log::Error("AdmobMediation: {}", message);
  NativeCallbacks._onAdFailedToDisplayEvent.Raise(adUnitId, AdErrorInfo::Kit(message));
}

AdRevenueInfo AdmobMediation::GetAdRevenueInfo(const AdPaidValue& adValue, const std::string& adUnitId,
                                               const std::string& format) {
  AdRevenueInfo revenue;
  revenue.AdPlatform = AdMediationNetworkList::Admob;
  revenue.AdSource = "ADMOB";
  revenue.AdUnitName = adUnitId;
  revenue.AdFormat = format;
  // The cast comes before the division, as whole-number division would turn amounts under one unit
  // into 0. 12,500 micros give a value of 0.0125 and the precision text "12500".
  revenue.Value = static_cast<double>(adValue.micros) / 1'000'000;
  revenue.RevenuePrecision = std::to_string(adValue.micros);
  revenue.Currency = adValue.currencyCode;
  return revenue;
}

Routine AdmobMediation::ShowBanner(std::string /*adUnitId*/, bool /*isShow*/) {
  NotImplemented("ShowBanner");
  // Never reached, but its presence makes this function a coroutine, which a Routine needs; the
  // same holds for the other two below.
  co_return;
}

Routine AdmobMediation::ShowMRec(std::string /*adUnitId*/, bool /*isShow*/) {
  NotImplemented("ShowMRec");
  co_return;
}

bool AdmobMediation::IsRewardedAdReady(const std::string& /*adUnitId*/) { NotImplemented("IsRewardedAdReady"); }

void AdmobMediation::ShowRewardedAd(const std::string& /*adUnitId*/) { NotImplemented("ShowRewardedAd"); }

Routine AdmobMediation::LoadRewardedAd(std::string /*adUnitId*/) {
  NotImplemented("LoadRewardedAd");
  co_return;
}

}  // namespace sashay::Orvik::Ads
