/*
 * Builds the settings popup, the no-connection screen, the store screens and the rate popup as
 * object trees with a controller component on the top object. Each builder adds the controller
 * before the widgets, then wires the buttons to it and fills in the pointers it needs. The
 * handlers hold the controller by reference, so it must live as long as its buttons. Registration
 * is the caller's job, as the gallery entries at the end show: they build one screen alone and
 * open it once the scene is wired.
 */
#include "scenes/screens/setting_layout.h"

#include <array>

#include "engine/ui/alpha_group.h"
#include "scenes/gallery.h"
#include "scenes/screens/gallery_game.h"
#include "scenes/screens/place.h"
#include "scenes/screens/screen_order.h"
#include "scenes/widget_kit.h"

namespace sashay {
namespace {

using layout::Pin;

// A knob centred on the track's height leaves (88 - 74) / 2 = 7 units above and below it.
constexpr Vec2 kTrack{176, 88};
constexpr float kKnob = 74;
constexpr Color kOffTrack = Rgb(0xB9A8CC);

// Points at the controller's own fields, not at widgets: AddSwitchRow writes the grey cover and
// the knob it has just made through these pointers. This lets one function build the four rows.
struct SwitchParts {
  Ref<Object>* offBg;
  Ref<UiRect>* circle;
  void (CanvasSetting::*onClick)();
};

// A row of the settings: an icon, a name and an on/off switch whose track turns grey-violet when off.
void AddSwitchRow(Object& panel, CanvasSetting& setting, const char* stem, const char* icon, const char* name, float y,
                  const SwitchParts& parts) {
  UiImage& row = Pin(kit::AddCard(panel, std::string(stem) + "Row", {700, 118}), {0.5f, 1}, {0, y});
  Pin(kit::AddLabel(row.Owner(), "icon", icon, 60), {0, 0.5f}, {70, 0});
  // The pivot moves to the left edge so that names of different lengths all start at x = 140
  // instead of being centred there.
  Pin(kit::AddLabel(row.Owner(), "name", name, 46), {0, 0.5f}, {140, 0}).Rect().SetPivot({0, 0.5f});

  UiImage& track = Pin(kit::AddPill(row.Owner(), std::string(stem) + "Btn", kTrack, kit::kGreen), {1, 0.5f}, {-124, 0});
  // The pill brings a child named "text" even without a label. The lookup is dereferenced
  // unchecked, so this depends on the kit keeping that name.
  track.Owner().Find("text")->SetActive(false);
  track.raycastTarget = true;
  // The member pointer is copied into the handler because `parts` is a temporary of the caller and
  // is gone by the time of a click. The controller is captured by reference, since it stays in the
  // scene.
  track.Owner().Add<Button>().onClick.Wire([&setting, onClick = parts.onClick] { (setting.*onClick)(); });
  // The off state is a cover of the track's exact size: active, it hides the green; inactive, the
  // green shows. It is added before the knob so that the knob lies over it. Both ignore touches,
  // which leaves them to the button on the track.
  UiImage& off = kit::AddPill(track.Owner(), std::string(stem) + "OffBg", kTrack, kOffTrack);
  off.Owner().Find("text")->SetActive(false);
  off.raycastTarget = false;
  UiImage& knob = kit::AddPill(track.Owner(), std::string(stem) + "Circle", Vec2(kKnob), kWhite);
  knob.Owner().Find("text")->SetActive(false);
  knob.raycastTarget = false;
  *parts.offBg = &off.Owner();
  *parts.circle = &knob.Rect();
}

}  // namespace

CanvasSetting& BuildCanvasSetting(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasSetting, screen_order::kPopups);
  CanvasSetting& setting = screen.Add<CanvasSetting>();
  kit::AddDimmer(screen);

  UiImage& panel = kit::AddPanel(screen, "panel", {820, 780}, "Settings");
  Pin(panel, {0.5f, 0.5f}, {60, -30});
  panel.Owner().Find("closeBtn")->Get<Button>()->onClick.Wire([&setting] { setting.OnClickClose(); });
  Object& body = panel.Owner();
  // The offsets run down from the panel's top edge in steps of 132, a row's 118 plus a gap of 14:
  // -170, -302, -434, -566. A fifth row at the next step would be at -698, where the privacy
  // button already stands.
  AddSwitchRow(body, setting, "haptic", "📳", "Vibration", -170,
               {&setting.hapticOffBg, &setting.hapticCircle, &CanvasSetting::OnClickHaptic});
  AddSwitchRow(body, setting, "music", "🎵", "Music", -302,
               {&setting.musicOffBg, &setting.musicCircle, &CanvasSetting::OnClickMusic});
  AddSwitchRow(body, setting, "sound", "🔊", "Sound", -434,
               {&setting.soundOffBg, &setting.soundCircle, &CanvasSetting::OnClickSound});
  AddSwitchRow(body, setting, "light", "💡", "Flash light", -566,
               {&setting.lightOffBg, &setting.lightCircle, &CanvasSetting::OnClickFlashLigh});

