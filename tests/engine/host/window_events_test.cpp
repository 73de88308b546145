/*
 * Feeds hand-built SDL events to a WindowEvents object and reads the result through the static
 * Input and Screen calls. Handle turns an event into reports; touches and key presses show up
 * after the input's next BeginFrame, which the fixture's Frame runs once it has handed over its
 * events. Positions come out in canvas units with y upward, whatever the window's size. The last
 * test uses a real hidden window to check resizing.
 */
#include "engine/host/window_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/screen.h"

namespace sashay {
namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  // Assigning a member of the event union overwrites type as well, so the initialisers set it
  // again. A motion carries the held buttons as a mask, a button event the one button that
  // changed.
  if (type == SDL_MOUSEMOTION) {
    event.motion = {.type = type, .which = which, .state = SDL_BUTTON_LMASK, .x = x, .y = y};
  } else {
    event.button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
  }
  return event;
}

// Finger positions run from 0 to 1 across the window with y downward, where mouse positions are in
// window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.tfinger = {.type = type, .touchId = 1, .fingerId = id, .x = x, .y = y};
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key = {.type = type, .repeat = repeat, .keysym = {.sym = code}};
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.window = {.type = SDL_WINDOWEVENT, .event = what};
  return event;
}

class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEventsTest() {
    Screen::Resize({1280, 720});  // Two thirds of a pixel for each canvas unit.
    events_.MeasureSurface();
  }

  // Hands the events to the next frame, and returns its touches.
  std::vector<Touch> Frame(std::initializer_list<SDL_Event> sent) {
    for (const SDL_Event& event : sent) events_.Handle(event);
    input_.BeginFrame();
    return Input::Touches();
  }

  Input input_;
  Screen screen_;
  WindowEvents events_;
};

TEST_F(WindowEventsTest, TheMouseIsFingerZeroInCanvasUnitsFromTheBottomLeft) {
  // At 1.5 canvas units a pixel, (640, 360) becomes x = 640 * 1.5 = 960 and y = (720 - 360) * 1.5
  // = 540.
  const auto touches =
      Frame({Mouse(SDL_MOUSEBUTTONDOWN, 0, 720), Mouse(SDL_MOUSEMOTION, 640, 360), Mouse(SDL_MOUSEBUTTONUP, 1280, 0)});
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].phase, Touch::Phase::Down);
  EXPECT_EQ(touches[0].position, Vec2(0, 0));
  EXPECT_EQ(touches[1].phase, Touch::Phase::Move);
  EXPECT_EQ(touches[1].position, Vec2(960, 540));
  EXPECT_EQ(touches[2].phase, Touch::Phase::Up);
  EXPECT_EQ(touches[2].position, Vec2(1920, 1080));
  for (const Touch& touch : touches) EXPECT_EQ(touch.finger, 0);

  // The motion event still has the left button in its mask, so whether it is pressed must be known
  // from the down and up events, not from the mask.
  EXPECT_TRUE(Frame({Mouse(SDL_MOUSEMOTION, 10, 10)}).empty()) << "a hovering mouse touches nothing";
  EXPECT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)}).empty())
      << "a touch that SDL repeats as a mouse comes as a finger only";
}

TEST_F(WindowEventsTest, TheWheelTurnsWhereTheMouseIs) {
  SDL_Event away{}, flipped{};
  away.wheel = {
      .type = SDL_MOUSEWHEEL, .direction = SDL_MOUSEWHEEL_NORMAL, .preciseY = 1.5f, .mouseX = 320, .mouseY = 180};
  flipped.wheel = {
      .type = SDL_MOUSEWHEEL, .direction = SDL_MOUSEWHEEL_FLIPPED, .preciseY = 1, .mouseX = 0, .mouseY = 0};
  // The first position is (320 * 1.5, (720 - 180) * 1.5) = (480, 810). The amount comes from the
  // fractional preciseY; the whole-number y is 0 in both events.
  const auto touches = Frame({away, flipped});
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].phase, Touch::Phase::Wheel);
  EXPECT_EQ(touches[0].wheel, 1.5f);
  EXPECT_EQ(touches[0].position, Vec2(480, 810));
  EXPECT_EQ(touches[1].wheel, -1) << "a wheel that reports flipped values is turned back";
  EXPECT_EQ(touches[1].position, Vec2(0, 1080));
}

