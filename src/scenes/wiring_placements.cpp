// The ad placements and install attribution in the game scene: the controller's unit ids and the attribution
// client's key come from the platform configuration; the key goes to the client alone.

#include "engine/scene/object.h"
#include "platform/platform_config.h"
#include "scenes/wiring.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/attribution/apps_flyer_manager.h"

namespace sashay {

void WirePlacements() {
  const PlatformConfig* config = PlatformConfig::Find();
  const auto text = [config](const char* pointer) { return config ? config->Text(pointer) : std::string(); };

  MirelAdController& ads = MirelAdController::Instance();
  ads.sceneUnitIds = {.appOpen = text("/ads/units/app_open"),
                      .banner = text("/ads/units/banner"),
                      .inter = text("/ads/units/interstitial"),
                      .mrec = text("/ads/units/mrec"),
                      .native = text("/ads/units/native"),
                      .rewarded = text("/ads/units/rewarded")};
  auto& attribution = Object::Create("AppsFlyerManager").Add<Orvik::AF::AppsFlyerManager>();
  if (config) {
    attribution.SetClientObject(
        {.devKey = config->Text("/attribution/developer_key"), .isDebug = config->Flag("/attribution/debug", false)});
  }
}

}  // namespace sashay
