/*
 * Draws the house ads and service forms on one screen canvas, and each frame drains the
 * main-thread queue and runs the reward countdown. Banner, MREC, full-screen card and form are
 * each a child object held by a Ref, and that Ref doubles as the "is it shown" state. A new
 * banner, MREC or form replaces the one before it, while a second full-screen card is refused.
 * ShowFullScreen stores the caller's callbacks and pauses the game; the buttons and Update call
 * them, and FinishCard takes them out, resumes the game and reports the close. ShowRating is built
 * on ShowForm and rewires its two buttons.
 */
#include "platform/desktop/ad_overlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "platform/desktop/main_thread_queue.h"
#include "platform/desktop/overlay_look.h"

namespace sashay {
namespace {

// Takes a null action too: the object still becomes a button, and a press on it does nothing. The
// action is copied into the listener, so the caller's may go away.
Button& MakePressable(Object& object, const Action& onClicked) {
  Button& button = object.Add<Button>();
  button.onClick.AddListener([onClicked] {
    if (onClicked) onClicked();
  });
  return button;
}

std::string CardTitle(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "Welcome back!";
    case AdFormat::Rewarded: return "Watch & win";
    default: return "Sashay";
  }
}

std::string RewardText(double left) {
  return left > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left))) : "Reward earned!";
}

}  // namespace

// The object is kept across scenes, so a later call in another scene finds this one instead of
// making a second. The canvas goes on the same object, which makes Root() the parent for
// everything drawn here.
AdOverlay& AdOverlay::Ensure() {
  if (AdOverlay* overlay = Find()) return *overlay;
  Object& root = Object::Create("AdOverlay");
  root.KeepAcrossScenes();
  root.Add<Canvas>(Canvas::Space::Screen, kSortOrder);
  return root.Add<AdOverlay>();
}

// Asks for the scene first, so a call with no scene running gives null instead of searching one.
AdOverlay* AdOverlay::Find() { return Scene::Find() ? Scene::FindFirst<AdOverlay>() : nullptr; }

// Pivot and anchor are both the parent's top left corner; the badge sits 10 units in and 8 down
// from it.
Object& AdOverlay::AddAdBadge(Object& parent) {
  UiImage& badge = look::AddPill(parent, "adBadge", {76, 40}, look::kGold, "Ad");
  badge.Rect().SetPivot({0, 1});
  look::PlaceAt(badge.Rect(), {0, 1}, {10, -8});
  return badge.Owner();
}

void AdOverlay::ShowBanner(const HouseAd& ad, Action onClicked) {
  // Takes down the banner before it, since banner_ can hold one card and the old one would stay on
  // screen with nothing pointing to it.
  HideBanner();
  UiImage& card = look::AddCard(Root(), "banner", kBannerSize);
  card.Rect().SetPivot({0.5f, 0});
  look::PlaceAt(card.Rect(), {0.5f, 0});
  MakePressable(card.Owner(), onClicked);
  UiImage& picture = look::AddImage(card.Owner(), "picture", look::Picture(ad.picture), {78, 78});
  look::PlaceAt(picture.Rect(), {0, 0.5f}, {96, 0});
  Text& headline = look::AddText(card.Owner(), "headline", ad.headline, 36, look::kInk);
  headline.alignment = Align::Left;
  headline.Rect().SetPivot({0, 0.5f});
  headline.Rect().SetSizeDelta({250, 60});
  look::PlaceAt(headline.Rect(), {0, 0.5f}, {146, 0});
  UiImage& action = look::AddPill(card.Owner(), "callToAction", {210, 58}, look::kGreen, ad.callToAction);
  look::PlaceAt(action.Rect(), {1, 0.5f}, {-118, 0});
  UiImage& badge = look::AddPill(card.Owner(), "adBadge", {60, 34}, look::kGold, "Ad");
  look::PlaceAt(badge.Rect(), {0, 0.5f}, {40, 0});
  banner_ = Ref<Object>(card.Owner());
}

// Does nothing to the screen when no banner is up, so callers need not check first.
void AdOverlay::HideBanner() {
  if (Object* banner = banner_.Get()) banner->Destroy();
  banner_ = {};
}

bool AdOverlay::IsBannerShown() const { return banner_.Get() != nullptr; }

