/*
 * Builds the header pieces and small widgets that several screens share, each pinned to a fixed
 * place so that it does not shift from one screen to the next. The header functions return the
 * texts and pictures inside their pills, which the caller keeps and updates. AfterWiring is
 * separate: it delays a piece of gallery set-up by one frame through a short-lived routine.
 */
#include "scenes/screens/show_parts.h"

#include "scenes/screens/place.h"
#include "scenes/widget_kit.h"

namespace sashay::layout {

// Where the HUD has them, so that a screen that covers it keeps the header in place.
constexpr Vec2 kPlatePosition{264, -80}, kClockPosition{0, -80}, kGoldPosition{-190, -84};

UiImage& AddPlainPill(Object& parent, std::string name, Vec2 size, Color color) {
  UiImage& pill = kit::AddPill(parent, std::move(name), size, color);
  pill.Owner().Find("text")->SetActive(false);
  return pill;
}

ThemePlate AddThemePlate(Object& parent, const std::string& iconName, const std::string& titleName) {
  UiImage& plate = Pin(AddPlainPill(parent, "themePlate", {440, 100}), {0, 1}, kPlatePosition);
  UiImage& icon = Pin(kit::AddPicture(plate.Owner(), iconName, "theme_random", Vec2(84)), {0, 0.5f}, {56, 0});
  Text& title = Pin(kit::AddTitle(plate.Owner(), titleName, "Modern", 60), {0.5f, 0.5f}, {44, 4}, {310, 90});
  title.bestFit = true;
  title.wrap = false;
  return {&icon, &title};
}

Text& AddTimerPill(Object& parent, const std::string& labelName) {
  UiImage& clock = Pin(AddPlainPill(parent, "timerPill", {270, 100}), {0.5f, 1}, kClockPosition);
  Pin(kit::AddPicture(clock.Owner(), "clock", "clock", Vec2(84)), {0, 0.5f}, {52, 2});
  return Pin(kit::AddLabel(clock.Owner(), labelName, "150", 58), {0.5f, 0.5f}, {34, 2}, {150, 96});
}

Text& AddGold(Object& parent, const std::string& name) {
  Text& gold = kit::AddCoinPill(parent, "goldPill", 300);
  // The kit returns the balance text, not the pill, so the text's parent is what gets placed.
  Pin(*gold.Owner().Parent()->Get<UiRect>(), {1, 1}, kGoldPosition);
  gold.Owner().name = name;
  return gold;
}

namespace {

class WiredAction : public Component {
 public:
  explicit WiredAction(std::function<void()> action) : action_(std::move(action)) {}
  // The action is moved into the routine's by-value parameter, which the coroutine keeps in its
  // own frame across the wait. The member is spent afterwards, so the action runs once per
  // component.
  void OnCreate() override { StartRoutine(Run(std::move(action_))); }

 private:
  static Routine Run(std::function<void()> action) {
    // Without this wait the action would run as soon as the routine starts, while the scene is
    // still being put together.
    co_await NextFrame{};
    action();
  }
  std::function<void()> action_;
};

}  // namespace

void AfterWiring(std::function<void()> action) { Object::Create("GallerySetUp").Add<WiredAction>(std::move(action)); }

Button& AddSwatch(Object& parent, std::string name, Color color, float diameter) {
  Button& swatch = kit::AddRoundButton(parent, std::move(name), "check", color, diameter);
  // The round body's own colour is the swatch; the tick stays for nothing.
  if (Object* icon = swatch.Owner().Find("icon")) icon->SetActive(false);
  return swatch;
}

}  // namespace sashay::layout
