// monkey: a restless player. Random taps on the buttons on screen, drags (on the movement stick as often as
// anywhere), idle moments, trips away from the game and network outages, all drawn from the run's seed; then a
// patient player who only ever taps the first button on screen must find the way back home.

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "playtest.h"
#include "screen_tree.h"

namespace sashay::playtest {
namespace {

constexpr const char* kHome = "CanvasStart";
constexpr double kPatience = 120;     // Game seconds that tapping on may take to get home.
constexpr double kBetweenTaps = 0.5;  // What the patient player waits for a screen to settle.

}  // namespace

void Playtest::Monkey(double seconds) {
  if (engine_->IsPaused()) throw Failure{"the game is paused: resume it first"};
  RandomGenerator random(options_.seed);
  const std::int64_t end = frames_ + StepsIn(seconds);
  const auto between = [&](float from, float to) { return static_cast<double>(random.Range(from, to)); };
  while (frames_ < end) {
    const int roll = random.Next(100);
    const std::vector<Object*> buttons = ShownButtons();
    if (roll < 50 && !buttons.empty()) {
      if (const std::optional<Vec2> point = TouchPoint(*buttons[random.Next(static_cast<int>(buttons.size()))])) {
        Press(*point, Vec2(0), 0);
      } else {
        Frame();
      }
    } else if (roll < 75) {
      const Object* stick = FindShown("moveJoystick");
      const Vec2 canvas = Screen::CanvasSize();
      const std::optional<Vec2> onStick = stick && random.Next(2) ? TouchPoint(*stick) : std::nullopt;
      const Vec2 from = onStick ? *onStick : Vec2(random.Range(0.f, canvas.x), random.Range(0.f, canvas.y));
      Press(from, {random.Range(-300.f, 300.f), random.Range(-300.f, 300.f)}, between(0.1f, 2));
    } else if (roll < 90) {
      FramesUntil(between(0.1f, 2), [] { return false; });
    } else if (roll < 95) {
      Away(true);
      AdvanceWallClock(between(1, 3600));
      Away(false);
    } else {
      const std::optional<bool> forced = platform_.reachability.Forced();
      platform_.reachability.Force(false);
      FramesUntil(between(1, 10), [] { return false; });
      platform_.reachability.Force(forced);
    }
    CheckErrors();
  }
}

void Playtest::TapBackHome() {
  const std::int64_t start = frames_;
  const auto isHome = [] { return FindShown(kHome) != nullptr; };
  while (!isHome()) {
    if (frames_ - start >= StepsIn(kPatience)) {
      throw Failure{
          fmt::format("a soft lock: tapping on the first button for {} s never led back to {}", kPatience, kHome)};
    }
    std::optional<Vec2> point;
    for (Object* button : ShownButtons()) {
      if ((point = TouchPoint(*button))) break;
    }
    if (point) Press(*point, Vec2(0), 0);
    FramesUntil(kBetweenTaps, isHome);
    CheckErrors();
  }
}

}  // namespace sashay::playtest