void AdOverlay::ShowMRec(const HouseAd& ad, std::optional<Vec2> point, Action onClicked) {
  HideMRec();
  UiImage& card = look::AddCard(Root(), "mrec", kMRecSize);
  if (point) {
    // The point counts y downwards while the layout counts it upwards, hence the sign: {300, 200}
    // becomes {300, -200} from the top left corner.
    look::PlaceAt(card.Rect(), {0, 1}, {point->x, -point->y});
  } else {
    card.Rect().SetPivot({0, 0.5f});
    look::PlaceAt(card.Rect(), {0, 0.5f});
  }
  MakePressable(card.Owner(), onClicked);
  UiImage& picture = look::AddImage(card.Owner(), "picture", look::Picture(ad.picture), {136, 136});
  look::PlaceAt(picture.Rect(), {0.5f, 1}, {0, -82});
  Text& headline = look::AddText(card.Owner(), "headline", ad.headline, 40, look::kPink, true);
  headline.Rect().SetSizeDelta({400, 52});
  look::PlaceAt(headline.Rect(), {0.5f, 1}, {0, -178});
  Text& body = look::AddText(card.Owner(), "body", ad.body, 28, look::kInk);
  body.Rect().SetSizeDelta({410, 100});
  look::PlaceAt(body.Rect(), {0.5f, 1}, {0, -254});
  UiImage& action = look::AddPill(card.Owner(), "callToAction", {260, 56}, look::kGreen, ad.callToAction);
  look::PlaceAt(action.Rect(), {0.5f, 0}, {0, 38});
  AddAdBadge(card.Owner());
  mrec_ = Ref<Object>(card.Owner());
}

void AdOverlay::HideMRec() {
  if (Object* mrec = mrec_.Get()) mrec->Destroy();
  mrec_ = {};
}

bool AdOverlay::IsMRecShown() const { return mrec_.Get() != nullptr; }

// On a refusal the callbacks are dropped and none of them is called; the caller has the return
// value to go by. On success onDisplayed has already run by the time this returns.
bool AdOverlay::ShowFullScreen(AdFormat format, const HouseAd& ad, double rewardSeconds,
                               FullScreenCallbacks callbacks) {
  if (IsFullScreenShown()) return false;
  Object& card = AddUiObject(Root(), std::string("fullScreen_") + AdFormatName(format)).Owner();
  card.Get<UiRect>()->Fill();
  look::AddDimmer(card, 0.78f);
  UiImage& panel = look::AddPanel(card, "panel", {1180, 700}, CardTitle(format), true);
  // Relies on the `true` passed to AddPanel above: the button is used without a null check, unlike
  // in ShowForm, where the close button is optional.
  panel.Owner().Find("closeBtn")->Get<Button>()->onClick.AddListener([this] { CloseFullScreen(); });

  UiImage& halo = look::AddImage(panel.Owner(), "halo", look::Picture("burst"), {470, 470});
  halo.color = Color(1, 1, 1, 0.55f);
  look::PlaceAt(halo.Rect(), {0, 0.5f}, {300, -10});
  UiImage& picture = look::AddImage(panel.Owner(), "picture", look::Picture(ad.picture), {380, 380});
  look::PlaceAt(picture.Rect(), {0, 0.5f}, {300, -10});

  Text& headline = look::AddText(panel.Owner(), "headline", ad.headline, 76, look::kPink, true);
  headline.outlineColor = kWhite;
  headline.outlineWidth = 5;
  headline.Rect().SetSizeDelta({600, 100});
  look::PlaceAt(headline.Rect(), {0, 0.5f}, {840, 170});
  Text& body = look::AddText(panel.Owner(), "body", ad.body, 38, look::kInk);
  body.Rect().SetSizeDelta({580, 150});
  look::PlaceAt(body.Rect(), {0, 0.5f}, {840, 40});
  Button& action = look::AddButton(panel.Owner(), "callToAction", ad.callToAction, look::kGreen, {420, 120}, 48);
  look::PlaceAt(*action.Owner().Get<UiRect>(), {0, 0.5f}, {840, -120});
  // Reads the member at the time of the press, because the callbacks are moved into it further
  // down.
  action.onClick.AddListener([this] {
    if (cardCallbacks_.onClicked) cardCallbacks_.onClicked();
  });
  if (format == AdFormat::Rewarded) {
    // Update finds this pill by its name to refresh the count, so the two names must stay the
    // same.
    UiImage& pill = look::AddPill(panel.Owner(), "rewardPill", {360, 70}, look::kBlue, RewardText(rewardSeconds));
    look::PlaceAt(pill.Rect(), {0, 0.5f}, {840, -250});
  }
  AddAdBadge(panel.Owner());

  // All of the card's state is in place before the pause and onDisplayed, so code that either of
  // them runs sees the card as shown and may close it.
  card_ = Ref<Object>(card);
  cardCallbacks_ = std::move(callbacks);
  cardSeconds_ = 0;
  rewardSeconds_ = rewardSeconds;
  isRewarded_ = format == AdFormat::Rewarded;
  hasPaid_ = false;
  PauseGame(true);
  if (cardCallbacks_.onDisplayed) cardCallbacks_.onDisplayed();
  return true;
}

