/*
 * Tests the script player by playing short scripts against small scenes built in code. A scene's
 * buttons and components write what reaches them into the global `heard`, or into texts, the save
 * and analytics, and the tests compare that and the text on standard error with what the script
 * should cause. The fixture's Play builds a new Playtest for each script and keeps it alive
 * afterwards, so a test can still look at the scene, the clock and the input. SetUp clears `heard`
 * and the data directory once per test, so several plays in one test share both.
 */
#include "playtest.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/preferences.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "platform/analytics.h"
#include "platform/reachability.h"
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
  std::vector<std::string> taps;
};
// Global because the scenes are built by plain functions and their components have no way back to
// the fixture.
Heard heard;

class DragPad : public Component, public DragHandler {
 public:
  // The moves of one drag add up to its whole way, however many frames it was spread over.
  void OnDrag(const PointerEvent& event) override { heard.dragged += event.delta; }
  bool DragsAtOnce() const override { return true; }
};

class Listener : public Component {
 public:
  // Adds 1 in the frame in which the key goes down, so a key step, which also runs a frame for the
  // release, counts once.
  void Update() override { heard.keyPresses += Input::WasKeyPressed('A'); }
  void OnPause(bool isPaused) override { heard.pauses.push_back(isPaused); }
};

// The image gives the rectangle something to touch, which is how a panel can cover a button that
// lies under it.
UiRect& AddPanel(Object& parent, std::string name, Vec2 position, Vec2 size) {
  UiRect& rect = AddUiObject(parent, std::move(name));
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  rect.Owner().Add<UiImage>();
  return rect;
}

Button& AddButton(Object& parent, std::string name, Vec2 position, std::string label) {
  UiRect& rect = AddPanel(parent, std::move(name), position, {300, 120});
  // The label takes no touch itself, so a hit on the button's middle finds the button.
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
  // The new count goes on the label as well, so a script can check a click with expect_text and
  // the test can check it through `heard`.
  play.onClick.AddListener(
      [&label = *play.Owner().GetInChildren<Text>()] { label.text = "Played " + std::to_string(++heard.clicks); });
  AddButton(screen, "hiddenBtn", {0, 200}, "Hidden").onClick.AddListener([] { ++heard.clicks; });
  // Has the same middle as hiddenBtn and is larger, 400 by 200 over 300 by 120. It is added after
  // the button so that it lies on top; in the other order the button could be tapped.
  AddPanel(screen, "coverPanel", {0, 200}, {400, 200});
  AddButton(screen, "boomBtn", {500, 200}, "Boom").onClick.AddListener([] { Log::Error("boom: the button broke"); });
  AddPanel(screen, "dragPad", {0, -200}, {400, 300}).Owner().Add<DragPad>();

  // Made without a seed of its own, so the test of equal seeds also covers generators that the
  // game creates for itself.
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
    // Named after the test, so that tests do not read each other's saves.
    options_.data = std::filesystem::path(::testing::TempDir()) /
                    ("playtest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run of the same test left, since the directory is not removed at the
    // end.
    std::filesystem::remove_all(options_.data);
    options_.out = options_.data / "shots";
  }

  // Plays the script, and keeps what it said on standard error.
  bool Play(const std::string& script, Action scene = BuildTestScreen) {
    ::testing::internal::CaptureStderr();
    // emplace destroys the Playtest before it builds the next, so two engines never live at once
    // and the wall clock is real again when the new one reads its start.
    playtest_.emplace(options_, std::vector<Action>{std::move(scene)}, ParseScript(script));
    const bool passed = playtest_->Run();
    complaint_ = ::testing::internal::GetCapturedStderr();
    return passed;
  }

  Options options_;
  std::optional<Playtest> playtest_;
  std::string complaint_;
};

// The button is named once alone and once by its path from the top, and both must reach the same
// object.
TEST_F(PlaytestTest, TapsDragsAndKeysReachTheGameAsAFingerAndAKeyboardWould) {
  EXPECT_TRUE(
      Play("tap playBtn\n"
           "tap TestScreen/playBtn\n"
           "expect_text playBtn Played 2\n"
           "drag dragPad 120 -60 0.5\n"
           "key A\n"))
      << complaint_;
  EXPECT_EQ(heard.clicks, 2);
  // The way arrives as 30 moves of about 4 and -2 each, and the sum of such floats may be off by a
  // little.
  EXPECT_NEAR(heard.dragged.x, 120, 0.01);
  EXPECT_NEAR(heard.dragged.y, -60, 0.01);
  EXPECT_EQ(heard.keyPresses, 1);
}

