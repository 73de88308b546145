/*
 * Keeps three sets of values: the defaults, the last fetched and the active ones. Fetch gets a
 * body from a file, from Http or from nowhere, and its uncached outcomes go through Finish, which
 * parses the body and records the result. Fetched values stay unseen by GetValue until Activate
 * copies them. One mutex guards the values and the fetch state, and is released before a callback
 * runs.
 */
#include "platform/desktop/desktop_remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace sashay {
namespace {

bool IsWebAddress(const std::string& source) { return source.starts_with("http://") || source.starts_with("https://"); }

}  // namespace

// The timeout is configured in seconds and kept in milliseconds, so 0.5 becomes 500 and the
// default 8 becomes 8000.
DesktopRemoteConfig::DesktopRemoteConfig(const PlatformConfig& config, Http& http)
    : behaviour_(config.BehaviourOf("remote_config")),
      source_(config.Text("/remote_config/source")),
      timeout_(static_cast<long long>(config.Number("/remote_config/timeout", 8) * 1000)),
      http_(http) {}

void DesktopRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults, Done done) {
  {
    const std::scoped_lock lock(mutex_);
    defaults_ = std::move(defaults);
  }
  // A silent service still stores the defaults, but done is never called.
  if (behaviour_.isSilent) return;
  worker_.Post(
      [done = std::move(done)] {
        if (done) done(Outcome::Completed);
      },
      behaviour_.delay);
}

void DesktopRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, Done done) {
  {
    const std::scoped_lock lock(mutex_);
    last_.status = FetchStatus::Pending;
    // Only a successful fetch sets hasFetched_ and the time, so failures are never served from the
    // cache. An expiration of zero always fetches again. This test comes before the configured
    // behaviour, so a fresh cache answers even when the service is silent or failing, and without
    // the delay.
    if (hasFetched_ && cacheExpiration.count() > 0 && WallClock::Now() - last_.fetchTime < cacheExpiration) {
      last_.status = FetchStatus::Success;
      worker_.Post([done = std::move(done)] {
        if (done) done(Outcome::Completed);
      });
      return;
    }
  }
  // The status set above stays Pending here, as nothing will finish this fetch.
  if (behaviour_.isSilent) return;
  if (behaviour_.isFailing) {
    worker_.Post(
        [this, done = std::move(done)] { Finish(std::nullopt, FailureReason::Error, "configured to fail", done); },
        behaviour_.delay);
    return;
  }
  if (source_.empty()) {
    // An empty object takes the same path as a real body: the fetch succeeds and replaces the
    // earlier fetched values with none.
    worker_.Post([this, done = std::move(done)] { Finish("{}", FailureReason::Invalid, "", done); }, behaviour_.delay);
  } else if (IsWebAddress(source_)) {
    worker_.Post(
        [this, done = std::move(done)] {
          http_.Get({.url = source_, .timeout = timeout_}, [this, done](Http::Response response) {
            if (response.IsSuccess()) return Finish(std::move(response.body), FailureReason::Invalid, "", done);
            const FailureReason reason = response.status == 429 ? FailureReason::Throttled : FailureReason::Error;
            Finish(std::nullopt, reason, response.error, done);
          });
        },
        behaviour_.delay);
  } else {
    const Path file = source_.starts_with("file://") ? Path(source_.substr(7)) : Path(source_);
    worker_.Post(
        [this, file, done = std::move(done)] {
          try {
            Finish(ReadFile(file), FailureReason::Invalid, "", done);
          } catch (const std::exception& failure) {
            Finish(std::nullopt, FailureReason::Error, failure.what(), done);
          }
        },
        behaviour_.delay);
  }
}

void DesktopRemoteConfig::Finish(std::optional<std::string> body, FailureReason reason, const std::string& error,
                                 const Done& done) {
  std::map<std::string, std::string> values;
  if (body) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // either, so one test below covers both cases.
    const nlohmann::json parsed = nlohmann::json::parse(*body, nullptr, false);
    if (!parsed.is_object()) {
      body.reset();
      reason = FailureReason::Error;
      Log::Warning("RemoteConfig: the configuration is not a JSON object");
    } else {
      // Strings are kept without their quotes and the rest as JSON text: 5 becomes "5", true
      // becomes "true".
      for (const auto& [key, value] : parsed.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
  } else {
    Log::Warning("RemoteConfig: the fetch failed: {}", error);
  }
  {
    const std::scoped_lock lock(mutex_);
    last_.status = body ? FetchStatus::Success : FetchStatus::Failure;
    last_.reason = reason;
    // A failure leaves the fetched values and the time of the last success alone, so a later
    // Activate still has them to use.
    if (body) {
      fetched_ = std::move(values);
      last_.fetchTime = WallClock::Now();
      hasFetched_ = true;
    } else if (reason == FailureReason::Throttled) {
      last_.throttledUntil = WallClock::Now() + std::chrono::minutes(1);
    }
  }
  if (done) done(body ? Outcome::Completed : Outcome::Faulted);
}

RemoteConfig::FetchInfo DesktopRemoteConfig::LastFetch() const {
  const std::scoped_lock lock(mutex_);
  return last_;
}

void DesktopRemoteConfig::Activate(Done done) {
  if (behaviour_.isSilent) return;
  worker_.Post(
      [this, done = std::move(done)] {
        {
          const std::scoped_lock lock(mutex_);
          // The whole set is replaced, so a key that the latest fetch lacks falls back to its
          // default.
          active_ = fetched_;
        }
        if (done) done(Outcome::Completed);
      },
      behaviour_.delay);
}

RemoteConfig::Value DesktopRemoteConfig::GetValue(const std::string& key) const {
  const std::scoped_lock lock(mutex_);
  if (const auto found = active_.find(key); found != active_.end()) return {found->second, Source::Remote};
  if (const auto found = defaults_.find(key); found != defaults_.end()) return {found->second, Source::Default};
  return {"", Source::Static};
}

}  // namespace sashay