// A call with no card up is ignored, which keeps FinishCard's unchecked use of card_ valid.
void AdOverlay::CloseFullScreen() {
  if (!IsFullScreenShown()) return;
  FinishCard();
}

void AdOverlay::FinishCard() {
  card_.Get()->Destroy();
  card_ = {};
  PauseGame(false);
  // The callbacks leave the member before onClosed runs. The handler may show the next card at
  // once, and clearing them afterwards would wipe that card's callbacks. For the same reason card_
  // is emptied and the game resumed first.
  const FullScreenCallbacks callbacks = std::exchange(cardCallbacks_, {});
  if (callbacks.onClosed) callbacks.onClosed();
}

// Calls must come in pairs, pause then resume. Two pauses in a row would save the scale of 0 and
// leave the game frozen after the resume; ShowFullScreen's refusal of a second card prevents that.
void AdOverlay::PauseGame(bool isPaused) {
  if (isPaused) {
    savedScale_ = Time::Scale();
    Time::SetScale(0);
  } else {
    // Goes back to the scale found at the pause, so a game that ran at 0.5 returns to 0.5 and not
    // to 1.
    Time::SetScale(savedScale_);
  }
  if (Audio* audio = Audio::Find()) audio->SetPaused(isPaused);
  Scene::Get().NotifyPause(isPaused);
}

// A form already up is replaced, and its `done` is not called.
void AdOverlay::ShowForm(const Form& form, std::function<void(const std::string&)> done) {
  if (Object* shown = form_.Get()) shown->Destroy();
  Object& layer = AddUiObject(Root(), form.name).Owner();
  layer.Get<UiRect>()->Fill();
  look::AddDimmer(layer, 0.6f);
  // Gives each button 300 units plus 120 for the margins, but at least 980: two buttons need 720
  // and get 980, three get 1020.
  const float width = std::max(980.f, 300.f * static_cast<float>(form.buttons.size()) + 120);
  UiImage& panel = look::AddPanel(layer, "panel", {width, 600}, form.title, form.withClose);
  Text& text = look::AddText(panel.Owner(), "text", form.text, 38, look::kInk);
  text.Rect().SetSizeDelta({width - 140, 300});
  look::PlaceAt(text.Rect(), {0.5f, 0.5f}, {0, 50});
  // Each button keeps a copy of this answer, and the copies share one `done`. The form is gone and
  // form_ empty before `done` runs, so `done` may show the next form without having it destroyed
  // here.
  auto answer = [this, done = std::make_shared<decltype(done)>(std::move(done))](const std::string& name) {
    if (Object* shown = form_.Get()) shown->Destroy();
    form_ = {};
    if (*done) (*done)(name);
  };
  // Shares the width inside the margins evenly; the max avoids a division by zero for a form
  // without buttons. With three buttons the step is 900 / 3 = 300, each is 270 wide, and the
  // centres are at 210, 510 and 810.
  const float step = (width - 120) / static_cast<float>(std::max<std::size_t>(1, form.buttons.size()));
  for (std::size_t i = 0; i < form.buttons.size(); ++i) {
    const FormButton& choice = form.buttons[i];
    Button& button = look::AddButton(panel.Owner(), choice.name, choice.label, choice.color, {step - 30, 110}, 42);
    look::PlaceAt(*button.Owner().Get<UiRect>(), {0, 0}, {60 + step * (static_cast<float>(i) + 0.5f), 110});
    // Copies the name, as `form` belongs to the caller and may be gone when the button is pressed.
    button.onClick.AddListener([answer, name = choice.name] { answer(name); });
  }
  if (Object* close = panel.Owner().Find("closeBtn"))
    close->Get<Button>()->onClick.AddListener([answer] { answer(""); });
  form_ = Ref<Object>(layer);
}