  Button& privacy = kit::AddButton(
      body, "privacyBtn", {.color = kit::kViolet, .size = {460, 110}, .label = "Privacy options", .fontSize = 42});
  Pin(privacy, {0.5f, 0}, {0, 84});
  privacy.onClick.Wire([&setting] { setting.ShowPrivacyOptionsForm(); });
  setting._privacyButton = &privacy;
  // Comes last because the rows above must first have filled in the covers and knobs that the
  // switches are shown with.
  setting.ShowSwitches();
  return setting;
}

CanvasInternet& BuildCanvasInternet(Object& parent) {
  Object& screen = layout::AddScreen(parent, CanvasID::CanvasInternet, screen_order::kNoConnection);
  CanvasInternet& internet = screen.Add<CanvasInternet>();
  kit::AddDimmer(screen, "dimmer", 0.7f);

  UiImage& panel = Pin(kit::AddPanel(screen, "panel", {860, 560}, "No connection", false), {0.5f, 0.5f}, {0, 20});
  Pin(kit::AddLabel(panel.Owner(), "icon", "📶", 110), {0.5f, 1}, {0, -150});
  Text& line = Pin(kit::AddLabel(panel.Owner(), "noInternetTxt",
                                 "Sashay needs the internet. Please check your connection and try again.", 40),
                   {0.5f, 0.5f}, {0, -10}, {700, 130});
  // The message is wider than its 700-unit box at this size, so it wraps and is centred line by
  // line.
  line.wrap = true;
  line.alignment = Align::Center;
  Button& retry =
      kit::AddButton(panel.Owner(), "retryBtn", {.color = kit::kGreen, .size = {380, 116}, .label = "Try again"});
  Pin(retry, {0.5f, 0}, {0, 100});
  retry.onClick.Wire([&internet] { internet.OnClickClose(); });
  return internet;
}

// One builder serves two identifiers; the title is taken by value so that it can be moved into the
// panel.
CanvasIAP& BuildCanvasIAP(Object& parent, CanvasID id, std::string title) {
  Object& screen = layout::AddScreen(parent, id, screen_order::kPopups);
  CanvasIAP& store = screen.Add<CanvasIAP>();
  kit::AddDimmer(screen);
  UiImage& panel = kit::AddPanel(screen, "panel", {760, 420}, std::move(title));
  panel.Owner().Find("closeBtn")->Get<Button>()->onClick.Wire([&store] { store.OnClose(); });
  Text& line = Pin(kit::AddLabel(panel.Owner(), "storeTxt", "The store is closed on this device.", 42), {0.5f, 0.5f},
                   {0, -10}, {620, 120});
  line.wrap = true;
  line.alignment = Align::Center;
  return store;
}

