#pragma once

// The configuration of the phone's services: the defaults that ship in content/config/platform.json, overlaid by a
// file the player or a test names (--platform). It holds the ad unit ids, keys and addresses, and, per service, how
// it behaves: slow, failing, silent. Keys and tokens in it are secrets: nothing logs them.

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/sole.h"

namespace sashay {

class PlatformConfig : public Sole<PlatformConfig> {
 public:
  static constexpr const char* kShippedFile = "config/platform.json";

  // How one service answers: after `delay`, not at all (`isSilent`), or with a failure (`isFailing`).
  struct Behaviour {
    std::chrono::milliseconds delay{0};
    bool isFailing = false;
    bool isSilent = false;
  };

  // The shipped file under `contentDirectory`, then the overlay when one is named: objects merge key by key, any
  // other value replaces. A missing shipped file leaves empty defaults; an unreadable or malformed file throws
  // std::runtime_error naming it.
  PlatformConfig(const Path& contentDirectory, const Path& overlayFile = {});
  // From JSON text, for tests.
  explicit PlatformConfig(nlohmann::json root);

  const nlohmann::json& Root() const { return root_; }
  // The text at a JSON pointer ("/ads/units/banner"), or `fallback` when absent or not text.
  std::string Text(const std::string& pointer, const std::string& fallback = "") const;
  double Number(const std::string& pointer, double fallback) const;
  bool Flag(const std::string& pointer, bool fallback) const;
  // "/services/NAME": {"delay": SECONDS, "fail": BOOL, "silent": BOOL}.
  Behaviour BehaviourOf(const std::string& service) const;
  // "/network": "online" or "offline" forces it; anything else leaves it to the interfaces.
  std::optional<bool> ForcedNetwork() const;

  // Whether a key names a secret ("key", "token", "secret", or ending so): such values are never logged.
  static bool IsSecret(const std::string& name);
  // The JSON with every secret's value replaced by "***", for a log line.
  static nlohmann::json Redacted(const nlohmann::json& value);

 private:
  nlohmann::json root_;
};

}  // namespace sashay
