#pragma once

// The records that travel from a mediation adapter to the ad facade, and from the facade to its listeners, and the
// facade's bookkeeping entry for one ad unit. Records are plain values: built once, never changed, handed over whole
// between threads.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "platform/ad_records.h"
#include "platform/mediation_client.h"

namespace sashay::Orvik::Ads {

class AdsMediation;

// An error reported by a network, or made by the kit itself (code 0, the same text in both texts).
class AdErrorInfo {
 public:
  std::int32_t Code = 0;
  std::string Message;
  std::string AdLoadFailureInfo;

  AdErrorInfo() = default;
  AdErrorInfo(std::int32_t code, std::string message, std::string adLoadFailureInfo)
      : Code(code), Message(std::move(message)), AdLoadFailureInfo(std::move(adLoadFailureInfo)) {}
  // An error of the kit: code 0, `text` as message and failure information.
  static AdErrorInfo Kit(const std::string& text) { return {0, text, text}; }
  // From the request-per-ad network's error: its code and message, and its full text form (FullText) as the
  // failure information.
  static AdErrorInfo FromAdRequestError(const AdNetworkError& error);
  // From the mediation network's error: code, message and load-failure details, copied.
  static AdErrorInfo FromMediationError(const AdNetworkError& error);
  // The request-per-ad network's rendering of its error: "Code: C, Message: M, Details: D" (empty parts left out).
  static std::string FullText(const AdNetworkError& error);

  friend bool operator==(const AdErrorInfo&, const AdErrorInfo&) = default;
};

// The revenue of one paid impression. Listeners tell the networks apart by AdPlatform.
class AdRevenueInfo {
 public:
  std::string AdPlatform;
  std::string AdSource;
  std::string AdUnitName;
  std::string AdFormat;
  double Value = 0;
  std::string Currency;
  std::string Placement;
  std::string RevenuePrecision;

  // From the mediation network's paid impression: platform "AppLovin", the serving network as source, and the
  // facade's `currencyCode`, never the network's own currency.
  static AdRevenueInfo FromMediationRevenue(const MediationClient::Revenue& revenue, const std::string& currencyCode);

  friend bool operator==(const AdRevenueInfo&, const AdRevenueInfo&) = default;
};

// A reward that a rewarded ad granted.
struct AdReward {
  std::string Label;
  double Amount = 0;

  // The label copied, the whole amount widened.
  static AdReward FromMediationReward(const AdRewardGrant& grant);
};

// The payload of every per-unit event of the facade: a failure carries an error, an impression a revenue record,
// every other event only the id.
class AdReportInfo {
 public:
  std::string adUnitId;
  AdErrorInfo errorInfo;
  AdRevenueInfo adRevenueInfo;

  AdReportInfo() = default;
  explicit AdReportInfo(std::string id) : adUnitId(std::move(id)) {}
  AdReportInfo(std::string id, AdErrorInfo error) : adUnitId(std::move(id)), errorInfo(std::move(error)) {}
  AdReportInfo(std::string id, AdRevenueInfo revenue) : adUnitId(std::move(id)), adRevenueInfo(std::move(revenue)) {}
};

// The JSON form of the records, for log lines.
void to_json(nlohmann::json& json, const AdErrorInfo& error);
void to_json(nlohmann::json& json, const AdRevenueInfo& revenue);

// The facade's entry for one ad unit: the adapter that serves it, and the state of its load cycle. The facade
// alone writes the counters (main thread).
class AdUnitInfo {
 public:
  Ref<AdsMediation> adsMediation;
  std::int32_t currentNumberOfRetries = 0;
  // Caps the back-off exponent, not the number of retries: a failing unit is retried forever.
  std::int32_t maximumNumberOfRetries = 5;
  // A load was asked for and has not yet ended in a load event.
  bool isLoading = false;

  AdUnitInfo() = default;
  explicit AdUnitInfo(Ref<AdsMediation> mediation) : adsMediation(std::move(mediation)) {}

  // Whole seconds before the next load: 0 after a success, else 2 ^ min(maximum, failures): 2, 4, 8, 16, 32, 32...
  std::int32_t GetAdRetryDelay() const;
  // Failures back to 0 (reset) or one more; no longer loading.
  void CountAdRetryAttempt(bool reset);
};

// Names of ad networks, for the records' AdPlatform.
struct AdMediationNetworkList {
  static constexpr const char* Admob = "admob";
  static constexpr const char* AppLovin = "AppLovin";
  static constexpr const char* IronSource = "ironSource";
  static constexpr const char* Fyber = "Fyber";
  static constexpr const char* Appodeal = "Appodeal";
  static constexpr const char* Admost = "Admost";
  static constexpr const char* Topon = "Topon";
  static constexpr const char* Tradplus = "Tradplus";
  static constexpr const char* Yandex = "Yandex";
  static constexpr const char* Chartboost = "Chartboost";
  static constexpr const char* House = "house";
};

enum class AdType : std::int32_t { AppOpenAd = 0, BannerAd = 1, InterAd = 2, RewardedAd = 3 };
enum class AdStatus : std::int32_t { None = 0, Loading = 1 };
enum class BannerSize : std::int32_t { BANNER = 0, LARGE = 1, SMART = 2 };
enum class BannerType : std::int32_t { BANNER = 0, MREC = 1 };

}  // namespace sashay::Orvik::Ads
