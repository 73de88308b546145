#pragma once

#include "engine/core/files.h"
#include "platform/desktop/desktop_ad_request_client.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_forms.h"
#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_mediation_client.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_reachability.h"
#include "platform/desktop/desktop_remote_config.h"
#include "platform/desktop/desktop_small_services.h"
#include "platform/platform_config.h"

namespace sashay {

// The phone's services as a desktop provides them. A program owns one for as long as its game runs (made before the
// engine, gone after it); the game reaches each through its interface. Nothing leaves the machine unless the
// configuration names an address (remote configuration from a URL).
struct DesktopPlatform {
  struct Setup {
    Path content;  // Where config/platform.json ships; none for its empty defaults.
    Path data;
    Path platformFile;  // The overlay of --platform, if any.
  };

  explicit DesktopPlatform(const Setup& setup);
  // The shipped defaults of the content beside the program.
  explicit DesktopPlatform(const Path& dataDirectory);

  PlatformConfig config;
  DesktopReachability reachability;
  DesktopAnalytics analytics;
  DesktopAttribution attribution;
  DesktopCloudApp cloudApp;
  DesktopRemoteConfig remoteConfig;  // Before Http, which goes first with the requests that answer it.
  DesktopHttp http;
  DesktopMessaging messaging;
  DesktopConsent consent;
  DesktopReview review;
  DesktopNotifications notifications;
  DesktopPermissions permissions;
  DesktopBrowser browser;
  DesktopMediationClient mediation;
  DesktopAdRequestClient adRequests;
};

}  // namespace sashay
