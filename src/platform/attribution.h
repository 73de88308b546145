#pragma once

// The install attribution client: it starts with the game's developer key, takes in-app events with text values,
// and, through its ad revenue module, one record per paid ad impression. Any thread may call it.

#include <functional>
#include <map>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Attribution : public Sole<Attribution> {
 public:
  // Which of the game's two ad networks mediated the impression.
  enum class Mediator { RequestNetwork, MediationNetwork };
  struct AdRevenue {
    std::string monetizationNetwork;
    Mediator mediator = Mediator::MediationNetwork;
    double revenue = 0;
    std::string currency;
    std::map<std::string, std::string> parameters;
  };

  virtual ~Attribution() = default;

  // The key is a secret: never logged. `done` hears whether the client started, on a worker thread.
  virtual void Start(std::string developerKey, bool isDebug, std::function<void(bool isStarted)> done) = 0;
  virtual void StartRevenueModule(bool isDebug) = 0;
  // Before Start has succeeded, dropped.
  virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  // Before the revenue module has started, dropped.
  virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
  // A line in the client's own debug log, when debugging is on.
  virtual void DebugLog(const std::string& line) = 0;

 protected:
  Attribution() = default;
};

}  // namespace sashay
