/*
 * Plays small hand-made clips through an Animator and reads the result off the height of one
 * joint, the hips. The controller's clips keep the hips at different heights, so a single y value
 * tells which state plays and how far a blend has come. A test sets parameters or calls the
 * animator, runs frames on the fixture's clock, and compares state, time and height. The default
 * frame of 0.125 s is exact in binary, so several frames add up without rounding.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <memory>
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
using ::testing::HasSubstr;
using Path = ClipData::Path;
using ParameterType = AnimatorController::ParameterType;

// Times and values run in parallel, one Vec4 per key: x, y, z for a position or scale, and x, y,
// z, w for a rotation's quaternion.
ClipData::Channel Channel(std::string node, Path path, std::vector<float> times, std::vector<Vec4> values,
                          bool isStep = false) {
  return {std::move(node), path, std::move(times), std::move(values), isStep};
}

// A clip that holds the hips at one height, or moves them from one height to another over its length.
std::shared_ptr<const ClipData> Hips(std::string name, float from, float to, float length = 1) {
  auto clip = std::make_shared<ClipData>();
  clip->name = std::move(name);
  clip->length = length;
  clip->channels.push_back(Channel("hips", Path::Position, {0, length}, {Vec4(0, from, 0, 0), Vec4(0, to, 0, 0)}));
  return clip;
}

// idle, walk and run hold the hips at 0, 1 and 2; Show at 10; Jump rises from 0 to 1 and does not loop.
std::shared_ptr<AnimatorController> Controller() {
  auto controller = std::make_shared<AnimatorController>();
  // Move has to come first: tests reach it as states[0], with idle, walk and run as motions 0 to
  // 2, and Show as states[1].
  controller->AddMove(Hips("idle", 0, 0), Hips("walk", 1, 1), Hips("run", 2, 2));
  controller->AddState("Show", Hips("show", 10, 10));
  controller->AddState("Jump", Hips("jump", 0, 1), false);
  controller->AddState("Sit", Hips("sit", -1, -1));
  controller->AddParameter("JumpTrigger", ParameterType::Trigger);
  controller->AddParameter("MoveTrigger", ParameterType::Trigger);
  controller->AddParameter("isSit", ParameterType::Bool);
  controller->AddTransition("", "Jump", "JumpTrigger", true, 0);
  controller->AddTransition("", "Move", "MoveTrigger", true, 0);
  controller->AddTransition("Move", "Sit", "isSit", true, 0);
  controller->AddTransition("Sit", "Move", "isSit", false, 0);
  return controller;
}

// Gives a test a figure whose animator stands in Move before a frame has run. Members are built in
// the order declared, which later ones rely on: `body` needs the scene, and `animator` refers into
// `body`.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { animator.SetController(controller); }

  void Frame(float seconds = 0.125f) {
    // Step takes no time of its own, so the clock has to begin the frame before it.
    time.BeginFrame(seconds);
    animation.Step();
  }
  void Frames(int count, float seconds = 0.125f) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  float HipsY(const Object& root) const { return root.Find("hips")->LocalPosition().y; }

  // A figure: the animator on its root, a skeleton below it.
  static Object& Figure(std::string name, Object* parent = nullptr) {
    Object& root = Object::Create(std::move(name), parent);
    root.AddChild("hips").AddChild("holder");
    root.Add<Animator>();
    return root;
  }

  Time time;
  Scheduler scheduler;
  Scene scene{{}};
  Animation animation;
  std::shared_ptr<AnimatorController> controller = Controller();
  Object& body = Figure("body");
  Animator& animator = *body.Get<Animator>();
};

TEST(ClipTest, ChannelsStepOrBlendAndHoldTheirEnds) {
  const auto position = Channel("a", Path::Position, {1, 3}, {Vec4(0), Vec4(4, 2, 0, 0)});
  const auto step = Channel("a", Path::Position, {1, 3}, {Vec4(0), Vec4(4, 2, 0, 0)}, true);
  const Quat quarter = glm::angleAxis(glm::radians(90.f), kUp);
  const auto rotation = Channel("a", Path::Rotation, {0, 1}, {Vec4(0, 0, 0, 1), Vec4(0, quarter.y, 0, quarter.w)});
  struct Case {
    const ClipData::Channel& channel;
    float time;
    Vec4 expected;
  };
  // Half way into a 90 degree turn is 45 degrees, and a quaternion holds the sine and cosine of
  // half the angle, 22.5.
  const float eighth = std::sin(glm::radians(22.5f));
  // Keys lie at 1 and 3: time 0 gives the first value, 2 is half way and gives (2, 1), and 9 holds
  // the last. The stepped channel keeps its first value at 2.9 and changes exactly at 3.
  for (const Case& c : {Case{position, 0, Vec4(0)}, Case{position, 2, Vec4(2, 1, 0, 0)},
                        Case{position, 9, Vec4(4, 2, 0, 0)}, Case{step, 2.9f, Vec4(0)}, Case{step, 3, Vec4(4, 2, 0, 0)},
                        Case{rotation, 0.5f, Vec4(0, eighth, 0, std::cos(glm::radians(22.5f)))}}) {
    const Vec4 sampled = Sample(c.channel, c.time);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(sampled[i], c.expected[i], 1e-5) << "at " << c.time << ", " << i;
  }
}

TEST_F(AnimatorTest, SkeletonMovesNamedJointsAndLeavesTheRest) {
  // The quaternion (0, 1, 0, 0) is a half turn about y, the 180 degrees below. The channel for
  // `nobody` finds no joint and is passed over.
  ClipData clip;
  clip.length = 1;
  clip.channels = {Channel("hips", Path::Rotation, {0}, {Vec4(0, 1, 0, 0)}),
                   Channel("holder", Path::Scale, {0, 1}, {Vec4(1), Vec4(3)}),
                   Channel("nobody", Path::Position, {0}, {Vec4(5)})};
  body.Find("hips")->SetLocalPosition({0, 7, 0});
  Skeleton skeleton;
  skeleton.Bind(body);
  skeleton.Accumulate(clip, 0.5f, 1);
  skeleton.Apply();
  EXPECT_FLOAT_EQ(body.Find("holder")->LocalScale().x, 2);
  EXPECT_NEAR(body.Find("hips")->LocalEulerAngles().y, 180, 1e-3);
  EXPECT_EQ(HipsY(body), 7) << "no channel moves the hips' position";

  // Scale 1 at weight 1 and scale 3 at weight 3 give (1 + 9) / 4 = 2.5. Apply must have cleared
  // the earlier round: its scale 2 at weight 1 would pull the mean down to 12 / 5 = 2.4.
  skeleton.Accumulate(clip, 0, 1);
  skeleton.Accumulate(clip, 1, 3);
  skeleton.Apply();
  EXPECT_FLOAT_EQ(body.Find("holder")->LocalScale().x, 2.5f) << "a weighted mean";
}

TEST_F(AnimatorTest, MoveBlendsIdleWalkAndRunBySpeed) {
  struct Case {
    float speed, hips;
  };
  // Idle, walk and run sit at speeds 0, 0.5 and 1, and neighbours blend linearly: 0.75 lies half
  // way between walk and run, so 1.5. Speed 3 stays at run.
  for (const Case& c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.75f, 1.5f}, Case{1, 2}, Case{3, 2}}) {
    animator.SetFloat("Speed", c.speed);
    Frame();
    EXPECT_FLOAT_EQ(HipsY(body), c.hips) << "speed " << c.speed;
  }
  EXPECT_EQ(animator.CurrentState(), "Move");
}

TEST_F(AnimatorTest, DampedSpeedEasesInWithoutOvershoot) {
  std::vector<float> speeds;
  for (int i = 0; i < 60; ++i) {
    // The time step is an argument, so the value moves with each call although no frame runs. Six
    // calls make 0.1 s, one damping time, after which speeds[5] must still lag.
    animator.SetFloat("Speed", 1, 0.1f, 1.f / 60);
    speeds.push_back(animator.GetFloat("Speed"));
  }
  EXPECT_GT(speeds[0], 0);
  EXPECT_LT(speeds[5], 0.9f) << "it lags behind";
  EXPECT_GT(speeds[30], 0.99f);
  EXPECT_TRUE(std::ranges::is_sorted(speeds));
  EXPECT_LE(speeds.back(), 1);
  // A released stick: back towards 0.
  for (int i = 0; i < 60; ++i) animator.SetFloat("Speed", 0, 0.1f, 1.f / 60);
  EXPECT_LT(animator.GetFloat("Speed"), 0.01f);
  EXPECT_GE(animator.GetFloat("Speed"), 0);
}

TEST_F(AnimatorTest, TriggerPlaysAStateThatReturnsToMoveAtItsEnd) {
  animator.SetTrigger("JumpTrigger");
  Frames(4);
  EXPECT_EQ(animator.CurrentState(), "Jump");
  EXPECT_FALSE(animator.GetBool("JumpTrigger")) << "taking the transition clears the trigger";
  EXPECT_FLOAT_EQ(HipsY(body), 0.5f);
  // The jump is over after eight frames, 1 s in all. The current state now reads Move, while the
  // pose still fades from the jump over the next 0.25 s.
  Frames(4);
  EXPECT_EQ(animator.CurrentState(), "Move");
  EXPECT_TRUE(animator.IsInTransition());
  Frame();
  EXPECT_FLOAT_EQ(HipsY(body), 0.5f) << "half way from the jump's last frame to idle";
  Frame();
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(HipsY(body), 0);

  animator.SetTrigger("MoveTrigger");  // Into the state that plays already: cleared, and nothing else.
  Frame();
  EXPECT_FALSE(animator.GetBool("MoveTrigger"));
  // Three frames have run since Move began, 3 x 0.125 = 0.375; a restart would have set the time
  // back.
  EXPECT_NEAR(animator.NormalizedTime(), 0.375f, 1e-5) << "Move goes on";
}

TEST_F(AnimatorTest, BoolsLeadThereAndBack) {
  animator.SetBool("isSit", true);
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Sit");
  EXPECT_EQ(HipsY(body), -1);
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Sit") << "a bool stays set";
  animator.SetBool("isSit", false);
  Frame();
  EXPECT_EQ(animator.CurrentState(), "Move");
}

TEST_F(AnimatorTest, CrossFadeBlendsAndPlayCuts) {
  animator.CrossFade("Show", 1);
  Frames(4);
  EXPECT_FLOAT_EQ(HipsY(body), 5);
  EXPECT_EQ(animator.CurrentState(), "Show");
  // Starts half way into the jump, so one frame later the hips are at 0.5 + 0.125 = 0.625. Any
  // remains of the fade would mix in Show's 10.
  animator.Play("Jump", 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(HipsY(body), 0.625f);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_FLOAT_EQ(animator.StateLength("Jump"), 1);
}

TEST_F(AnimatorTest, ReactivationReturnsToTheFirstFrameOfMove) {
  animator.SetFloat("Speed", 1);
  animator.Play("Show");
  Frames(3);
  body.SetActive(false);
  Frames(3);
  EXPECT_NEAR(animator.NormalizedTime(), 0.375f, 1e-5) << "an inactive animator does not run";
  // Activation itself resets state, time and parameters, before a frame runs. Had Speed stayed at
  // 1, the frame below would put the hips at 2, the height of run.
  body.SetActive(true);
  EXPECT_EQ(animator.CurrentState(), "Move");
  EXPECT_EQ(animator.NormalizedTime(), 0);
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  Frame();
  EXPECT_EQ(HipsY(body), 0);
}

TEST_F(AnimatorTest, AGarmentResetWithTheBodyStaysInStep) {
  // The garment carries the body's skeleton and shares its clips; it is worn under a bone of the body.
  auto walk = std::make_shared<ClipData>(*Hips("walk", 0, 1, 0.7f));
  walk->channels.push_back(Channel("holder", Path::Rotation, {0, 0.35f, 0.7f},
                                   {Vec4(0, 0, 0, 1), Vec4(0, 0.7071f, 0, 0.7071f), Vec4(0, 0, 0, 1)}));
  controller->states[0].motions[1].clip = walk;
  animator.SetFloat("Speed", 0.8f);
  Frames(5, 0.1f);
  Object& garment = Figure("garment", body.Find("holder"));
  Animator& worn = *garment.Get<Animator>();
  worn.SetController(controller);
  // The body has run for half a second before the garment exists. Rebind takes it back to the
  // start, so both now run from the same time.
  animator.Rebind();
  Frames(3, 0.1f);
  body.SetActive(false);
  body.SetActive(true);
  garment.SetActive(false);
  garment.SetActive(true);
  // The stick climbs from 0 to 1 over seven frames and drops back, so the blend keeps changing.
  // Both animators get the same inputs, which allows exact comparison instead of a tolerance.
  for (int i = 0; i < 40; ++i) {
    const float stick = static_cast<float>(i % 7) / 6;
    for (Animator* each : {&animator, &worn}) each->SetFloat("Speed", stick, 0.1f, 1.f / 30);
    Frame(1.f / 30);
    ASSERT_EQ(animator.NormalizedTime(), worn.NormalizedTime()) << "frame " << i;
    ASSERT_EQ(body.Find("hips")->LocalPose().position, garment.Find("hips")->LocalPose().position) << "frame " << i;
    ASSERT_EQ(body.Find("holder")->LocalRotation(), garment.Find("holder")->LocalRotation()) << "frame " << i;
  }
  // Guards against a false pass: two figures that both stand still would agree as well.
  EXPECT_GT(HipsY(garment), 0) << "it did walk";
}

TEST_F(AnimatorTest, ClipEventsFireAsTheStatePassesThem) {
  auto show = std::make_shared<ClipData>(*Hips("show", 10, 10));
  show->events = {{0, "start"}, {0.25f, "step"}};
  controller->states[1].motions[0].clip = show;
  std::vector<std::string> heard;
  animator.onClipEvent.AddListener([&](const std::string& name) { heard.push_back(name); });
  animator.Play("Show");
  // Ten frames make 1.25 s of a looping one-second clip: start at 0, step at 0.25, start again at
  // 1 and step at 1.25. Events exactly on a frame's time count.
  Frames(10);
  EXPECT_THAT(heard, ElementsAre("start", "step", "start", "step"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
  std::vector<std::string> errors;
  const Log::Listener listener([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  animator.Play("Fly");
  animator.SetFloat("Height", 1);
  EXPECT_EQ(animator.CurrentState(), "Move");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("body: the animator has no state \"Fly\""));
  EXPECT_THAT(errors[1], HasSubstr("\"Height\""));
}

}  // namespace
}  // namespace sashay
