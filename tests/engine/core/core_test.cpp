#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sashay {
namespace {

TEST(TimeTest, FixedStepsKeepPaceWithTheScaledClock) {
  struct Case {
    float scale;
    int fixedSteps;  // In one second of frames at 60 a second.
  };
  for (const Case test : {Case{1, 50}, Case{0.5f, 25}, Case{0, 0}}) {
    Time time;
    Time::SetScale(test.scale);
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
      time.BeginFrame(1.0 / 60);
      while (time.NextFixedStep()) {
        EXPECT_FLOAT_EQ(Time::Delta(), static_cast<float>(Time::kFixedStep));
        ++steps;
      }
      EXPECT_FLOAT_EQ(Time::Delta(), test.scale / 60);
    }
    EXPECT_EQ(steps, test.fixedSteps);
    EXPECT_NEAR(Time::Now(), test.scale, 1e-9);
    EXPECT_NEAR(Time::UnscaledNow(), 1, 1e-9);
    EXPECT_EQ(Time::Frame(), 60);
  }
}

TEST(InputTest, TheNextFrameSeesWhatWasReported) {
  Input input;
  input.ReportKey('A', true);
  input.ReportTouch({.phase = Touch::Phase::Down, .finger = 1, .position = {10, 20}});
  EXPECT_FALSE(Input::WasKeyPressed('A'));
  EXPECT_TRUE(Input::Touches().empty());

  input.BeginFrame();
  EXPECT_TRUE(Input::IsKeyHeld('A'));
  EXPECT_TRUE(Input::WasKeyPressed('A'));
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].finger, 1);
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));

  // A key that repeats while held is no new press.
  input.ReportKey('A', true);
  input.BeginFrame();
  EXPECT_TRUE(Input::IsKeyHeld('A'));
  EXPECT_FALSE(Input::WasKeyPressed('A'));
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));

  // Losing the window lets go of keys at once, and cancels the touches in the next frame.
  input.ReleaseAll();
  EXPECT_FALSE(Input::IsKeyHeld('A'));
  input.BeginFrame();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].phase, Touch::Phase::Cancel);

  // A press and release within one frame still counts as a press.
  input.ReportKey('B', true);
  input.ReportKey('B', false);
  input.BeginFrame();
  EXPECT_TRUE(Input::WasKeyPressed('B'));
  EXPECT_FALSE(Input::IsKeyHeld('B'));
}

// A seeded run repeats; a named stream draws the same whatever was made before it, and apart from other names.
TEST(RandomTest, NamedStreamsFollowTheSeedAloneAndDifferByName) {
  const auto draws = [](RandomGenerator generator) {
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(generator.Next(1000));
    return values;
  };
  Random::Seed(7);
  const std::vector<int> first = draws(RandomGenerator("shuffles"));
  const std::vector<int> unnamedFirst = draws(RandomGenerator());
  Random::Seed(7);
  for (int i = 0; i < 5; ++i) RandomGenerator{};  // Others made first take seeds of the shared sequence.
  EXPECT_EQ(draws(RandomGenerator("shuffles")), first);
  EXPECT_NE(draws(RandomGenerator()), unnamedFirst);
  EXPECT_NE(draws(RandomGenerator("sparks")), first);
  Random::Seed(8);
  EXPECT_NE(draws(RandomGenerator("shuffles")), first);
}

}  // namespace
}  // namespace sashay
