#pragma once

// The game's one front to analytics: events, funnel checkpoints and coin flows. Every operation is gated: it sends
// only while the Firebase service has initialised, and drops the event otherwise; nothing is queued. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/singletons.h"
#include "platform/analytics.h"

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
};

}  // namespace sashay::Orvik::Firebase::Analytics
