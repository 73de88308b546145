/*
 * Converts the errors, paid impressions and rewards of the ad networks into the facade's own
 * records, and writes errors and revenue as JSON. The converters keep no state and copy what they
 * are given. The one stateful part is the retry count of an ad unit: CountAdRetryAttempt moves it,
 * and GetAdRetryDelay derives the wait from it.
 */
#include "services/ads/ad_records.h"

#include <algorithm>
#include <cmath>

namespace sashay::Orvik::Ads {

// Code 3 with message "No fill" and no details gives "Code: 3, Message: No fill". The code is
// written even when it is 0, so the text is never empty.
std::string AdErrorInfo::FullText(const AdNetworkError& error) {
  std::string text = "Code: " + std::to_string(error.code);
  if (!error.message.empty()) text += ", Message: " + error.message;
  if (!error.details.empty()) text += ", Details: " + error.details;
  return text;
}

AdErrorInfo AdErrorInfo::FromAdRequestError(const AdNetworkError& error) {
  return {error.code, error.message, FullText(error)};
}

AdErrorInfo AdErrorInfo::FromMediationError(const AdNetworkError& error) {
  return {error.code, error.message, error.details};
}

AdRevenueInfo AdRevenueInfo::FromMediationRevenue(const MediationClient::Revenue& revenue,
                                                  const std::string& currencyCode) {
  AdRevenueInfo info;
  info.AdPlatform = "AppLovin";
  info.AdSource = revenue.networkName;
  info.AdUnitName = revenue.unitId;
  info.AdFormat = revenue.format;
  info.Value = revenue.value;
  info.Currency = currencyCode;
  info.Placement = revenue.placement;
  info.RevenuePrecision = revenue.precision;
  return info;
}

AdReward AdReward::FromMediationReward(const AdRewardGrant& grant) {
  return {grant.label, static_cast<double>(grant.amount)};
}

void to_json(nlohmann::json& json, const AdErrorInfo& error) {
  json = {{"Code", error.Code}, {"Message", error.Message}, {"AdLoadFailureInfo", error.AdLoadFailureInfo}};
}

void to_json(nlohmann::json& json, const AdRevenueInfo& revenue) {
  json = {{"AdPlatform", revenue.AdPlatform}, {"AdSource", revenue.AdSource},
          {"AdUnitName", revenue.AdUnitName}, {"AdFormat", revenue.AdFormat},
          {"Value", revenue.Value},           {"Currency", revenue.Currency},
          {"Placement", revenue.Placement},   {"RevenuePrecision", revenue.RevenuePrecision}};
}

std::int32_t AdUnitInfo::GetAdRetryDelay() const {
  // Without this case the power below would give 1 second after a success, not 0. With a maximum
  // of 5, 7 failures give 2 ^ 5 = 32.
  if (currentNumberOfRetries == 0) return 0;
  return static_cast<std::int32_t>(std::pow(2.0, std::min(maximumNumberOfRetries, currentNumberOfRetries)));
}

void AdUnitInfo::CountAdRetryAttempt(bool reset) {
  currentNumberOfRetries = reset ? 0 : currentNumberOfRetries + 1;
  isLoading = false;
}

}  // namespace sashay::Orvik::Ads
