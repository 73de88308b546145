/*
 * Starts the attribution client, then forwards ad facade events to it. StartService checks the
 * configuration, waits for the client's answer, and only then publishes the client in the shared
 * Sender and registers the listeners. From there data takes two paths: callers of the static
 * LogEvent go through a scene lookup, while the ad listeners go through Sender, which they co-own
 * and which needs no scene. Each failure path calls OnInitFailedHandler and registers nothing.
 */
#include "services/attribution/apps_flyer_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "services/ads/ads_manager.h"
#include "services/attribution/af_tracking_tag.h"

namespace sashay::Orvik::AF {

using Ads::AdReportInfo;
using Ads::AdsManager;

Routine AppsFlyerManager::StartService() {
  co_await SingletonServiceManager::StartService();
  Log::Info("AppsFlyerManager: startSDK");
  Attribution* client = Attribution::Find();
  if (!appsFlyerObject_ || !client) {
    Log::Error("AppsFlyerManager: _appsFlyerObjectScript is null");
    OnInitFailedHandler();
    co_return;
  }
  if (appsFlyerObject_->devKey.empty()) {
    Log::Error("AppsFlyerManager: missing dev key");
    OnInitFailedHandler();
    co_return;
  }
  // The client answers on a worker thread; the answer is only read here, on the main thread.
  const auto answer = std::make_shared<std::atomic<int>>(-1);
  // The callback captures only the shared answer, not this component, so a late call still writes
  // to live memory. The value is -1 while unanswered, then 0 for failure or 1 for success, which
  // is why the wait below ends at >= 0.
  client->Start(appsFlyerObject_->devKey, appsFlyerObject_->isDebug, [answer](bool isStarted) { *answer = isStarted; });
  co_await Seconds{0.5f};
  co_await Until{[answer] { return *answer >= 0; }};
  if (*answer == 0) {
    Log::Error("AppsFlyerManager: the attribution client did not start");
    OnInitFailedHandler();
    co_return;
  }
  client->StartRevenueModule(appsFlyerObject_->isDebug);
  // The client is stored before the revenue listeners are added and before isStarted is set:
  // Revenue checks just the pointer, while Event checks just the flag and then dereferences the
  // pointer. With the flag set first, an event on another thread could meet a null client.
  sender_->client = client;
  InitRevenueListener();
  sender_->isStarted = true;
  OnInitSucceedHandler();
  InitListener();
}

void AppsFlyerManager::LogEvent(const std::string& eventName, const Values* eventValues) {
  Log::Info("check af 1: {}", eventName);
  Log::Info("check af 2: {}", eventName);
  // A scene without the service drops the event; making one here would only fail to start, for want of a key.
  const AppsFlyerManager* service = Scene::FindFirst<AppsFlyerManager>();
  if (!service || !service->IsInitialized()) return;
  Log::Info("check af 3: {}", eventName);
  Attribution& client = *service->sender_->client.load();
  client.DebugLog(eventName);
  client.LogEvent(eventName, eventValues ? *eventValues : Values{});
}

void AppsFlyerManager::Sender::Event(const char* name) const {
  if (!isStarted) return;
  Attribution* target = client;
  target->DebugLog(name);
  target->LogEvent(name, {});
}

void AppsFlyerManager::Sender::Revenue(const AdReportInfo& report, const char* adType) const {
  if (Attribution* target = client) target->LogAdRevenue(RevenueOf(report, adType));
}

// Admob revenue is marked RequestNetwork and every other platform MediationNetwork; value and
// currency go on as reported. For example, an Admob impression of 0.01 USD with adType Banner
// gives revenue 0.01, currency USD and ad_type Banner.
Attribution::AdRevenue AppsFlyerManager::RevenueOf(const AdReportInfo& report, const std::string& adType) {
  const Ads::AdRevenueInfo& revenue = report.adRevenueInfo;
  return {.monetizationNetwork = revenue.AdPlatform,
          .mediator = revenue.AdPlatform == Ads::AdMediationNetworkList::Admob
                          ? Attribution::Mediator::RequestNetwork
                          : Attribution::Mediator::MediationNetwork,
          .revenue = revenue.Value,
          .currency = revenue.Currency,
          .parameters = {{"country", ""},
                         {"ad_unit", report.adUnitId},
                         {"ad_type", adType},
                         {"placement", revenue.Placement},
                         {"ecpm_payload", ""}}};
}

void AppsFlyerManager::InitListener() {
  // Each listener copies the shared_ptr, so the Sender lives as long as a listener is held. The
  // report is ignored: these events carry a name and no values.
  const auto event = [sender = sender_](const char* name) {
    return [sender, name](const AdReportInfo&) { sender->Event(name); };
  };
  AdsManager::AddInterAdLoadFailedListener(event(AFTrackingTag::AF_INTER_LOAD_FAIL));
  AdsManager::AddInterAdShowSuccessListener(event(AFTrackingTag::AF_INTER_DISPLAYED));
  AdsManager::AddRewardedAdReceivedRewardListener(event(AFTrackingTag::AF_RW_COMPLETED));
  AdsManager::AddRewardedAdShowSuccessListener(event(AFTrackingTag::AF_RW_DISPLAYED));
  AdsManager::AddRewardedAdLoadFailedListener(event(AFTrackingTag::AF_RW_LOAD_FAIL));
}

void AppsFlyerManager::InitRevenueListener() {
  const auto revenue = [sender = sender_](const char* adType) {
    return [sender, adType](const AdReportInfo& report) { sender->Revenue(report, adType); };
  };
  AdsManager::AddAppOpenAdImpressionListener(revenue("AppOpen"));
  AdsManager::AddBannerAdImpressionListener(revenue("Banner"));
  AdsManager::AddInterAdImpressionListener(revenue("Inter"));
  AdsManager::AddMRecAdImpressionListener(revenue("MREC"));
  AdsManager::AddRewardedAdImpressionListener(revenue("Rewarded"));
  AdsManager::AddNativeAdImpressionListener(revenue("Native"));
}

}  // namespace sashay::Orvik::AF