TEST_F(WindowEventsTest, FingersAreNumberedFromOneAndTheirNumbersAreReused) {
  // 7001 takes 1 and 9002 takes 2; lifting 7001 frees 1 for 5003. A finger at (0.25, 1) is a
  // quarter across at the bottom: x = 0.25 * 1920 = 480 and y = 0.
  auto touches = Frame({Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9002, 0.25f, 1),
                        Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 5003, 1, 0)});
  ASSERT_EQ(touches.size(), 4u);
  EXPECT_EQ(touches[0].finger, 1);
  EXPECT_EQ(touches[0].position, Vec2(960, 540));
  EXPECT_EQ(touches[1].finger, 2);
  EXPECT_EQ(touches[1].position, Vec2(480, 0));
  EXPECT_EQ(touches[2].phase, Touch::Phase::Up);
  EXPECT_EQ(touches[3].finger, 1) << "the lifted finger's number is free again";
  EXPECT_EQ(touches[3].position, Vec2(1920, 1080));

  EXPECT_TRUE(Frame({Finger(SDL_FINGERMOTION, 1234, 0, 0)}).empty()) << "a finger that never came down is ignored";
}

TEST_F(WindowEventsTest, KeysGoByCapitalLetterOrDigit) {
  // SDL names letter keys by their small letters and has separate codes for the keypad, so both
  // need mapping.
  Frame(
      {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_7), Key(SDL_KEYDOWN, SDLK_KP_3), Key(SDL_KEYDOWN, SDLK_ESCAPE)});
  EXPECT_TRUE(Input::WasKeyPressed('A'));
  EXPECT_TRUE(Input::WasKeyPressed('7'));
  EXPECT_TRUE(Input::WasKeyPressed('3'));
  EXPECT_FALSE(Input::WasKeyPressed('a'));

  Frame({Key(SDL_KEYDOWN, SDLK_a, 1), Key(SDL_KEYUP, SDLK_7)});
  EXPECT_FALSE(Input::WasKeyPressed('A')) << "a repeat is no new press";
  EXPECT_TRUE(Input::IsKeyHeld('A'));
  EXPECT_FALSE(Input::IsKeyHeld('7'));
}

TEST_F(WindowEventsTest, LosingTheFocusOrMinimisingIsBeingAwayAndLetsGoOfEverything) {
  Frame({Key(SDL_KEYDOWN, SDLK_w), Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
  EXPECT_FALSE(events_.IsAway());

  const auto touches = Frame({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(events_.IsAway());
  EXPECT_FALSE(Input::IsKeyHeld('W'));
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].phase, Touch::Phase::Cancel);
  EXPECT_TRUE(Frame({Mouse(SDL_MOUSEMOTION, 10, 10)}).empty()) << "the button's press ended with the focus";

  // Focus and minimising count separately: the focus returns while the window is still minimised,
  // and only the restore ends the absence.
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(events_.IsAway()) << "still minimised";
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(events_.IsAway());

  EXPECT_FALSE(events_.HasQuit());
  events_.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(events_.HasQuit());
}

TEST(WindowEventsInAWindow, AResizedWindowResizesTheCanvasAndTheTouchesFollow) {
  // The offscreen driver needs no display; the hint has to be set before the video system starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // This scope ends before the window is destroyed, so events does not outlive the window it was
    // given.
    Input input;
    Screen screen;
    WindowEvents events(window);
    events.MeasureSurface();
    EXPECT_EQ(Screen::Pixels(), Int2(800, 600));

    SDL_SetWindowSize(window, 1000, 500);
    // The event built here has no size in it, so the new size must be read from the window.
    events.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(Screen::Pixels(), Int2(1000, 500));
    // The canvas keeps its height of 1080, so 1000 x 500 gives 1080 * 1000 / 500 = 2160 across,
    // and the click in the middle below lands on (1080, 540).
    EXPECT_EQ(Screen::CanvasSize(), Vec2(2160, 1080)) << "a wide window widens the canvas";

    events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 500, 250));
    input.BeginFrame();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(1080, 540));
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sashay
