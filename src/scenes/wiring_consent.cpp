// The player-facing services in the game scene: the consent flow that everything on the network waits for, the
// connectivity watchdog and its screen, local notifications and push, and the rate-the-app popup.

#include "engine/scene/scene.h"
#include "platform/platform_config.h"
#include "scenes/screens/setting_layout.h"
#include "scenes/wiring.h"
#include "screens/ui_manager.h"
#include "services/ads/ads_manager.h"
#include "services/connectivity/internet_check.h"
#include "services/consent/consent_flow.h"
#include "services/notifications/mobile_notifications.h"

namespace sashay {
namespace {

std::string Configured(const char* pointer) {
  const PlatformConfig* config = PlatformConfig::Find();
  return config ? config->Text(pointer) : "";
}

}  // namespace

void WireConsent() {
  using Orvik::UMP::ConsentFlow;
  UIManager* registry = Scene::FindFirst<UIManager>();
  DataManager* data = Scene::FindFirst<DataManager>();
  if (!registry || !data) return Log::Error("WireConsent: the game scene has no screen registry or save");
  UIManager& ui = *registry;
  const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
  // Made on first use by whoever asks first; the scene only fills in its data.
  ConsentFlow& consent = ConsentFlow::Instance();
  consent.privacyPolicyUrl = Configured("/pages/privacy_policy");
  if (auto* ads = Scene::FindFirst<Orvik::Ads::AdsManager>(); ads && !ads->waitConsentFlowComplete)
    ads->waitConsentFlowComplete = [] { return ConsentFlow::WaitConsentFlowComplete(); };

  InternetCheck& watchdog = Object::Create("InternetCheck").Add<InternetCheck>();
  watchdog.uri = Configured("/reachability/probe_url");
  watchdog.settings = settings;
  Ref<UIManager> screens = &ui;
  watchdog.openScreen = [screens] {
    if (screens) screens->OpenCanvas(CanvasID::CanvasInternet);
  };
  watchdog.closeScreen = [screens] {
    if (screens) screens->CloseCanvas(CanvasID::CanvasInternet);
  };
  if (ui.canvasInternet) ui.canvasInternet->interCheck = &watchdog;

  Object& notifications = Object::Create("MobileNotificationManager");
  notifications.Add<MobileNotificationManagerAndroid>().data = data;
  notifications.Add<FirebasePushNoti>();

  Zemra::Rate::RateManager& rate = BuildRatePopup(ui.Owner());
  rate.data = data;
  rate.settings = settings;
  rate.storeHost = Configured("/review/store_host");
  rate.applicationId = Configured("/review/application_id");
  Ref<Zemra::Rate::RateManager> popup = &rate;
  ui.ratePopup = [popup] {
    if (popup) popup->ShowPopup();
  };
}

}  // namespace sashay
