#pragma once

#include <map>
#include <mutex>

#include "platform/desktop/worker.h"
#include "platform/http.h"
#include "platform/platform_config.h"
#include "platform/remote_config.h"

namespace sashay {

// Remote configuration from "/remote_config/source": a JSON object read from a file (a path or file://) or fetched
// from an http(s) address through Http, with "/remote_config/timeout" seconds to answer. With no source, a fetch
// succeeds with no keys. A body that is not a JSON object, an HTTP error, a failed connection or a time-out is a
// failed fetch (HTTP 429 counts as throttled); the values read stay those activated before. The configured behaviour
// ("/services/remote_config") can slow, fail or silence every step. Each step's answer comes on a worker thread.
class DesktopRemoteConfig final : public RemoteConfig {
 public:
  DesktopRemoteConfig(const PlatformConfig& config, Http& http);

  void SetDefaults(std::map<std::string, std::string> defaults, Done done) override;
  void Fetch(std::chrono::seconds cacheExpiration, Done done) override;
  FetchInfo LastFetch() const override;
  void Activate(Done done) override;
  Value GetValue(const std::string& key) const override;

  // Waits until the worker has run what is due; for tests.
  void DrainForTest() { worker_.Drain(); }

 private:
  // Ends a fetch with a body, or with the failure that came instead.
  void Finish(std::optional<std::string> body, FailureReason reason, const std::string& error, const Done& done);

  const PlatformConfig::Behaviour behaviour_;
  const std::string source_;
  const std::chrono::milliseconds timeout_;
  Http& http_;
  mutable std::mutex mutex_;  // Guards the values and the fetch state.
  std::map<std::string, std::string> defaults_, fetched_, active_;
  FetchInfo last_;
  bool hasFetched_ = false;
  Worker worker_{"RemoteConfig"};
};

}  // namespace sashay
