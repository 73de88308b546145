/*
 * Checks when routines and named calls run, and what ends them. Routines note frame numbers, words
 * or a count into variables of the test, which they hold by reference, and the test then advances
 * the world frame by frame and compares. A routine runs up to its first wait inside StartRoutine,
 * so the expected counts include one step before any frame has passed.
 */
#include "engine/scene/routine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace sashay {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  // The frame in which the routine that notes into `steps` took each step.
  std::vector<std::int64_t> steps;
  // The host is created in this world, so the world must be declared before it.
  testing::World world;
  Host& host = Object::Create("host").Add<Host>();
};

Routine ie_Wait(std::vector<std::int64_t>& steps, Wait wait) {
  steps.push_back(Time::Frame());
  co_await std::move(wait);
  steps.push_back(Time::Frame());
}

// Notes its frame as a negative number, to tell its entry from those of the routine that waits on
// it.
Routine ie_Inner(std::vector<std::int64_t>& steps) {
  co_await NextFrame{};
  co_await NextFrame{};
  steps.push_back(-Time::Frame());
}

TEST_F(RoutineTest, TheFirstStepRunsAtOnceAndEachWaitEndsInItsFrame) {
  bool isOpen = false;
  struct Case {
    const char* name;
    std::function<Wait()> wait;
    std::vector<std::int64_t> expected;  // Frames, counted from the one that started it.
  };
  const Case cases[] = {
      {"next frame", [] { return NextFrame{}; }, {0, 1}},
      {"end of frame", [] { return EndOfFrame{}; }, {0, 0}},
      // 0.05 s at 60 frames a second; at half speed twice as long.
      {"seconds", [] { return Seconds{0.05f}; }, {0, 3}},
      {"real seconds", [] { return RealSeconds{0.05f}; }, {0, 3}},
      {"a condition that holds", [] { return Until{[] { return true; }}; }, {0, 0}},
      {"a condition that comes true", [&] { return Until{[&] { return isOpen; }}; }, {0, 4}},
      {"a nested routine", [&] { return ie_Inner(steps); }, {0, -2, 2}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    steps.clear();
    isOpen = false;
    world.Frame();
    const std::int64_t start = Time::Frame();
    // Started in the middle of a frame, as from a button.
    host.StartRoutine(ie_Wait(steps, test.wait()));
    // Nothing has run since the start, so this entry can only come from StartRoutine itself.
    EXPECT_FALSE(steps.empty());
    // These two calls play out the rest of the starting frame without advancing the frame number.
    // A wait for the end of the frame or for a condition that already holds must end here, at 0,
    // while one for the next frame must not.
    world.scheduler.RunCallsAndRoutines();
    world.scheduler.RunEndOfFrameRoutines();
    for (int frame = 1; frame <= 4; ++frame) {
      // Set before the fourth frame runs, so that frame is the first to see it.
      if (frame == 4) isOpen = true;
      world.Frame();
    }
    // Makes the entries relative to the start while keeping the sign of the nested ones: with a
    // start of 10, 12 becomes 2 and -12 becomes -2.
    for (std::int64_t& step : steps) step += step >= 0 ? -start : start;
    EXPECT_EQ(steps, test.expected);
  }

  // Scaled time stands still with the scale, while real time goes on.
  Time::SetScale(0.5f);
  world.Frame();
  steps.clear();
  std::vector<std::int64_t> real;
  host.StartRoutine(ie_Wait(steps, Seconds{0.05f}));
  host.StartRoutine(ie_Wait(real, RealSeconds{0.05f}));
  world.Frames(6);
  // At half speed a frame adds 1/120 s, so 0.05 s takes 6 frames; in real time it takes 3.
  EXPECT_EQ(steps.back() - steps.front(), 6);
  EXPECT_EQ(real.back() - real.front(), 3);
  Time::SetScale(0);
  world.Frame();
  steps.clear();
  // Even a wait of zero seconds must not end while the scale is 0; it ends in the first frame
  // after time moves again.
  host.StartRoutine(ie_Wait(steps, Seconds{0}));
  world.Frames(10);
  EXPECT_EQ(steps.size(), 1u);
  Time::SetScale(1);
  world.Frame();
  EXPECT_EQ(steps.size(), 2u);
}

// The act may destroy the host, so nothing after it touches the host. The routine still runs on to
// its next wait, which is why "acted" is expected and "after" is not.
Routine ie_SwitchOff(std::vector<std::string>& journal, std::function<void(Host&)> act, Host& host) {
  journal.push_back("before");
  co_await NextFrame{};
  act(host);
  journal.push_back("acted");
  co_await NextFrame{};
  journal.push_back("after");
}

TEST_F(RoutineTest, ARoutineMayDeactivateOrDestroyItsOwnHost) {
  const std::function<void(Host&)> acts[] = {
      [](Host& self) { self.Owner().SetActive(false); },
      [](Host& self) { self.Owner().Destroy(); },
      [](Host& self) { self.Owner().DestroyImmediately(); },
      [](Host& self) { self.Destroy(); },
      [](Host& self) { self.StopAllRoutines(); },
  };
  for (const auto& act : acts) {
    Host& self = Object::Create("self").Add<Host>();
    std::vector<std::string> journal;
    const RoutineHandle handle = self.StartRoutine(ie_SwitchOff(journal, act, self));
    world.Frames(4);
    EXPECT_THAT(journal, ElementsAre("before", "acted"));
    EXPECT_FALSE(handle);
  }
  // One more frame, after which the scheduler must hold none of the ended routines.
  world.Frame();
  EXPECT_EQ(world.scheduler.RoutineCount(), 0u);
}

Routine ie_Forever(int& count) {
  for (;;) {
    ++count;
    co_await NextFrame{};
  }
}

// Ends within StartRoutine, so its handle is already finished when the caller gets it.
Routine ie_Quick() { co_return; }

TEST_F(RoutineTest, StoppingIgnoresEmptyFinishedAndForeignHandles) {
  Host& other = Object::Create("other").Add<Host>();
  int count = 0;
  const RoutineHandle running = host.StartRoutine(ie_Forever(count));
  const RoutineHandle finished = host.StartRoutine(ie_Quick());
  host.StopRoutine(RoutineHandle());
  host.StopRoutine(finished);
  world.Frame();
  host.StopRoutine(finished);  // Now freed as well.
  other.StopRoutine(running);
  world.Frames(2);
  // One step at the start, one in the first frame and two in the last two: none of the stops
  // above, the one through another host included, reached this routine.
  EXPECT_EQ(count, 4);

  host.StopRoutine(running);
  world.Frames(2);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(running);

  // An inactive object takes no routine.
  testing::ErrorLog errors;
  other.Owner().SetActive(false);
  // The refusal gives an empty handle and logs one error.
  EXPECT_FALSE(other.StartRoutine(ie_Forever(count)));
  EXPECT_EQ(errors.lines.size(), 1u);
}

Routine ie_Fail(std::vector<std::string>& journal) {
  journal.push_back("fail");
  co_await NextFrame{};
  throw std::runtime_error("the shelf is empty");
}

Routine ie_WaitOnFailure(std::vector<std::string>& journal) {
  co_await ie_Fail(journal);
  journal.push_back("went on");
}

// The inner routine throws in its second step, so the outer one never gets past its wait. Two
// routines end, but just one line is logged, with the host's name and the exception's text.
TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutineAndThoseThatWaitOnIt) {
  testing::ErrorLog errors;
  std::vector<std::string> journal;
  int count = 0;
  const RoutineHandle failing = host.StartRoutine(ie_WaitOnFailure(journal));
  host.StartRoutine(ie_Forever(count));
  world.Frames(3);
  EXPECT_THAT(journal, ElementsAre("fail"));
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_THAT(errors.lines[0], HasSubstr("host"));
  EXPECT_THAT(errors.lines[0], HasSubstr("the shelf is empty"));
  EXPECT_FALSE(failing);
  // The host's other routines go on.
  EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, NamedCallsSurviveDeactivationAndEndWithTheirTarget) {
  int once = 0, repeated = 0, cancelled = 0;
  host.CallAfter("once", 0.1f, [&] { ++once; });
  host.CallRepeatedly("tick", 0.05f, 0.1f, [&] { ++repeated; });
  host.CallAfter("cancelled", 0.1f, [&] { ++cancelled; });
  host.CancelCalls("cancelled");
  host.Owner().SetActive(false);
  world.Frames(33);  // 0.55 s: ticks at 0.05, 0.15, ... 0.45, 0.55.
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 6);
  EXPECT_EQ(cancelled, 0);

  // Time standing still holds them back.
  Time::SetScale(0);
  // These 12 frames would be 0.2 s at normal speed, enough for two more ticks.
  world.Frames(12);
  EXPECT_EQ(repeated, 6);
  Time::SetScale(1);

  host.Owner().Destroy();
  // Half a second of running time, in which a call that outlived its host would tick again.
  world.Frames(30);
  EXPECT_EQ(repeated, 6);
  EXPECT_EQ(once, 1);
}

TEST_F(RoutineTest, ALongStallCountsAsAThirdOfASecondAtMost) {
  int ticks = 0;
  // A third of a second has room for calls at 0, 0.1, 0.2 and 0.3, but the one long frame makes a
  // single call.
  host.CallRepeatedly("tick", 0, 0.1f, [&] { ++ticks; });
  world.Frame(5.0);
  EXPECT_FLOAT_EQ(Time::Delta(), 1.f / 3);
  EXPECT_FLOAT_EQ(Time::UnscaledDelta(), 1.f / 3);
  EXPECT_NEAR(Time::Now(), 1.0 / 3, 1e-9);
  // It does not catch up with the calls it missed.
  EXPECT_EQ(ticks, 1);
  // Fixed time moves in whole steps, so it stops short of the 0.333 s that the frame clock shows.
  EXPECT_NEAR(Time::FixedNow(), 0.32, 1e-9);
  // A negative frame time counts as zero, so time does not run backwards.
  world.Frame(-1.0);
  EXPECT_EQ(Time::Delta(), 0);
}

}  // namespace
}  // namespace sashay