// Every case also expects the listing of the screen, with playBtn still reading "Play", since no
// script here manages to tap it.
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
  // Counts over all the cases, as `heard` is cleared only in SetUp.
  EXPECT_EQ(heard.clicks, 0) << "the panel over the hidden button took nothing from it";
}

TEST_F(PlaytestTest, AnAnnouncedErrorIsNoFailure) {
  EXPECT_TRUE(Play("expect_error the button broke\ntap boomBtn\n")) << complaint_;
}

// Waiting 30 s while paused and setting the clock 100 s on both move the wall clock without a
// frame.
TEST_F(PlaytestTest, WhileAwayNoFrameRunsButTheWallClockMoves) {
  // Read before the Playtest exists, so this is the real time.
  const WallClock::Moment before = WallClock::Now();
  EXPECT_TRUE(Play("pause\nwait 30\nclock +100\nresume\n")) << complaint_;
  EXPECT_EQ(heard.pauses, (std::vector{true, false}));
  EXPECT_EQ(Time::Frame(), 2) << "the launch and the resume";
  const auto moved = WallClock::Now() - before;
  // The clock gains 130 s and two frames, but its start was cut down to a whole second, which
  // takes off up to 1 s. Hence a second of room on either side of 130.
  EXPECT_GE(moved, std::chrono::seconds(129));
  EXPECT_LE(moved, std::chrono::seconds(131));
}

TEST_F(PlaytestTest, EqualSeedsGiveEqualRuns) {
  // Both numbers of luckyTxt are compared as one text, so either generator straying from the seed
  // breaks the equality.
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
  // Read back from the `out` folder and decoded, so the test covers the file as well as the
  // picture's size.
  const Image shot = DecodePng(ReadFile(options_.out / "screen.png"), "screen.png");
  EXPECT_EQ(shot.size, Int2(1280, 720));
}

// The player's figure walks only by the stick, in the frame of the holder's yaw, as the game's figure does.
class StickWalker : public Component {
 public:
  Ref<Joystick> stick;
  Ref<Object> holder;
  void Update() override {
    const Vec2 input = stick->Input();
    // Stick x goes along the holder's right and y along its forward, so whoever pushes the stick
    // must allow for the holder's yaw. With an input of length 1 the figure makes 4 units a
    // second, about 0.067 in a step.
    const Vec3 way = holder->Right() * input.x + holder->Forward() * input.y;
    Owner().Get<NavAgent>()->Move(Vec3(way.x, 0, way.z) * 4.f * Time::Delta());
  }
};

// A floor of 20 by 20 with a wall across the straight way from the figure to the stepping stone, a camera holder
// turned a quarter, and the stick in the screen's lower left.
void BuildWalkScene() {
  NavSoup soup;
  const Vec3 corners[] = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Two triangles that share the diagonal from the first corner to the third.
  const std::uint32_t indices[] = {0, 2, 1, 0, 3, 2};
  soup.AddFloor(corners, indices);
  // The wall spans x from -4 to 4 at z from 0.5 to 1.5. The figure starts at z -3 and the stone
  // lies at z 4, both at x 0, so the straight line runs into it; 6 units of floor stay open at
  // either end.
  soup.AddBlock({{-4, 0, 0.5f}, {4, 2, 1.5f}});
  Navigation::Get().Rebuild(soup);

  Object& holder = Object::Create("camHolder");
  // With the holder turned by 90 degrees, a driver that took the stick's up for the world's z
  // would walk the figure sideways.
  holder.SetEulerAngles({0, 90, 0});
  Object::Create("hairShelfList").AddChild("shelf").AddChild("steppingStone").SetPosition({0, 0, 4});

  Object& screen = Object::Create("GameScreen");
  screen.Add<Canvas>();
  UiRect& stickRect = AddPanel(screen, "moveJoystick", {0, 0}, {300, 300});
  // Anchored to the corner, so the position that follows is measured from there.
  stickRect.SetAnchors(Vec2(0));
  stickRect.SetAnchoredPosition({300, 250});
  Joystick& stick = stickRect.Owner().Add<Joystick>();
  stick.floating = true;

  Object& player = Object::Create("Ann");
  // walk_to finds the figure by this tag, not by its name.
  player.tag = "Player";
  player.SetPosition({0, 0, -3});
  player.Add<NavAgent>();
  StickWalker& walker = player.Add<StickWalker>();
  walker.stick = &stick;
  walker.holder = &holder;
}

