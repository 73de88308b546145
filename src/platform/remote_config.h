#pragma once

// The remote configuration client: the game registers its defaults, fetches the server's values, activates them,
// and then reads each key with where its value came from.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/sole.h"
#include "engine/core/wall_clock.h"

namespace sashay {

class RemoteConfig : public Sole<RemoteConfig> {
 public:
  // How an asynchronous step ended.
  enum class Outcome { Completed, Faulted, Canceled };
  // What the last fetch left: its status, and for a failure its reason.
  enum class FetchStatus { Success, Failure, Pending };
  enum class FailureReason { Invalid, Throttled, Error };
  struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    FailureReason reason = FailureReason::Invalid;
    WallClock::Moment fetchTime{};
    WallClock::Moment throttledUntil{};
  };
  enum class Source { Static, Remote, Default };
  // A key's value as text, with conversions; a key nobody set reads as an empty static value.
  struct Value {
    std::string text;
    Source source = Source::Static;

    double AsDouble() const;
    std::int64_t AsInteger() const;  // A decimal text is cut towards zero; other text is 0.
    bool AsBool() const;             // "true", "1", "yes", "on" (any case) are true.
  };
  using Done = std::function<void(Outcome)>;

  virtual ~RemoteConfig() = default;

  // Values by key, as text (an object's value is its JSON). `done` comes on a worker thread.
  virtual void SetDefaults(std::map<std::string, std::string> defaults, Done done) = 0;
  // A fresh fetch unless the last one is younger than `cacheExpiration`. `done` comes on a worker thread; it never
  // stalls a frame. Fetched values are not read until Activate.
  virtual void Fetch(std::chrono::seconds cacheExpiration, Done done) = 0;
  virtual FetchInfo LastFetch() const = 0;
  // Makes the fetched values the ones read; `done` comes on a worker thread.
  virtual void Activate(Done done) = 0;
  // Any thread.
  virtual Value GetValue(const std::string& key) const = 0;

 protected:
  RemoteConfig() = default;
};

}  // namespace sashay