Zemra::Rate::RateManager& BuildRatePopup(Object& parent) {
  using Zemra::Rate::RateManager;
  // Created directly rather than through AddScreen, because this popup has no CanvasID. It
  // therefore sets up its own canvas.
  Object& screen = Object::Create("RatePopup", &parent);
  Canvas& canvas = screen.Add<Canvas>(Canvas::Space::Screen, screen_order::kPopups);
  canvas.SetEnabled(false);
  RateManager& rate = screen.Add<RateManager>();
  rate.canvas = &canvas;
  rate.canvasGroup = &screen.Add<AlphaGroup>();

  UiImage& backdrop = kit::AddDimmer(screen, "backdrop");
  // No handler is wired here; the manager receives the button itself.
  rate.btnBackdrop = &backdrop.Owner().Add<Button>();

  UiImage& panel = Pin(kit::AddPanel(screen, "panel", {940, 700}, "Rate us", false), {0.5f, 0.5f}, {0, 0});
  rate.container = &panel.Rect();
  Object& body = panel.Owner();
  Text& title = Pin(kit::AddLabel(body, "titleTxt", "Enjoying Sashay? Tap a star!", 46), {0.5f, 1}, {0, -150});
  rate.titleObject = &title.Owner();

  constexpr float kStar = 128, kGap = 22;
  // The row is exactly as wide as its stars: 5 * 128 + 4 * 22 = 728.
  UiRect& row = Pin(AddUiObject(body, "stars"), {0.5f, 1}, {0, -290}, {5 * kStar + 4 * kGap, kStar});
  rate.starRow = &row;
  rate.topPoint = &Pin(AddUiObject(body, "topPoint"), {0.5f, 1}, {0, -150});
  for (int i = 0; i < 5; ++i) {
    // Measured from the row's left edge, the centres are 64, 214, 364, 514 and 664. The last star
    // ends at 664 + 64 = 728, the row's right edge.
    UiImage& off = Pin(kit::AddPicture(row.Owner(), "star" + std::to_string(i + 1), "star_off", Vec2(kStar)), {0, 0.5f},
                       {kStar / 2 + float(i) * (kStar + kGap), 0});
    off.raycastTarget = true;
    // The index is captured by value and counts from zero: a tap on "star3" calls OnStarClick(2).
    // It matches starsOn, which is filled in the same order.
    off.Owner().Add<Button>().onClick.Wire([&rate, i] { rate.OnStarClick(i); });
    // The lit star lies over the unlit one and starts hidden. It ignores touches, so the button
    // below still gets the tap when the star is lit.
    UiImage& on = kit::AddPicture(off.Owner(), "starOn", "star", Vec2(kStar));
    on.raycastTarget = false;
    on.Owner().SetActive(false);
    rate.starsOn.push_back(&on.Owner());
  }

  UiImage& feedback = Pin(kit::AddCard(body, "feedback", {760, 180}), {0.5f, 0.5f}, {0, -20});
  Text& thanks = Pin(kit::AddLabel(feedback.Owner(), "feedbackTxt",
                                   "Thank you! We read every rating, and we will keep making Sashay better.", 38),
                     {0.5f, 0.5f}, {0, 0}, {680, 140});
  thanks.wrap = true;
  thanks.alignment = Align::Center;
  // The thanks card is active but scaled to nothing, so it stays unseen until something scales it
  // up; activating it alone would not show it.
  feedback.Owner().SetLocalScale(Vec3(0));
  rate.feedbackObj = &feedback.Owner();

  Button& later =
      kit::AddButton(body, "laterBtn", {.color = kit::kViolet, .size = {300, 112}, .label = "Later", .fontSize = 44});
  Pin(later, {0.5f, 0}, {-180, 100});
  later.onClick.Wire([&rate] {
    rate.OnClickLater();
    rate.HidePopup();
  });
  // The two submit buttons share one place, and the manager gets both objects so that it can swap
  // them. The grey one cannot be pressed and has no handler.
  Button& gray =
      kit::AddButton(body, "submitGray", {.color = kOffTrack, .size = {300, 112}, .label = "Submit", .fontSize = 44});
  Pin(gray, {0.5f, 0}, {180, 100});
  gray.interactable = false;
  Button& green =
      kit::AddButton(body, "submitBtn", {.color = kit::kGreen, .size = {300, 112}, .label = "Submit", .fontSize = 44});
  Pin(green, {0.5f, 0}, {180, 100});
  green.onClick.Wire([&rate] { rate.HidePopup(); });
  rate.objSubmitGray = &gray.Owner();
  rate.objSubmitGreen = &green.Owner();
  return rate;
}

namespace {

// Initialising this constant is what registers the shot during static initialisation; the lambda
// runs later, when the gallery calls it.
const bool kSettingInGallery = Gallery::Add("setting", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasSetting& screen = BuildCanvasSetting(Object::Create("Screens"));
  ui.canvasSetting = &screen;
  ui.RegisterCanvas(CanvasID::CanvasSetting, screen);
  // Gives the shot one switch in the off state. The builder has already drawn the switches with
  // the earlier flag, so they must be shown again.
  screen.isMusic = false;
  screen.ShowSwitches();
  layout::WhenWired([&screen] { screen.OnOpen(); });
});

const bool kInternetInGallery = Gallery::Add("internet", [] {
  UIManager& ui = layout::GalleryGame();
  CanvasInternet& screen = BuildCanvasInternet(Object::Create("Screens"));
  ui.RegisterCanvas(CanvasID::CanvasInternet, screen);
  layout::WhenWired([&screen] { screen.OnOpen(); });
});

const bool kRateInGallery = Gallery::Add("rate", [] {
  layout::GalleryGame();
  Zemra::Rate::RateManager& rate = BuildRatePopup(Object::Create("Screens"));
  // The popup is built with its canvas off, so the shot has to show it explicitly.
  layout::WhenWired([&rate] { rate.ShowPopup(); });
});

}  // namespace

}  // namespace sashay