TEST_F(PlaytestTest, WalkToGoesAroundTheWallByTheStickAlone) {
  // The 0 in the path picks the first child of hairShelfList by its place. The second walk starts
  // where the first ended, beyond the wall, and so has to come back around it.
  EXPECT_TRUE(Play("walk_to hairShelfList/0/steppingStone 20\nwalk_to camHolder\n", BuildWalkScene)) << complaint_;
  const Vec3 end = Scene::FindFirst<StickWalker>()->Owner().Position();
  // The holder stands at the origin, so the length of the figure's x and z is its distance from
  // it; 0.3 is how near walk_to must come.
  EXPECT_LE(glm::length(Vec2(end.x, end.z)), 0.3f) << "it came to the holder, last";
  EXPECT_FALSE(Input::Get().IsKeyHeld('A'));
}

// One second is too short for the first case: at 4 units a second the figure cannot cover the 7
// units to the stone, even without the wall.
TEST_F(PlaytestTest, WalkToFailsNamingItsLineWhenTheFigureCannotArrive) {
  const struct {
    std::string script, complaint;
  } kCases[] = {
      {"walk_to steppingStone 1\n",
       "FAILED at line 1: walk_to steppingStone 1\n  Ann did not come within 0.3 of steppingStone in 1 s: it stands"},
      {"wait 0.1\nwalk_to nowhere\n", "FAILED at line 2: walk_to nowhere\n  the scene holds no object nowhere"},
  };
  for (const auto& [script, complaint] : kCases) {
    EXPECT_FALSE(Play(script, BuildWalkScene)) << script;
    EXPECT_THAT(complaint_, HasSubstr(complaint)) << script;
  }
  // Plays in the default test screen, where playBtn exists but no figure does, so the complaint is
  // about the figure.
  EXPECT_FALSE(Play("walk_to playBtn\n"));
  EXPECT_THAT(complaint_, HasSubstr("no active object in the scene is tagged Player"));
}

// A save, a button that earns coins and says so to analytics, and the network as the game sees it.
void BuildSaveScene() {
  // Written at each launch, so every play in a test starts from the same save, whatever the one
  // before it earned. The fields cover a number, a text, a truth value and a list.
  Preferences::SetString("PLAYER_DATA", R"({"coin": 250, "name": "Ann", "sound": true, "owned": [1, 2]})");
  Object& screen = Object::Create("SaveScreen");
  screen.Add<Canvas>();
  AddButton(screen, "earnBtn", {0, 200}, "Earn").onClick.AddListener([] {
    // Replaces the whole save, so after a tap `coin` is its only field.
    Preferences::SetString("PLAYER_DATA", R"({"coin": 300})");
    Analytics::Get().LogEvent("earn", {{"value", std::int64_t{50}}});
  });
  AddButton(screen, "openBtn", {0, -200}, "Open").onClick.AddListener([] { Analytics::Get().LogEvent("open", {}); });
  AddUiObject(screen, "netTxt").Owner().Add<Text>("").raycastTarget = false;
  struct Network : Component {
    void Update() override {
      // Written anew in each frame, so a script has to let a frame pass after `offline` or
      // `online` before it reads the text.
      Owner().Find("netTxt")->Get<Text>()->text = Reachability::Get().IsNetworkUp() ? "online" : "offline";
    }
  };
  screen.Add<Network>();
}

