#pragma once

// The game's one front to analytics: events, funnel checkpoints and coin flows. Every operation is gated: it sends
// only while the Firebase service has initialised, and drops the event otherwise; nothing is queued. The static
// operations are for the main thread. The component itself, once started, logs one event per happening of the ad
// facade, on whatever thread the facade raises it.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/singletons.h"
#include "platform/analytics.h"
#include "services/ads/ad_records.h"

namespace sashay::Orvik::Firebase::Analytics {

using Parameter = AnalyticsParameter;

class GAManager : public Utilities::SingletonComponent<GAManager> {
 public:
  // The analytics client's own names for the standard coin events and their parameters.
  static constexpr const char* kEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr const char* kSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr const char* kVirtualCurrencyName = "virtual_currency_name";
  static constexpr const char* kValue = "value";
  static constexpr const char* kItemName = "item_name";
  // The standard names of an ad impression's event and parameters.
  static constexpr const char* kAdImpression = "ad_impression";
  static constexpr const char* kAdPlatform = "ad_platform";
  static constexpr const char* kAdSource = "ad_source";
  static constexpr const char* kAdUnitName = "ad_unit_name";
  static constexpr const char* kAdFormat = "ad_format";
  static constexpr const char* kCurrency = "currency";

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, int value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, std::int64_t value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, double value);
  static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
  // Path 0.
  static void Checkpoint(int checkpoint);
  static void Checkpoint(int path, int checkpoint);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // The value as text first; a flag reads "True" or "False".
  static void SetUserProperty(const std::string& name, int value);
  static void SetUserProperty(const std::string& name, std::int64_t value);
  static void SetUserProperty(const std::string& name, bool value);
  // The standard earn event, with the currency's name, the value and "source".
  static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
  // The standard spend event, with the currency's name, the value and the item's name.
  static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName);

  // "checkpoint_" and the two numbers, each padded to two digits and never cut: checkpoint_01_08, checkpoint_01_100.
  static std::string CheckpointName(int path, int checkpoint);

  // Adds the ad listeners to the facade, once.
  void Start() override;

  // The ad listeners. Any thread: they read the Firebase service's flag, never the scene.
  static void OnAdUnitEvent(const char* listener, const char* eventName, const Ads::AdReportInfo& report);
  static void OnAdErrorEvent(const char* listener, const char* eventName, const Ads::AdReportInfo& report);
  // The game's event, and for any network but AdMob the standard impression event too, with the same parameters.
  static void OnAdImpression(const char* listener, const char* eventName, const Ads::AdReportInfo& report);
  static void OnAdCall(const char* listener, const char* eventName, const std::string& placement);
};

// The ad events' names; `ad_native_click` is the one whose text differs, and no listener sends it.
struct GACommonEvents {
  static constexpr const char* ad_appopen_impression = "ad_appopen_impression";
  static constexpr const char* ad_banner_impression = "ad_banner_impression";
  static constexpr const char* ad_inter_call = "ad_inter_call";
  static constexpr const char* ad_inter_load_success = "ad_inter_load_success";
  static constexpr const char* ad_inter_load_fail = "ad_inter_load_fail";
  static constexpr const char* ad_inter_show_success = "ad_inter_show_success";
  static constexpr const char* ad_inter_show_fail = "ad_inter_show_fail";
  static constexpr const char* ad_inter_click = "ad_inter_click";
  static constexpr const char* ad_inter_impression = "ad_inter_impression";
  static constexpr const char* ad_mrec_impression = "ad_mrec_impression";
  static constexpr const char* ad_native_load_fail = "ad_native_load_fail";
  static constexpr const char* ad_native_load_success = "ad_native_load_success";
  static constexpr const char* ad_native_impression = "ad_native_impression";
  static constexpr const char* ad_native_click = "ad_native_complete";
  static constexpr const char* ad_rewarded_call = "ad_rewarded_call";
  static constexpr const char* ad_rewarded_load_fail = "ad_rewarded_load_fail";
  static constexpr const char* ad_rewarded_load_success = "ad_rewarded_load_success";
  static constexpr const char* ad_rewarded_show_fail = "ad_rewarded_show_fail";
  static constexpr const char* ad_rewarded_show_success = "ad_rewarded_show_success";
  static constexpr const char* ad_rewarded_click = "ad_rewarded_click";
  static constexpr const char* ad_rewarded_complete = "ad_rewarded_complete";
  static constexpr const char* ad_rewarded_impression = "ad_rewarded_impression";
};

// Names of user properties; nothing sets them yet.
struct GACommonProperties {
  static constexpr const char* user_level = "user_level";
  static constexpr const char* count_rewarded_ad_viewed = "count_rewarded_ad_viewed";
  static constexpr const char* user_sound_on = "user_sound_on";
  static constexpr const char* user_paided = "user_paided";
};

}  // namespace sashay::Orvik::Firebase::Analytics
