#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/sole.h"

namespace sashay {

// One parameter of an event: a name with a text, whole-number or decimal value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

// The device's analytics client: it takes events and user properties and sends them on its own. The host
// constructs the back end of its platform; the game reaches it through this class. Any thread may call it.
class Analytics : public Sole<Analytics> {
 public:
  virtual ~Analytics() = default;

  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

 protected:
  Analytics() = default;
};

}  // namespace sashay
