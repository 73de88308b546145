/*
 * Turns game calls and ad-facade callbacks into analytics events, along two paths that differ in
 * how they test for a ready client. The game's static operations go through Client, which asks the
 * scene's FirebaseManager; the ad listeners go through SendFromAnyThread, which reads a static
 * flag instead. Start builds the listeners from four small factories, each tying a log name and an
 * event name to one of the OnAd handlers. On both paths an event that fails the test is dropped.
 */
#include "services/analytics/ga_manager.h"

#include <fmt/core.h>

#include "services/ads/ads_manager.h"
#include "services/firebase/firebase_manager.h"

namespace sashay::Orvik::Firebase::Analytics {
namespace {

// The client, while the Firebase service has initialised; none before that, and none on a platform without one.
sashay::Analytics* Client() {
  // Instance() looks the service up in the scene, so everything that comes through here is bound
  // to the main thread.
  if (!Utilities::SingletonComponent<FirebaseManager>::Instance().IsInitialized()) return nullptr;
  return sashay::Analytics::Find();
}

void Send(const std::string& eventName, const std::vector<Parameter>& parameters) {
  // Both tests sit in Client: a null covers a service that is not initialised as well as a
  // platform without a client, and the event is lost in either case.
  if (sashay::Analytics* client = Client()) client->LogEvent(eventName, parameters);
}

// From any thread: the flag stands in for the scene's service, which only the main thread may look up.
void SendFromAnyThread(const std::string& eventName, const std::vector<Parameter>& parameters) {
  // A listener must use this path and not Send, since the facade may raise its events away from
  // the main thread.
  if (!FirebaseManager::IsReady()) return;
  if (sashay::Analytics* client = sashay::Analytics::Find()) client->LogEvent(eventName, parameters);
}

std::vector<Parameter> UnitName(const Ads::AdReportInfo& report) { return {{GAManager::kAdUnitName, report.adUnitId}}; }

}  // namespace

void GAManager::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, int value) {
  // Widened to 64 bits, so that int and int64 values reach the client as one type. The int
  // overload itself is needed: without it, an int argument would be ambiguous between the int64
  // and double overloads.
  Send(eventName, {{parameterName, std::int64_t{value}}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, std::int64_t value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, double value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
  Send(eventName, parameters);
}

void GAManager::Checkpoint(int checkpoint) { Checkpoint(0, checkpoint); }

void GAManager::Checkpoint(int path, int checkpoint) { Send(CheckpointName(path, checkpoint), {}); }

std::string GAManager::CheckpointName(int path, int checkpoint) {
  // The 02 is a minimum width, not a limit: path 0 with checkpoint 5 gives checkpoint_00_05, and
  // checkpoint 123 gives checkpoint_00_123.
  return fmt::format("checkpoint_{:02}_{:02}", path, checkpoint);
}

void GAManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (sashay::Analytics* client = Client()) client->SetUserProperty(name, value);
}

// The text goes on to the string overload, which holds the readiness test for all the typed ones.
void GAManager::SetUserProperty(const std::string& name, int value) { SetUserProperty(name, std::to_string(value)); }

void GAManager::SetUserProperty(const std::string& name, std::int64_t value) {
  SetUserProperty(name, std::to_string(value));
}

void GAManager::SetUserProperty(const std::string& name, bool value) {
  // The explicit std::string matters: a bare literal converts to bool more readily than to
  // std::string, so the call would choose this same overload and recurse without end.
  SetUserProperty(name, std::string(value ? "True" : "False"));
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
  // The amount travels under the same "value" key that ad impressions use for revenue; the event
  // name tells them apart.
  Send(kEarnVirtualCurrency, {{kVirtualCurrencyName, currency}, {kValue, value}, {"source", source}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
  Send(kSpendVirtualCurrency, {{kVirtualCurrencyName, currency}, {kValue, value}, {kItemName, itemName}});
}

void GAManager::OnAdUnitEvent(const char* listener, const char* eventName, const Ads::AdReportInfo& report) {
  // Written before the readiness test, so this line in the log does not prove that the event was
  // sent.
  Log::Info("GAManager:{}", listener);
  SendFromAnyThread(eventName, UnitName(report));
}

void GAManager::OnAdErrorEvent(const char* listener, const char* eventName, const Ads::AdReportInfo& report) {
  Log::Info("GAManager:{}", listener);
  // The unit name is joined by the error's code, widened to 64 bits, and its message, so failures
  // can be told apart by cause.
  SendFromAnyThread(eventName, {{kAdUnitName, report.adUnitId},
                                {"error_code", std::int64_t{report.errorInfo.Code}},
                                {"error_msg", report.errorInfo.Message}});
}

void GAManager::OnAdImpression(const char* listener, const char* eventName, const Ads::AdReportInfo& report) {
  Log::Info("GAManager:{}", listener);
  // The unit name comes from the revenue record here, whereas OnAdUnitEvent and OnAdErrorEvent
  // send the report's adUnitId under the same key.
  const Ads::AdRevenueInfo& revenue = report.adRevenueInfo;
  const std::vector<Parameter> parameters = {{kAdPlatform, revenue.AdPlatform}, {kAdSource, revenue.AdSource},
                                             {kAdUnitName, revenue.AdUnitName}, {kAdFormat, revenue.AdFormat},
                                             {kValue, revenue.Value},           {kCurrency, revenue.Currency}};
  SendFromAnyThread(eventName, parameters);
  // AdMob impressions send one event and those of other networks two. Firebase logs ad_impression
  // by itself for a linked AdMob app, so sending it here as well would count that revenue twice.
  if (revenue.AdPlatform != Ads::AdMediationNetworkList::Admob) SendFromAnyThread(kAdImpression, parameters);
}

void GAManager::OnAdCall(const char* listener, const char* eventName, const std::string& placement) {
  Log::Info("GAManager:{}", listener);
  // A call event marks the request for an ad and carries the placement only, with no unit name.
  SendFromAnyThread(eventName, {{"placement", placement}});
}

void GAManager::Start() {
  using Ads::AdReportInfo;
  using Ads::AdsManager;
  using Events = GACommonEvents;
  // The factories' lambdas copy only the two pointers, which point to literals and static
  // constants. They hold nothing of this component or of Start's locals, so they can run long
  // after Start has returned.
  const auto unit = [](const char* listener, const char* eventName) {
    return [=](const AdReportInfo& report) { OnAdUnitEvent(listener, eventName, report); };
  };
  const auto error = [](const char* listener, const char* eventName) {
    return [=](const AdReportInfo& report) { OnAdErrorEvent(listener, eventName, report); };
  };
  const auto impression = [](const char* listener, const char* eventName) {
    return [=](const AdReportInfo& report) { OnAdImpression(listener, eventName, report); };
  };
  const auto call = [](const char* listener, const char* eventName) {
    return [=](const std::string& placement) { OnAdCall(listener, eventName, placement); };
  };
  AdsManager::AddAppOpenAdImpressionListener(impression("OnAppOpenAdImpression", Events::ad_appopen_impression));
  AdsManager::AddBannerAdImpressionListener(impression("OnBannerAdImpression", Events::ad_banner_impression));
  AdsManager::AddInterAdCallListener(call("OnInterAdCall", Events::ad_inter_call));
  AdsManager::AddInterAdLoadSuccessListener(unit("OnInterAdLoadSuccess", Events::ad_inter_load_success));
  AdsManager::AddInterAdLoadFailedListener(error("OnInterAdLoadFailed", Events::ad_inter_load_fail));
  AdsManager::AddInterAdShowSuccessListener(unit("OnInterAdShowSuccess", Events::ad_inter_show_success));
  AdsManager::AddInterAdShowFailedListener(error("OnInterShowFailed", Events::ad_inter_show_fail));
  AdsManager::AddInterAdClickedListener(unit("OnInterAdClicked", Events::ad_inter_click));
  AdsManager::AddInterAdImpressionListener(impression("OnInterAdImpression", Events::ad_inter_impression));
  AdsManager::AddMRecAdImpressionListener(impression("OnMRecAdImpression", Events::ad_mrec_impression));
  // Uses the unit factory, unlike the interstitial and rewarded load failures, so this event
  // carries no error code or message.
  AdsManager::AddNativeAdLoadFailedListener(unit("OnNativeAdLoadFailed", Events::ad_native_load_fail));
  AdsManager::AddNativeAdLoadSuccessListener(unit("OnNativeAdLoadSuccess", Events::ad_native_load_success));
  AdsManager::AddNativeAdImpressionListener(impression("OnNativeAdImpression", Events::ad_native_impression));
  AdsManager::AddRewardedAdCallListener(call("OnRewardedAdCall", Events::ad_rewarded_call));
  AdsManager::AddRewardedAdLoadFailedListener(error("OnRewardedAdLoadFailed", Events::ad_rewarded_load_fail));
  AdsManager::AddRewardedAdLoadSuccessListener(unit("OnRewardedAdLoadSuccess", Events::ad_rewarded_load_success));
  AdsManager::AddRewardedAdShowFailedListener(error("OnRewardedAdShowFailed", Events::ad_rewarded_show_fail));
  AdsManager::AddRewardedAdShowSuccessListener(unit("OnRewardedAdShowSuccess", Events::ad_rewarded_show_success));
  AdsManager::AddRewardedAdClickedListener(unit("OnRewardedAdClicked", Events::ad_rewarded_click));
  // The completion event is tied to the reward being received, not to the ad being shown or
  // closed; a rewarded ad left before its reward sends none.
  AdsManager::AddRewardedAdReceivedRewardListener(unit("OnRewardedAdReceivedReward", Events::ad_rewarded_complete));
  AdsManager::AddRewardedAdImpressionListener(impression("OnRewardedAdImpression", Events::ad_rewarded_impression));
}

}  // namespace sashay::Orvik::Firebase::Analytics
