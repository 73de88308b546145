/*
 * Steps tweens by hand on a test clock and checks values, handles and callbacks after known times.
 * The static functions of Tweens work on the fixture's instance, whose count of active tweens
 * shows what is left over. Most easing is linear and times are simple fractions, so the expected
 * values can be worked out by hand. Targets are scene objects or small structs such as Gauge, a
 * bare float behind a getter and setter. A destroyed object goes only after the tweens of that
 * frame have stepped.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

class TweenTest : public ::testing::Test {
 protected:
  // The parts of a frame that tweens take part in, in frames of a quarter second at most, since the clock
  // counts a longer one as a stall.
  void Frame(double seconds) {
    // Frame(0.5) is two steps of 0.25, so an update callback may run twice within it. The bound is
    // a little above 0 to keep a rounding remainder from adding a step.
    for (; seconds > 1e-9; seconds -= 0.25) {
      time.BeginFrame(std::min(seconds, 0.25));
      tweens.Step();
      scene.DestroyDoomed();
    }
  }
  void Frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  Time time;
  Scheduler scheduler;
  Scene scene{{}};
  Tweens tweens;
  Object& object = Object::Create("target");
};

// A value that a tween drives through a getter and a setter.
struct Gauge : Referable {
  float value = 0;

  Tween To(float to, float seconds) {
    // The lambdas hold `this`, so a gauge must stay where it is while its tween runs. Passing
    // *this as well names it as the target, by which KillTweensOf finds it.
    return Tweens::To<float>(
        *this, [this] { return value; }, [this](float v) { value = v; }, to, seconds);
  }
};

struct Panel final : Referable, Tinted {
  virtual ~Panel() = default;
};

TEST(EaseTest, CurvesComeFromTheTableAndKeepTheirEnds) {
  // Worked by hand: 0.5 squared is 0.25, its mirror 1 - 0.25 is 0.75, 0.5 cubed is 0.125, and the
  // first half of InOutCubic is 4t^3, which is 0.0625 at 0.25.
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
  // Exact, not near: the usual InExpo formula gives 2^-10 at 0, so the ends need care of their
  // own.
  for (Ease ease : {Ease::OutElastic, Ease::InBack, Ease::OutBounce, Ease::InExpo, Ease::InOutCirc}) {
    EXPECT_EQ(Evaluate(ease, 0), 0);
    EXPECT_EQ(Evaluate(ease, 1), 1);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "back overshoots";
}

TEST_F(TweenTest, ReadsItsStartValueWhenTheDelayIsOver) {
  Tweens::Move(object, Axis::X, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Frame(0.25);
  EXPECT_EQ(object.Position().x, 0) << "the delay is not over";
  object.SetPosition({4, 2, 0});  // Someone else moves it meanwhile.
  // The delay ends in this frame and the start is read now, as 4. Half a second later that gives 4
  // + (10 - 4) / 2 = 7; a start read at creation would have given 5.
  Frame(0.25);
  EXPECT_FLOAT_EQ(object.Position().x, 4);
  Frame(0.5);
  EXPECT_FLOAT_EQ(object.Position().x, 7);
  EXPECT_EQ(object.Position().y, 2) << "a tween on one axis leaves the others alone";
  Frame(0.5);
  EXPECT_FLOAT_EQ(object.Position().x, 10);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Gauge gauge;
  const Tween tween = gauge.To(1, 1);
  Frame(0.5);
  EXPECT_FLOAT_EQ(gauge.value, 0.75f);
  EXPECT_TRUE(tween.IsActive());
  Frame(0.5);
  EXPECT_EQ(gauge.value, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, MovesRotatesScalesAndFadesInWorldOrLocalSpace) {
  Object& parent = Object::Create("parent");
  parent.SetPosition({10, 0, 0});
  object.SetParent(&parent);
  Panel panel;
  // The scale grows while the child moves, so the child's local x has to follow the parent: (11 -
  // 10) / 1.5 half way and (12 - 10) / 2 at the end.
  Tweens::Scale(parent, 2, 1).SetEase(Ease::Linear);
  Tweens::Move(object, {12, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::Fade(panel, 0, 1).SetEase(Ease::Linear);
  Object& other = Object::Create("other");
  Tweens::MoveLocal(other, {0, 4, 0}, 1).SetRelative().SetEase(Ease::Linear);
  // Set after the tween was made and still counted as its start: 1 + 4 / 2 = 3 half way, then 5.
  other.SetLocalPosition({1, 1, 1});
  Frame(0.5);
  EXPECT_FLOAT_EQ(parent.LocalScale().x, 1.5f);
  EXPECT_NEAR(object.Position().x, 11, 1e-4);
  EXPECT_FLOAT_EQ(panel.Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(other.LocalPosition().y, 3);
  Frame(0.5);
  EXPECT_NEAR(object.Position().x, 12, 1e-4) << "world, whatever the parent's scale";
  EXPECT_EQ(panel.Alpha(), 0);
  EXPECT_FLOAT_EQ(other.LocalPosition().y, 5);
}

TEST_F(TweenTest, ATurnTo360Spins) {
  struct Case {
    LoopType loops;
    RotateMode mode;
    int anglesSeen;
  };
  for (const Case& c : {Case{LoopType::Restart, RotateMode::Fast, 8}, Case{LoopType::Incremental, RotateMode::Fast, 8},
                        Case{LoopType::Restart, RotateMode::Shortest, 1}}) {
    Object& spinner = Object::Create("spinner");
    Tweens::RotateLocal(spinner, {0, 360, 0}, 1, c.mode).SetEase(Ease::Linear).SetLoops(-1, c.loops);
    std::set<int> angles;
    // Three loops of eight steps, 45 degrees apart. Modulo 360 the full turn counts as 0, which
    // leaves eight different angles; the shortest way from 0 to 360 is no turn at all and shows
    // one.
    for (int i = 0; i < 24; ++i) {
      Frame(0.125);
      angles.insert(static_cast<int>(std::lround(spinner.LocalEulerAngles().y)) % 360);
    }
    EXPECT_EQ(static_cast<int>(angles.size()), c.anglesSeen) << static_cast<int>(c.loops);
    Tweens::KillTweensOf(spinner);
  }
}

TEST_F(TweenTest, FastRotationTakesTheShortWayUnlessTheTargetNamesWholeTurns) {
  object.SetLocalEulerAngles({0, 350, 0});
  Tweens::RotateLocal(object, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Frame(0.5);
  EXPECT_NEAR(object.LocalEulerAngles().y, 0, 1e-3) << "through 0, not back through 180";
  Frame(0.5);
  EXPECT_NEAR(object.LocalEulerAngles().y, 10, 1e-3);
}

TEST_F(TweenTest, LoopsRestartYoyoOrGoOn) {
  struct Case {
    LoopType type;
    int loops;
    float atOneAndAHalf, atEnd;
  };
  // At 1.5 s the second loop is half done: Restart and Yoyo both stand at 0.5, one rising and the
  // other falling, and Incremental at 1 + 0.5. Two Yoyo loops end at the start value, three at the
  // target.
  for (const Case& c : {Case{LoopType::Restart, 2, 0.5f, 1}, Case{LoopType::Yoyo, 2, 0.5f, 0},
                        Case{LoopType::Yoyo, 3, 0.5f, 1}, Case{LoopType::Incremental, 3, 1.5f, 3}}) {
    Gauge gauge;
    int completions = 0;
    gauge.To(1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    Frames(3, 0.5);
    EXPECT_FLOAT_EQ(gauge.value, c.atOneAndAHalf) << static_cast<int>(c.type) << " x" << c.loops;
    // Runs well past the end, to show that the value holds and OnComplete is not called again.
    Frames(2 * c.loops, 0.5);
    EXPECT_FLOAT_EQ(gauge.value, c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndsSilentlyWithItsTargetAndSurvivesDeactivation) {
  std::vector<std::string> heard;
  const Tween tween = Tweens::Move(object, {0, 10, 0}, 1)
                          .SetEase(Ease::Linear)
                          .OnComplete([&] { heard.push_back("complete"); })
                          .OnKill([&] { heard.push_back("kill"); });
  const Tween call = Tweens::DelayedCall(object, 0.75f, [&] { heard.push_back("call"); });
  object.SetActive(false);
  Frame(0.25);
  EXPECT_FLOAT_EQ(object.Position().y, 2.5f) << "an inactive object still moves";
  EXPECT_TRUE(Tweens::IsTweening(object));
  object.Destroy();
  Frame(0.25);  // Destroyed at the end of this frame.
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(call.IsActive());
  // The delayed call would fall due now, at 0.75 s; that nothing is heard shows it ended with its
  // object.
  Frame(0.25);
  EXPECT_THAT(heard, ElementsAre());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  struct Case {
    bool complete;
    float value;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{false, 0.5f, {"kill"}}, Case{true, 1, {"complete", "kill"}}}) {
    Gauge gauge;
    std::vector<std::string> heard;
    Tween tween = gauge.To(1, 1).SetEase(Ease::Linear).OnComplete([&] { heard.push_back("complete"); }).OnKill([&] {
      heard.push_back("kill");
    });
    Frame(0.5);
    // Without completion the value stays at 0.5 and only the kill is heard; with it the value
    // jumps to 1 and complete comes before kill. The next frame shows that nothing moves any more.
    tween.Kill(c.complete);
    Frame(0.5);
    EXPECT_FLOAT_EQ(gauge.value, c.value);
    EXPECT_EQ(heard, c.heard);
    EXPECT_FALSE(tween.IsActive());
    tween.SetEase(Ease::InQuad).Kill(true);  // A dead handle is harmless.
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(TweenTest, KillsByTargetOrIdAndCompletesInfiniteLoopsAtTheEndOfTheLoop) {
  Gauge a, b;
  a.To(1, 1);
  const Tween other = b.To(1, 1).SetId("b");
  Tween forever = Tweens::MoveLocal(object, {1, 0, 0}, 1).SetLoops(-1).SetEase(Ease::Linear);
  Frame(0.25);
  EXPECT_EQ(Tweens::KillTweensOf(a), 1);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens::Kill("b", true), 1);
  EXPECT_EQ(b.value, 1);
  Frame(1.0);
  // At 1.25 s the tween is a quarter into its second loop. An endless tween has no last loop, so
  // Complete goes to the end of the current one.
  forever.Complete();
  EXPECT_FLOAT_EQ(object.LocalPosition().x, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, PausedTweensWaitAndUnscaledOnesIgnoreTheTimeScale) {
  Gauge scaled, unscaled, paused;
  scaled.To(1, 1).SetEase(Ease::Linear);
  unscaled.To(1, 1).SetEase(Ease::Linear).SetUnscaled();
  Tween pause = paused.To(1, 1).SetEase(Ease::Linear);
  pause.Pause();
  bool called = false;
  Tweens::DelayedCall(0.75f, [&] { called = true; }).SetUnscaled();
  Time::SetScale(0);
  Frame(0.5);
  EXPECT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
  EXPECT_FALSE(pause.IsPlaying());
  // Playing again, but on scaled time, which still stands; the value moves once the scale is back
  // at 1. Neither the pause nor the standstill is made up for.
  pause.Play();
  Frame(0.5);
  EXPECT_TRUE(called);
  EXPECT_EQ(scaled.value, 0);
  Time::SetScale(1);
  Frame(0.5);
  EXPECT_FLOAT_EQ(scaled.value, 0.5f);
  EXPECT_FLOAT_EQ(paused.value, 0.5f);
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnOneTimeline) {
  Gauge a, b, c;
  std::vector<std::string> heard;
  Sequence sequence = Tweens::MakeSequence();
  // Before the Prepend, a runs from 0 to 1, b joins it at 0 and ends at 2, and "after b" falls at
  // 2. Inserted at 0.5 with a delay of 0.5, c runs from 1 to 2. The interval puts "end" at 3. The
  // prepended half second moves all of this later, so the length is 3.5, the 0.75 callback comes
  // at 1.25, and c runs from 1.5 to 2.5.
  sequence.Append(a.To(1, 1).SetEase(Ease::Linear))
      .Join(b.To(1, 2).SetEase(Ease::Linear))
      .AppendCallback([&] { heard.push_back("after b"); })
      .Insert(0.5f, c.To(1, 1).SetEase(Ease::Linear).SetDelay(0.5f))
      .InsertCallback(0.75f, [&] { heard.push_back("0.75"); })
      .AppendInterval(1)
      .AppendCallback([&] { heard.push_back("end"); })
      .Prepend(Tweens::DelayedCall(0.5f, [&] { heard.push_back("first"); }))
      .OnComplete([&] { heard.push_back("complete"); });
  EXPECT_EQ(tweens.ActiveCount(), 1) << "the children run in the sequence";
  EXPECT_FLOAT_EQ(sequence.Duration(), 3.5f);
  // Changed after c joined the sequence: its start is read when its delay is over, so half way it
  // is 0.25 + 0.75 / 2 = 0.625.
  c.value = 0.25f;
  Frame(0.5);
  EXPECT_THAT(heard, ElementsAre("first"));
  Frame(0.5);
  EXPECT_FLOAT_EQ(a.value, 0.5f);
  EXPECT_FLOAT_EQ(b.value, 0.25f);
  EXPECT_FLOAT_EQ(c.value, 0.25f) << "its delay is running";
  Frame(0.5);
  EXPECT_THAT(heard, ElementsAre("first", "0.75"));
  EXPECT_FLOAT_EQ(c.value, 0.25f) << "it has read its start value";
  Frame(0.5);
  EXPECT_FLOAT_EQ(c.value, 0.625f);
  Frame(0.5);
  EXPECT_THAT(heard, ElementsAre("first", "0.75", "after b"));
  Frames(2, 0.5);
  EXPECT_THAT(heard, ElementsAre("first", "0.75", "after b", "end", "complete"));
  EXPECT_EQ(a.value, 1);
  EXPECT_EQ(c.value, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceLoopsAndDiesWhole) {
  Gauge a;
  int calls = 0;
  Sequence sequence = Tweens::MakeSequence();
  sequence.Append(a.To(1, 1).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; }).SetLoops(3);
  // At 1.5 s the first loop has made its call, and the second is half way, starting from 0 again
  // and not from the 1 that the first left behind.
  Frames(3, 0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(a.value, 0.5f) << "the second loop starts again";
  sequence.Kill();
  Frames(4, 0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(a.value, 0.5f);

  Gauge b;
  Sequence yoyo = Tweens::MakeSequence();
  yoyo.Append(b.To(1, 1).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  Frames(3, 0.5);
  EXPECT_FLOAT_EQ(b.value, 0.5f);
  Frame(0.5);
  EXPECT_EQ(b.value, 0);
  EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndMakeNewOnes) {
  Gauge gauge;
  // Declared apart from its value so that the callback can capture it; the callback first runs in
  // a step, when the handle has been assigned.
  Tween tween;
  int updates = 0;
  tween = gauge.To(1, 1).OnUpdate([&] {
    ++updates;
    tween.Kill();
    // Made during a step, so it waits for the next one even without a delay. The -1 then stays, as
    // the killed tween no longer writes the gauge.
    Tweens::DelayedCall(0, [&] { gauge.value = -1; });
  });
  Frame(0.25);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 1) << "the new call waits for the next frame";
  Frame(0.25);
  EXPECT_EQ(gauge.value, -1);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndEndsOnlyItsTween) {
  std::vector<std::string> errors;
  const Log::Listener listener([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  Gauge failing, fine;
  const Tween tween = failing.To(1, 1).SetId("badge").OnUpdate([] { throw std::runtime_error("no badge"); });
  fine.To(1, 1).SetEase(Ease::Linear);
  // Two steps, yet one error: the exception ended the tween in the first. The other tween gets
  // both steps and reaches 0.5.
  Frame(0.5);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FLOAT_EQ(fine.value, 0.5f);
  EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("tween badge: no badge")));
}

TEST_F(TweenTest, JumpLandsAndPunchReturns) {
  Tweens::Jump(object, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
  Object& punched = Object::Create("punched");
  Tweens::PunchScale(punched, Vec3(0.5f), 1, 4);
  // Two hops in one second last 0.5 s each, so at 0.25 s the first is at its height of 1 and x is
  // a quarter of the way to 4.
  Frame(0.25);
  EXPECT_FLOAT_EQ(object.Position().x, 1);
  EXPECT_FLOAT_EQ(object.Position().y, 1) << "at the top of the first hop";
  EXPECT_NE(punched.LocalScale().x, 1);
  Frame(0.75);
  EXPECT_THAT(object.Position().y, FloatNear(0, 1e-6));
  EXPECT_FLOAT_EQ(object.Position().x, 4);
  EXPECT_THAT(punched.LocalScale().x, FloatNear(1, 1e-6));
}

}  // namespace
}  // namespace sashay
