#pragma once

// The game's one front to analytics: events, funnel checkpoints and coin flows. Every operation is gated: it sends
// only while the Firebase service has initialised, and drops the event otherwise; nothing is queued.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "framework/singletons.h"

namespace sashay::Orvik::Firebase::Analytics {

struct Parameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class GAManager : public SingletonComponent<GAManager> {
 public:
  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, int value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, std::int64_t value);
  static void LogEvent(const std::string& eventName, const std::string& parameterName, double value);
  static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
  static void Checkpoint(int checkpoint);
  // "checkpoint_" and the two numbers, each padded to two digits: checkpoint_01_08.
  static void Checkpoint(int path, int checkpoint);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserProperty(const std::string& name, int value);
  static void SetUserProperty(const std::string& name, std::int64_t value);
  static void SetUserProperty(const std::string& name, bool value);
  static void VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source);
  static void VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName);

  static std::string CheckpointName(int path, int checkpoint);
};

}  // namespace sashay::Orvik::Firebase::Analytics