// A number matches by value, so 250.0 equals 250, and a text matches with or without quotes.
TEST_F(PlaytestTest, ExpectSaveComparesAFieldAsTextOrAsJson) {
  EXPECT_TRUE(
      Play("expect_save coin 250\n"
           "expect_save coin 250.0\n"
           "expect_save name Ann\n"
           "expect_save name \"Ann\"\n"
           "expect_save sound true\n"
           "expect_save owned [1, 2]\n"
           "tap earnBtn\n"
           "wait 0.1\n"
           "expect_save coin 300\n",
           BuildSaveScene))
      << complaint_;

  // Lists compare in order, and True is no JSON, so it equals nothing but a text spelled that way.
  // The complaint prints the found value as compact JSON but the wanted one as the script wrote
  // it, hence [1,2] beside [2, 1].
  const struct {
    std::string script, complaint;
  } kCases[] = {
      {"expect_save coin 300\n", "FAILED at line 1: expect_save coin 300\n  the save's coin is 250, not 300"},
      {"expect_save owned [2, 1]\n", "the save's owned is [1,2], not [2, 1]"},
      {"expect_save sound True\n", "the save's sound is true, not True"},
      {"expect_save gold 1\n", "the save has no field gold"},
  };
  for (const auto& [script, complaint] : kCases) {
    EXPECT_FALSE(Play(script, BuildSaveScene)) << script;
    EXPECT_THAT(complaint_, HasSubstr(complaint)) << script;
  }
}

// Each expect_event uses up everything logged so far, not just the event it names. In the first
// script the check for earn also takes the first open, so openBtn is tapped again before the check
// for open.
TEST_F(PlaytestTest, ExpectEventFindsWhatWasLoggedSinceTheLastOne) {
  EXPECT_TRUE(Play("tap earnBtn\ntap openBtn\nexpect_event earn\ntap openBtn\nexpect_event open\n", BuildSaveScene))
      << complaint_;

  EXPECT_FALSE(Play("tap earnBtn\ntap openBtn\nexpect_event open\nexpect_event earn\n", BuildSaveScene));
  EXPECT_THAT(complaint_, HasSubstr("FAILED at line 4: expect_event earn\n  no analytics event earn since the last "
                                    "expect_event; logged: none"));
  EXPECT_FALSE(Play("tap earnBtn\ntap openBtn\nexpect_event level_start\n", BuildSaveScene));
  // Only the start of the list is compared; events of the earlier plays in the same data directory
  // may stand in it too.
  EXPECT_THAT(complaint_, HasSubstr("no analytics event level_start since the last expect_event; logged: earn, open"));
}

// With a count of 0, the check passes just when the event was not logged since the last one.
TEST_F(PlaytestTest, ExpectEventWithACountWantsExactlyThatMany) {
  // None at all, too.
  EXPECT_TRUE(Play("tap openBtn\ntap openBtn\nexpect_event open 2\nexpect_event open 0\n", BuildSaveScene))
      << complaint_;
  // The leading expect_event is there to read past what the play above logged: both share a data
  // directory, and a new Playtest starts reading at the beginning of the file. Without it the
  // count would include those two events.
  EXPECT_FALSE(Play("expect_event open\ntap openBtn\ntap openBtn\nexpect_event open 1\n", BuildSaveScene));
  EXPECT_THAT(complaint_, HasSubstr("2 analytics events open since the last expect_event, not 1; logged: open, open"));
}

TEST_F(PlaytestTest, OfflineAndOnlineForceTheNetworkThatTheGameSees) {
  // The waits give the scene's Network component frames in which to write the new state.
  EXPECT_TRUE(Play("offline\nwait 0.1\nexpect_text netTxt offline\nonline\nwait 0.1\nexpect_text netTxt online\n",
                   BuildSaveScene))
      << complaint_;
}

