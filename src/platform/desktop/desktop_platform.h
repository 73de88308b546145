#pragma once

#include "engine/core/files.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_reachability.h"

namespace sashay {

// The phone's services as a desktop provides them. A program owns one for as long as its game runs; the game
// reaches each through its interface.
struct DesktopPlatform {
  explicit DesktopPlatform(const Path& dataDirectory) : analytics(dataDirectory) {}

  DesktopReachability reachability;
  DesktopAnalytics analytics;
};

}  // namespace sashay