void AdOverlay::ShowRating(std::function<void(int stars)> done) {
  // Passes no `done`, because the listeners ShowForm adds are replaced further down. The button
  // names given here are looked up again there.
  ShowForm({.name = "ratingForm",
            .title = "Enjoying Sashay?",
            .text = "Tap a star to rate the game.",
            .buttons = {{"notNowBtn", "Not now", look::kViolet}, {"submitBtn", "Submit", look::kGreen}}},
           nullptr);
  Object& panel = *form_.Get()->Find("panel");
  // Moves the text up from 50 to 120 to make room for the row of stars.
  if (Object* text = panel.Find("text")) look::PlaceAt(*text->Get<UiRect>(), {0.5f, 0.5f}, {0, 120});
  // Shared by the stars' listeners, which write it, and the buttons' listeners, which read it
  // after this method has returned.
  auto stars = std::make_shared<int>(0);
  std::vector<Ref<UiImage>> pictures;
  Object& row = AddUiObject(panel, "stars").Owner();
  row.Get<UiRect>()->SetSizeDelta({5 * 120, 120});
  look::PlaceAt(*row.Get<UiRect>(), {0.5f, 0.5f}, {0, -20});
  for (int i = 0; i < 5; ++i) {
    UiImage& star = look::AddImage(row, fmt::format("star{}", i + 1), look::Picture("star_off"), {108, 108});
    star.raycastTarget = true;
    // Puts the centres at 60, 180, 300, 420 and 540 in the row of 600, with 12 units between
    // stars.
    look::PlaceAt(star.Rect(), {0, 0.5f}, {60.f + 120.f * static_cast<float>(i), 0});
    pictures.emplace_back(star);
  }
  // A second loop, since each listener copies the list of pictures and must get it complete.
  for (int i = 0; i < 5; ++i) {
    MakePressable(pictures[static_cast<std::size_t>(i)].Get()->Owner(), [stars, pictures, i] {
      *stars = i + 1;
      // Redraws the whole row, so a lower choice also turns stars off: a press on the third sets
      // 3, lights the first three and dims the rest.
      for (int j = 0; j < 5; ++j) {
        if (UiImage* picture = pictures[static_cast<std::size_t>(j)].Get())
          picture->sprite = look::Picture(j <= i ? "star" : "star_off");
      }
    });
  }
  // The answer goes through the form's buttons: Submit tells the stars (none chosen counts as not now).
  for (const char* name : {"notNowBtn", "submitBtn"}) {
    Button& button = *panel.Find(name)->Get<Button>();
    // Drops ShowForm's listener, which would otherwise run as well, close the form and answer to
    // nobody.
    button.onClick.RemoveAllListeners();
    const bool isSubmit = std::string_view(name) == "submitBtn";
    button.onClick.AddListener([this, stars, isSubmit, done] {
      if (Object* shown = form_.Get()) shown->Destroy();
      form_ = {};
      if (done) done(isSubmit ? *stars : 0);
    });
  }
}

// Only lays the parts out: it adds no listeners and keeps no Ref, so the caller takes the panel
// down through the returned object.
Object& AdOverlay::BuildNativePanel(Object& parent, const NativeAdContent& content) {
  UiImage& card = look::AddCard(parent, "nativeAd", {760, 260});
  UiImage& icon = look::AddImage(card.Owner(), "icon", look::FromImage(content.icon), {170, 170});
  look::PlaceAt(icon.Rect(), {0, 0.5f}, {110, 0});
  Text& headline = look::AddText(card.Owner(), "headline", content.headline, 44, look::kPink, true);
  headline.alignment = Align::Left;
  headline.Rect().SetPivot({0, 0.5f});
  headline.Rect().SetSizeDelta({500, 60});
  look::PlaceAt(headline.Rect(), {0, 0.5f}, {215, 84});
  Text& body = look::AddText(card.Owner(), "bodyText", content.body, 28, look::kInk);
  body.alignment = Align::Left;
  body.Rect().SetPivot({0, 0.5f});
  body.Rect().SetSizeDelta({510, 72});
  look::PlaceAt(body.Rect(), {0, 0.5f}, {215, 18});
  Button& action = look::AddButton(card.Owner(), "callToAction", content.callToAction, look::kGreen, {300, 88}, 36);
  action.Owner().Get<UiRect>()->SetPivot({1, 0});
  look::PlaceAt(*action.Owner().Get<UiRect>(), {1, 0}, {-24, 16});
  UiImage& choices = look::AddImage(card.Owner(), "adChoises", look::FromImage(content.choicesLogo), {44, 44});
  look::PlaceAt(choices.Rect(), {1, 1}, {-30, -30});
  return card.Owner();
}

void AdOverlay::Update() {
  // Comes before the early return, so queued calls run on frames without a card too. A call may
  // itself show or close a card, which is why the card is checked after it.
  MainThreadQueue::Drain();
  if (!IsFullScreenShown() || !isRewarded_ || hasPaid_) return;
  // The card has set the time scale to 0, so a scaled delta would leave the countdown standing
  // still.
  cardSeconds_ += Time::UnscaledDelta();
  const double left = rewardSeconds_ - cardSeconds_;
  if (Object* pill = card_.Get()->Find("rewardPill")) pill->Find("text")->Get<Text>()->text = RewardText(left);
  // Treats a remainder of a millionth of a second as none, so rounding in the summed deltas does
  // not hold the reward back for another frame.
  if (left > 1e-6) return;
  // Set before the callback and checked at the top, so the reward is paid once even though the
  // card stays up until it is closed.
  hasPaid_ = true;
  if (Object* pill = card_.Get()->Find("rewardPill")) pill->Get<UiImage>()->color = look::kGreen;
  if (cardCallbacks_.onRewarded) cardCallbacks_.onRewarded();
}

}  // namespace sashay
