#include "playtest.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "screen_tree.h"

namespace sashay::playtest {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// What the test screen heard of the script.
struct Heard {
  int clicks = 0, keyPresses = 0;
  Vec2 dragged{0};
  std::vector<bool> pauses;
};
Heard heard;

class DragPad : public Component, public DragHandler {
 public:
  void OnDrag(const PointerEvent& event) override { heard.dragged += event.delta; }
  bool DragsAtOnce() const override { return true; }
};

class Listener : public Component {
 public:
  void Update() override { heard.keyPresses += Input::WasKeyPressed('A'); }
  void OnPause(bool isPaused) override { heard.pauses.push_back(isPaused); }
};

UiRect& AddPanel(Object& parent, std::string name, Vec2 position, Vec2 size) {
  UiRect& rect = AddUiObject(parent, std::move(name));
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  rect.Owner().Add<UiImage>();
  return rect;
}

Button& AddButton(Object& parent, std::string name, Vec2 position, std::string label) {
  UiRect& rect = AddPanel(parent, std::move(name), position, {300, 120});
  AddUiObject(rect.Owner(), "label").Owner().Add<Text>(std::move(label)).raycastTarget = false;
  return rect.Owner().Add<Button>();
}

// A play button that counts its clicks on its label, a button under a panel, a button that logs an error, a pad
// to drag, and two numbers drawn at random: one from the game's generator, one from a generator of its own.
void BuildTestScreen() {
  Object& screen = Object::Create("TestScreen");
  screen.Add<Canvas>();
  screen.Add<Listener>();

  Button& play = AddButton(screen, "playBtn", {-500, 200}, "Play");
  play.onClick.AddListener(
      [&label = *play.Owner().GetInChildren<Text>()] { label.text = "Played " + std::to_string(++heard.clicks); });
  AddButton(screen, "hiddenBtn", {0, 200}, "Hidden").onClick.AddListener([] { ++heard.clicks; });
  AddPanel(screen, "coverPanel", {0, 200}, {400, 200});
  AddButton(screen, "boomBtn", {500, 200}, "Boom").onClick.AddListener([] { Log::Error("boom: the button broke"); });
  AddPanel(screen, "dragPad", {0, -200}, {400, 300}).Owner().Add<DragPad>();

  RandomGenerator own;
  const std::string lucky = std::to_string(Random::Range(0, 1'000'000)) + " " + std::to_string(own.Range(0, 1'000'000));
  UiRect& luckyRect = AddUiObject(screen, "luckyTxt");
  luckyRect.SetSizeDelta({600, 60});
  luckyRect.Owner().Add<Text>(lucky).raycastTarget = false;
}

class PlaytestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heard = {};
    options_.content = SASHAY_CONTENT;
    options_.data = std::filesystem::path(::testing::TempDir()) /
                    ("playtest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(options_.data);
    options_.out = options_.data / "shots";
  }

  // Plays the script, and keeps what it said on standard error.
  bool Play(const std::string& script) {
    ::testing::internal::CaptureStderr();
    playtest_.emplace(options_, std::vector<Action>{BuildTestScreen}, ParseScript(script));
    const bool passed = playtest_->Run();
    complaint_ = ::testing::internal::GetCapturedStderr();
    return passed;
  }

  Options options_;
  std::optional<Playtest> playtest_;
  std::string complaint_;
};

TEST_F(PlaytestTest, TapsDragsAndKeysReachTheGameAsAFingerAndAKeyboardWould) {
  EXPECT_TRUE(
      Play("tap playBtn\n"
           "tap TestScreen/playBtn\n"
           "expect_text playBtn Played 2\n"
           "drag dragPad 120 -60 0.5\n"
           "key A\n"))
      << complaint_;
  EXPECT_EQ(heard.clicks, 2);
  EXPECT_NEAR(heard.dragged.x, 120, 0.01);
  EXPECT_NEAR(heard.dragged.y, -60, 0.01);
  EXPECT_EQ(heard.keyPresses, 1);
}

TEST_F(PlaytestTest, AFailureNamesItsLineAndWhatWasOnScreen) {
  const struct {
    std::string script, complaint;
  } kCases[] = {
      {"wait 0.1\ntap hiddenBtn\n",
       "FAILED at line 2: tap hiddenBtn\n  TestScreen/hiddenBtn is covered by TestScreen/coverPanel"},
      {"tap boomBtn\n", "FAILED at line 1: tap boomBtn\n  the game logged an error: boom: the button broke"},
      {"expect_text playBtn Played 5\n", "playBtn reads \"Play\", not \"Played 5\""},
      {"until nowhereBtn 0.5\n", "nowhereBtn was not on screen after 0.5 s"},
      {"until_not playBtn 0.2\n", "playBtn was still on screen after 0.2 s"},
      {"pause\ntap playBtn\n", "FAILED at line 2: tap playBtn\n  the game is paused"},
      {"expect_error boom\nwait 1\n", "FAILED at the end of the script\n  the error \"boom\" never came"},
  };
  for (const auto& [script, complaint] : kCases) {
    EXPECT_FALSE(Play(script)) << script;
    EXPECT_THAT(complaint_, AllOf(HasSubstr(complaint), HasSubstr("On screen:\nTestScreen\n"),
                                  HasSubstr("  playBtn\n    label \"Play\"\n")))
        << script;
  }
  EXPECT_EQ(heard.clicks, 0) << "the panel over the hidden button took nothing from it";
}

TEST_F(PlaytestTest, AnAnnouncedErrorIsNoFailure) {
  EXPECT_TRUE(Play("expect_error the button broke\ntap boomBtn\n")) << complaint_;
}

TEST_F(PlaytestTest, WhileAwayNoFrameRunsButTheWallClockMoves) {
  const WallClock::Moment before = WallClock::Now();
  EXPECT_TRUE(Play("pause\nwait 30\nclock +100\nresume\n")) << complaint_;
  EXPECT_EQ(heard.pauses, (std::vector{true, false}));
  EXPECT_EQ(Time::Frame(), 2) << "the launch and the resume";
  const auto moved = WallClock::Now() - before;
  EXPECT_GE(moved, std::chrono::seconds(129));
  EXPECT_LE(moved, std::chrono::seconds(131));
}

TEST_F(PlaytestTest, EqualSeedsGiveEqualRuns) {
  const auto lucky = [&](std::uint32_t seed) {
    options_.seed = seed;
    EXPECT_TRUE(Play("wait 0.1\n")) << complaint_;
    return TextOf(*FindShown("luckyTxt"));
  };
  const std::string first = lucky(7);
  EXPECT_EQ(lucky(7), first);
  EXPECT_NE(lucky(8), first);
}

TEST_F(PlaytestTest, AShotIsAPictureOfTheScreen) {
  EXPECT_TRUE(Play("shot screen.png\n")) << complaint_;
  const Image shot = DecodePng(ReadFile(options_.out / "screen.png"), "screen.png");
  EXPECT_EQ(shot.size, Int2(1280, 720));
}

}  // namespace
}  // namespace sashay::playtest
