#pragma once

#include "platform/desktop/desktop_reachability.h"
#include "platform/desktop/worker.h"
#include "platform/http.h"
#include "platform/platform_config.h"

namespace sashay {

// Web requests through libcurl, one at a time on a worker thread of their own, which also delivers the answers.
// The configured behaviour ("/services/http") can slow every request, fail it or leave it unanswered; a device made
// offline ("/network", or Force) answers Offline without sending anything. Only http and https are sent.
class DesktopHttp final : public Http {
 public:
  // A device that `reachability` forces offline sends nothing.
  DesktopHttp(const PlatformConfig& config, const DesktopReachability& reachability);

  void Get(Request request, std::function<void(Response)> done) override;

 private:
  const PlatformConfig::Behaviour behaviour_;
  const DesktopReachability& reachability_;
  Worker worker_{"Http"};
};

}  // namespace sashay
