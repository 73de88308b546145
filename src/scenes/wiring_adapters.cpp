// The mediation adapters and the home screen's native-ad panel in the game scene. The adapters stand on inactive
// objects under the ad facade's, which activates them once consent is complete; the mediation network's key comes
// from the platform configuration and goes to its client alone. The panel sits at the top left of the home screen,
// clear of the theme plate, the banner and the buttons, and shows only once an ad has come.

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "framework/game_settings.h"
#include "platform/platform_config.h"
#include "scenes/screens/place.h"
#include "scenes/widget_kit.h"
#include "scenes/wiring.h"
#include "screens/canvas_start.h"
#include "services/ads/admob_mediation.h"
#include "services/ads/ads_manager.h"
#include "services/ads/level_play_mediation.h"
#include "services/ads/max_mediation.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/ads/native_ad_handler.h"

namespace sashay {
namespace {

using namespace Orvik::Ads;
using layout::Pin;

constexpr Vec2 kPanelSize{580, 220};

template <class T>
T& AddAdapter(AdsManager& facade, const char* name) {
  Object& object = facade.Owner().AddChild(name);
  object.SetActive(false);
  T& adapter = object.Add<T>();
  facade.adsMediations.push_back(&adapter);
  return adapter;
}

// A registered part takes the touches that land on it: they count as clicks on the ad.
template <class T>
T& Touchable(T& part) {
  part.raycastTarget = true;
  return part;
}

Text& AddLine(Object& card, const char* name, float size, Color color, Vec2 at, Vec2 box) {
  Text& line = kit::AddLabel(card, name, "", size, color);
  line.alignment = Align::Left;
  line.bestFit = true;
  line.minSize = kit::kMinText;
  line.Rect().SetPivot({0, 1});
  return Touchable(Pin(line, {0, 1}, at, box));
}

// The panel: a card with the ad's icon, headline, advertiser, AdChoices logo and call to action (the body text is
// longer than a card on the home screen can hold).
NativeAdHandler& BuildNativePanel(Object& home) {
  UiRect& root = AddUiObject(home, "nativeAdPanel");
  root.SetPivot({0, 1});
  Pin(root, {0, 1}, {40, -40}, kPanelSize);

  UiImage& card = kit::AddCard(root.Owner(), "nativeAd", kPanelSize);
  card.Rect().Fill();
  card.Owner().SetActive(false);
  MirelNativeAdView& view = card.Owner().Add<MirelNativeAdView>();

  UiRect& iconRect = Pin(AddUiObject(card.Owner(), "icon"), {0, 0.5f}, {96, 0}, Vec2(150));
  view.icon = &Touchable(iconRect.Owner().Add<RawImage>());
  view.headline = &AddLine(card.Owner(), "headline", 38, kit::kPink, {186, -22}, {340, 96});
  view.advertiser = &AddLine(card.Owner(), "advertiser", 28, kit::kViolet, {186, -134}, {168, 40});
  UiRect& choices = Pin(AddUiObject(card.Owner(), "adChoises"), {1, 1}, {-26, -26}, Vec2(36));
  view.adChoises = &Touchable(choices.Owner().Add<RawImage>());

  Button& action = kit::AddButton(card.Owner(), "callToAction",
                                  {.color = kit::kGreen, .size = {200, 88}, .label = "Install", .fontSize = 30});
  Pin(action, {1, 0}, {-118, 60});
  view.callToAction = &action;
  view.callToActionText = action.Owner().Find("label")->Get<Text>();

  // Says that this is an ad, once there is one.
  UiImage& badge = Pin(kit::AddPill(root.Owner(), "adBadge", {76, 40}, kit::kGold, "Ad"), {0, 1}, {52, -14});
  badge.Owner().SetActive(false);

  NativeAdHandler& handler = Object::Create("NativeAdHandler").Add<NativeAdHandler>();
  handler.nativeAdParentObject = &root.Owner();
  handler.nativeAdObject = &card.Owner();
  handler.AdLoaded = &badge.Owner();
  handler.adView = &view;
  handler.settings = Orvik::GameSettings::Instance();
  return handler;
}

}  // namespace

void WireAdapters() {
  const PlatformConfig* config = PlatformConfig::Find();
  const auto text = [config](const char* pointer) { return config ? config->Text(pointer) : std::string(); };

  AdsManager& facade = AdsManager::Instance();
  facade.currencyCode = config ? config->Text("/ads/currency", "USD") : "USD";
  MaxMediation& max = AddAdapter<MaxMediation>(facade, "MaxMediation");
  max.SetSdkKey(text("/ads/mediation_key"));
  AdmobMediation& admob = AddAdapter<AdmobMediation>(facade, "AdmobMediation");
  AddAdapter<LevelPlayMediation>(facade, "LevelPlayMediation");
  // The app-open and MREC units are registered by the placement controller when it starts.
  AdsManager::AddNewBannerAdUnitInfo(text("/ads/units/banner"), AdUnitInfo(&max));
  AdsManager::AddNewInterAdUnitInfo(text("/ads/units/interstitial"), AdUnitInfo(&max));
  AdsManager::AddNewRewardedAdUnitInfo(text("/ads/units/rewarded"), AdUnitInfo(&max));
  AdsManager::AddNewNativeAdUnitInfo(text("/ads/units/native"), AdUnitInfo(&admob));

  if (CanvasStart* home = Scene::FindFirst<CanvasStart>())
    home->nativeAdPanel = BuildNativePanel(home->Owner()).nativeAdParentObject;
}

}  // namespace sashay
