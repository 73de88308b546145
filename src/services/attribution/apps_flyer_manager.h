#pragma once

// Install attribution: starts the attribution client and its ad revenue module, sends the ad funnel events, and
// hands the client the revenue of every paid ad impression the ad facade reports. Events asked for before the
// client has started are dropped. The developer key is a secret: it goes to the client and nowhere else.

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/service_manager.h"
#include "platform/attribution.h"
#include "services/ads/ad_records.h"

namespace sashay::Orvik::AF {

class AppsFlyerManager : public Utilities::SingletonServiceManager<AppsFlyerManager> {
 public:
  using Values = std::map<std::string, std::string>;
  // What the client starts with; set by the scene from the platform configuration.
  struct ClientObject {
    std::string devKey;
    bool isDebug = false;
  };

  // Set before the object starts; without it the service fails to start.
  void SetClientObject(ClientObject object) { appsFlyerObject_ = std::move(object); }

  // Main thread. Sends an in-app event, with an empty value map when none is given; dropped until the service has
  // started.
  static void LogEvent(const std::string& eventName, const Values* eventValues = nullptr);

  // Add the funnel and the revenue listeners to the ad facade; the start adds them once it has succeeded.
  void InitListener();
  void InitRevenueListener();

  // The revenue record of one impression, as the client takes it; `adType` is "AppOpen", "Banner", "Inter",
  // "MREC", "Native" or "Rewarded".
  static Attribution::AdRevenue RevenueOf(const Ads::AdReportInfo& report, const std::string& adType);

 protected:
  Routine StartService() override;

 private:
  // What the facade's listeners reach, from whatever thread the facade raises its events on, also once this
  // component is gone: the client, and whether it may be used.
  struct Sender {
    std::atomic<Attribution*> client = nullptr;
    std::atomic<bool> isStarted = false;
    void Event(const char* name) const;
    void Revenue(const Ads::AdReportInfo& report, const char* adType) const;
  };

  std::optional<ClientObject> appsFlyerObject_;
  std::shared_ptr<Sender> sender_ = std::make_shared<Sender>();
};

}  // namespace sashay::Orvik::AF
