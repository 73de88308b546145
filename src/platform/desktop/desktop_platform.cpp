/*
 * Builds the desktop's services over one configuration and one data directory, then applies the
 * forced network state. Members are made in the order the header declares them, whatever the order
 * of this list. So config comes first, and the later initialisers can read it.
 */
#include "platform/desktop/desktop_platform.h"

#include "engine/core/log.h"
#include "engine/host/engine.h"

namespace sashay {
namespace {

std::uintmax_t JsonlLimit(const PlatformConfig& config) {
  return static_cast<std::uintmax_t>(config.Number("/files/jsonl_limit_bytes", DesktopAnalytics::kDefaultLimit));
}

}  // namespace

// remoteConfig is handed http before http is made, which holds only while its constructor does no
// more than store the reference.
DesktopPlatform::DesktopPlatform(const Setup& setup)
    : config(setup.content, setup.platformFile),
      analytics(setup.data, JsonlLimit(config)),
      attribution(config, setup.data),
      cloudApp(config),
      remoteConfig(config, http),
      http(config, reachability),
      messaging(config, setup.data),
      consent(config, setup.data),
      review(config, setup.data, reachability),
      notifications(config, setup.data),
      permissions(config, setup.data),
      browser(config),
      mediation(config),
      adRequests(config) {
  reachability.Force(config.ForcedNetwork());
  if (!setup.platformFile.empty()) {
    Log::Info("platform: {} overlays the services: {}", setup.platformFile.string(),
              PlatformConfig::Redacted(config.Root()).dump());
  }
}

DesktopPlatform::DesktopPlatform(const Path& dataDirectory)
    : DesktopPlatform(Setup{.content = ContentBesideProgram(), .data = dataDirectory}) {}

}  // namespace sashay