// Home, a menu with a way back and a way on, and a popup whose first button closes it. With `hasDeadEnd`, the
// menu's first button leads to a screen with nothing to tap.
void BuildScreens(bool hasDeadEnd) {
  const auto screen = [](std::string name, bool isShown) -> Object& {
    Object& canvas = Object::Create(std::move(name));
    canvas.Add<Canvas>();
    // Added before the buttons, so it lies under them and covers nothing that should be tapped.
    AddPanel(canvas, "background", {0, 0}, {1920, 1080});
    canvas.SetActive(isShown);
    return canvas;
  };
  Object& home = screen("CanvasStart", true);
  Object& menu = screen("CanvasMenu", false);
  Object& popup = screen("CanvasPopup", false);
  Object& deadEnd = screen("CanvasDeadEnd", false);
  const auto go = [](Object& button, Object& from, Object& to) {
    // The screens are held by reference and belong to the scene, not to this function; the name is
    // copied into the listener.
    button.Get<Button>()->onClick.AddListener([&from, &to, name = button.name] {
      heard.taps.push_back(name);
      from.SetActive(false);
      to.SetActive(true);
    });
  };
  go(AddButton(home, "playBtn", {0, 0}, "Play").Owner(), home, menu);
  // Added ahead of backBtn so that it is the menu's first button, the one that the patient tapper
  // picks. The screen it leads to has no button, so there is no way out.
  if (hasDeadEnd) go(AddButton(menu, "lostBtn", {-600, 300}, "Lost").Owner(), menu, deadEnd);
  go(AddButton(menu, "backBtn", {-300, 300}, "Back").Owner(), menu, home);
  go(AddButton(menu, "moreBtn", {300, 300}, "More").Owner(), menu, popup);
  go(AddButton(popup, "closeBtn", {0, 0}, "Close").Owner(), popup, menu);
}

// From the popup the first button closes it, and from the menu the first one goes back, so the
// tapper gets home in two taps at most. The expect_text passes only if home is really on screen
// again.
TEST_F(PlaytestTest, MonkeyPlaysRandomlyButRepeatablyAndATapperFindsTheWayHome) {
  const auto taps = [&](std::uint32_t seed) {
    // Cleared by hand, because the plays of one test share `heard` and the lists must hold one run
    // each.
    heard = {};
    options_.seed = seed;
    EXPECT_TRUE(Play("monkey 30\nexpect_text CanvasStart/playBtn Play\n", [] { BuildScreens(false); })) << complaint_;
    return heard.taps;
  };
  const std::vector<std::string> first = taps(5);
  // All four buttons must turn up, which shows that 30 s of random play reach every screen.
  EXPECT_THAT(first, testing::IsSupersetOf({"playBtn", "backBtn", "moreBtn", "closeBtn"}));
  EXPECT_EQ(taps(5), first);
  EXPECT_NE(taps(6), first);
}

// The seed stays at its default, so each run of the test makes the same taps. Once on the dead end
// the tapper finds nothing to press and waits out its 120 s of game time.
TEST_F(PlaytestTest, MonkeyFailsOnASoftLock) {
  EXPECT_FALSE(Play("monkey 20\n", [] { BuildScreens(true); }));
  EXPECT_THAT(complaint_, HasSubstr("FAILED at line 1: monkey 20\n  a soft lock: tapping on the first button for 120 s "
                                    "never led back to CanvasStart\nOn screen:\nCanvasDeadEnd\n"));
}

TEST_F(PlaytestTest, AMarkHandsTheRunToAMeasuringProgram) {
  std::vector<std::string> marks;
  FrameTimes times;
  int draws = 0;
  options_.onMark = [&](const std::string& name, Playtest& run) {
    marks.push_back(name);
    // Thrown after the name is noted, to show that an exception from the measuring program fails
    // the mark's line with its own message.
    if (name == "broken") throw std::runtime_error("the shelves were never stocked");
    times = run.MeasuredFrame();
    // The script takes no shot, so these draw calls can only come from MeasuredFrame.
    draws = Renderer::Get().LastFrame().drawCalls;
  };
  EXPECT_TRUE(Play("mark home\nwait 0.1\nmark shop\n")) << complaint_;
  EXPECT_THAT(marks, testing::ElementsAre("home", "shop"));
  EXPECT_GT(times.updateMs, 0);
  EXPECT_GT(times.frameMs, times.updateMs) << "the draw comes on top of the steps";
  EXPECT_GT(draws, 0);

  EXPECT_FALSE(Play("wait 0.1\nmark broken\n"));
  EXPECT_THAT(complaint_, HasSubstr("FAILED at line 2: mark broken\n  the shelves were never stocked"));
}

}  // namespace
}  // namespace sashay::playtest
