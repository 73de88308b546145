/*
 * Makes the figure's animation clips out of formulas, with a JSON description of the states that
 * play them. BakeClips looks up each clip of the recipe either among the motions, which are
 * functions of seconds, or as a routine of moves, which are functions of beats. Both are written
 * as a Pose in degrees, and ToPosed makes quaternions of it before anything is blended. ClipMaker
 * then samples the clip evenly, raises samples that would go through the floor, and drops the keys
 * that linear blending can do without.
 */
#include "bake/clips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <fmt/core.h>

namespace sashay::bake {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The bones the moves turn, by their place in a pose.
enum Bone {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  // The right arm is followed by the left arm, four bones each, and further down the right leg by
  // the left leg, three each. LeftOf counts on these distances.
  kRightShoulder,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftShoulder,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kBoneCount
};
// In the order of Bone: ClipMaker uses one index for the name, the node and the turn, so a bone
// added to one list must go to the same place in the other.
constexpr std::array<std::string_view, kBoneCount> kBoneNames{
    "Hips",          "Spine",     "Chest",        "Neck",         "Head",         "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand", "LeftShoulder", "LeftUpperArm", "LeftLowerArm", "LeftHand",      "RightUpperLeg",
    "RightLowerLeg", "RightFoot", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot"};

// Degrees in the figure's own axes, the bone unturned at rest: x leans forward (a limb swings back), y turns
// to the figure's right, z tilts to its left (the right arm rises sideways); w twists a limb about its
// length first. The left side is written as the right and mirrored.
struct Pose {
  // Zero leaves a bone as it is at rest. Contributions are added axis by axis in degrees, so
  // Stance and a move's own angles simply sum up, whatever order they are added in.
  std::array<Vec4, kBoneCount> turn{};
  Vec3 lift{0};  // Of the hips.

  // Adds a right-side turn to the right bone and its mirror image to the left one.
  void Both(Bone right, Vec4 degrees) {
    turn[right] += degrees;
    turn[LeftOf(right)] += Mirror(degrees);
  }
  void Right(Bone right, Vec4 degrees) { turn[right] += degrees; }
  // A turn written as for the right side, given to the left.
  void Left(Bone right, Vec4 degrees) { turn[LeftOf(right)] += Mirror(degrees); }
  // Holds for right arm and leg bones alone: kRightUpperArm is 6 and gives 10, kRightUpperLeg is
  // 13 and gives 16. A bone of the trunk or of the left side would land on an unrelated one.
  static std::size_t LeftOf(Bone right) { return right <= kRightHand ? right + 4u : right + 3u; }
  // Mirroring left to right keeps a turn about the sideways axis and reverses the others: {-30, 0,
  // 25, 0} becomes {-30, 0, -25, 0}. Two limbs given the same numbers therefore move
  // symmetrically, and numbers of opposite sign in y or z send both to the same side.
  static Vec4 Mirror(Vec4 d) { return {d.x, -d.y, -d.z, -d.w}; }
};

Quat Turn(Vec4 d) {
  auto about = [](float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
  // The rightmost factor acts first. Both w and y turn about the up axis, but w comes before the
  // tilt and the lean, where it rolls a hanging limb in place, while y comes last and swings the
  // leaning limb round the body.
  return about(d.y, kUp) * about(d.x, kRight) * about(d.z, kForward) * about(d.w, kUp);
}

// What a clip is made of: its pose at each moment, as turns.
struct Posed {
  std::array<Quat, kBoneCount> turn;
  Vec3 lift{0};
};

Posed ToPosed(const Pose& pose) {
  Posed posed;
  for (int b = 0; b < kBoneCount; ++b) posed.turn[std::size_t(b)] = Turn(pose.turn[std::size_t(b)]);
  posed.lift = pose.lift;
  return posed;
}

// At t = 0 this is a, at 1 it is b. slerp takes the shorter way round, so a difference of a whole
// turn blends as no turn at all; Spin makes use of that at its end.
Posed Blend(const Posed& a, const Posed& b, float t) {
  Posed made;
  for (std::size_t i = 0; i < made.turn.size(); ++i) made.turn[i] = glm::slerp(a.turn[i], b.turn[i], t);
  made.lift = glm::mix(a.lift, b.lift, t);
  return made;
}

float Smooth(float t) {
  // The clamp lets callers pass times outside their range, and holds the end values there. In
  // between, the curve starts and ends with no speed: 0.25 gives 0.16, 0.5 gives 0.5 and 0.75
  // gives 0.84.
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}
// Counted in whole cycles: Wave(0.25) is 1 and Wave(0.5) is 0. Subtracting from the argument makes
// a part lag behind the rest, so Wave(p - 0.08f) peaks at p = 0.33.
float Wave(float cycles) { return std::sin(2 * kPi * cycles); }
float Cosine(float cycles) { return std::cos(2 * kPi * cycles); }
// 1 on the beat, falling to 0 half way to the next: the dip of a bounce.
float Dip(float beat) { return 0.5f + 0.5f * Cosine(beat); }

// Standing easy: arms a little in and soft at the elbow.
Pose Stance() {
  // The base that the other poses add to. A pose that needs exact arm angles has to clear these
  // first.
  Pose pose;
  pose.Both(kRightUpperArm, {2, 0, 1, 0});
  pose.Both(kRightLowerArm, {-12, 0, 0, 0});
  pose.Both(kRightHand, {-6, 0, 2, 0});
  return pose;
}

// Hand on the hip: the upper arm turned in and out to the side, the elbow folded back to the waist.
void HandOnHip(Pose& pose, bool isRight) {
  // The angles are added, so the caller clears the upper and lower arm beforehand. The twist of
  // -90 is what makes this work: an elbow that would fold forward now folds inward, towards the
  // waist.
  auto set = [&](Bone bone, Vec4 d) { isRight ? pose.Right(bone, d) : pose.Left(bone, d); };
  set(kRightUpperArm, {8, 0, 62, -90});
  set(kRightLowerArm, {-80, 0, 0, 0});
  set(kRightHand, {0, 0, -30, 0});
}

// ---- The move blend: idle, walk and run -------------------------------------------------------------

Pose Idle(float t, float length) {
  Pose pose = Stance();
  // The waves here and below run one or two whole cycles over the clip, so its last sample equals
  // its first and it loops without a jump. A breath takes half as long as a sway. A frequency
  // added here has to be a whole number too.
  float sway = Wave(t / length), breath = Wave(2 * t / length), late = Wave(t / length - 0.08f);
  // The dip goes from 0 at breath = 1 to -0.003 at breath = -1, so breathing never raises the hips
  // above their rest height.
  pose.lift = {0.008f * sway, -0.003f * (1 - breath) * 0.5f, 0};
  pose.turn[kHips] += Vec4(0, 2 * sway, 2.2f * sway, 0);
  pose.turn[kSpine] += Vec4(1, 0, -1.2f * sway, 0);
  pose.turn[kChest] += Vec4(-1.5f * breath, -1.5f * sway, -1.5f * sway, 0);
  pose.Both(kRightShoulder, {0, 0, 1.2f * breath, 0});
  pose.turn[kNeck] += Vec4(1, 0, -0.6f * late, 0);
  pose.turn[kHead] += Vec4(2 + 1.2f * Wave(2 * t / length - 0.1f), 3 * Wave(t / length + 0.2f), 2.5f * late, 0);
  // The feet stay put while the hips roll: the thighs take the roll back.
  pose.turn[kRightUpperLeg] += Vec4(0, 0, -2.2f * sway, 0);
  pose.turn[kLeftUpperLeg] += Vec4(0, 0, -2.2f * sway, 0);
  // The leg that bears less weight softens at the knee.
  pose.turn[kRightLowerLeg] += Vec4(5 * std::max(0.f, -sway), 0, 0, 0);
  pose.turn[kLeftLowerLeg] += Vec4(5 * std::max(0.f, sway), 0, 0, 0);
  // Thigh and foot share out the bend of the knee, -2.5 + 5 - 2.5 = 0, so the sole keeps its angle
  // to the floor.
  pose.turn[kRightUpperLeg] += Vec4(-2.5f * std::max(0.f, -sway), 0, 0, 0);
  pose.turn[kLeftUpperLeg] += Vec4(-2.5f * std::max(0.f, sway), 0, 0, 0);
  pose.turn[kRightFoot] += Vec4(-2.5f * std::max(0.f, -sway), 0, 0, 0);
  pose.turn[kLeftFoot] += Vec4(-2.5f * std::max(0.f, sway), 0, 0, 0);
  pose.Both(kRightUpperArm, {1.5f * Wave(t / length + 0.3f), 0, 1.5f * breath, 0});
  return pose;
}

// One leg through a stride at phase p (0 passing under the body, 0.25 the heel strikes, 0.75 the toe leaves).
void Stride(Pose& pose, bool isRight, float p, float reach, float lift, float push) {
  float thigh = -reach * Wave(p);
  // Above zero during the half cycle in which the leg swings forward, and 1 as it passes under the
  // body. The clamp is needed, because pow with a negative base and a broken exponent gives NaN.
  float swing = std::pow(std::max(0.f, Cosine(p)), 1.5f);
  float knee = 5 + lift * swing + 9 * std::pow(std::max(0.f, Cosine(2 * (p - 0.34f))), 4.f) * (p > 0.2f && p < 0.5f);
  // The foot is set by the ground: flat while it bears, toes up at the strike, heel up as it pushes off.
  float strike = std::exp(-std::pow((p - 0.25f) / 0.06f, 2.f)), off = std::exp(-std::pow((p - 0.68f) / 0.07f, 2.f));
  // The first term takes back what thigh and knee have turned, which keeps the sole level: at p =
  // 0.5 the thigh is at 0 and the knee at 5, so the foot is at about -5. At mid swing only 0.4 of
  // it is left and the toes hang down by 12.
  float foot = -(thigh + knee) * (1 - swing * 0.6f) - 16 * strike + push * off + 12 * swing;
  auto set = [&](Bone bone, Vec4 d) { isRight ? pose.Right(bone, d) : pose.Left(bone, d); };
  set(kRightUpperLeg, {thigh, 0, 0, 0});
  set(kRightLowerLeg, {knee, 0, 0, 0});
  set(kRightFoot, {foot, 0, 0, 0});
}

Pose Locomotion(float t, float length, bool isRun) {
  Pose pose = Stance();
  // The clip is one full cycle, a step of each leg. BakeClips places its step events by this
  // phase.
  float p = t / length;
  float reach = isRun ? 38.f : 24.f, lift = isRun ? 95.f : 48.f, push = isRun ? 30.f : 22.f;
  Stride(pose, true, p, reach, lift, push);
  // Half a cycle apart, one thigh is furthest back when the other is furthest forward.
  Stride(pose, false, p + 0.5f, reach, lift, push);
  // s is 1 with the right leg furthest forward and -1 with the left. bob goes round twice, once
  // for each step: 1 as the legs pass and -1 when they are furthest apart. A walk follows it, with
  // the hips between 0.007 and -0.015; a run goes against it, between -0.048 and 0.008.
  float s = Wave(p), bob = Cosine(2 * p);
  // Lowest as a heel strikes; a run is highest between its strides.
  pose.lift.y = isRun ? 0.028f * (-bob) - 0.02f : 0.011f * bob - 0.004f;
  // The weight shifts over the leg that bears it, a little after it lands, and the hip of the swinging leg
  // drops; the chest rolls back against it a moment later.
  float weight = Wave(p - 0.2f);
  pose.lift.x = 0.013f * weight * (isRun ? 0.5f : 1.f);
  // The pelvis turns with the leg that reaches, the shoulders against it, and the head keeps looking ahead.
  pose.turn[kHips] += Vec4(isRun ? 6 : 0, -7 * s, 4 * weight * (isRun ? 0.5f : 1.f), 0);
  pose.turn[kSpine] += Vec4(isRun ? 8 : 3, 6 * s, -2.5f * Wave(p - 0.28f) * (isRun ? 0.5f : 1.f), 0);
  pose.turn[kChest] += Vec4(isRun ? 3 : 1 - 1.5f * bob, 8 * s, 0, 0);
  // Turns add up along the trunk: -7 at the hips, 6 at the spine and 8 at the chest leave the
  // shoulders about 7 degrees against the hips. Neck and head take 6.5 of that off again, so the
  // face stays nearly ahead. Changing one of these means changing the others.
  pose.turn[kNeck] += Vec4(isRun ? -8 : -2, -4 * s, 0, 0);
  pose.turn[kHead] +=
      Vec4((isRun ? -4 : 0) + 2.5f * Cosine(2 * (p - 0.07f)), -2.5f * Wave(p - 0.08f), 1.2f * Wave(p - 0.1f), 0);
  // Arms against the legs, the forearm a beat behind the upper arm.
  float armReach = isRun ? 34.f : 24.f;
  // A positive x swings a limb back, so the right arm is back while the right leg is forward.
  pose.Right(kRightUpperArm, {armReach * s, 0, 3, 0});
  pose.Left(kRightUpperArm, {-armReach * s, 0, 3, 0});
  float bend = isRun ? 70.f : 12.f;
  // max lets the elbow fold further only in the half cycle in which its arm swings forward. With
  // Stance's 12, a walking elbow goes from 24 to 36 degrees.
  pose.Right(kRightLowerArm, {-bend - (isRun ? 14.f : 12.f) * std::max(0.f, -Wave(p - 0.08f)), 0, 0, 0});
  pose.Left(kRightLowerArm, {-bend - (isRun ? 14.f : 12.f) * std::max(0.f, Wave(p - 0.08f)), 0, 0, 0});
  pose.Both(kRightHand, {isRun ? -10.f : 0.f, 0, 0, 0});
  return pose;
}

// ---- Reactions, posed by key poses eased into each other ----------------------------------------------

struct Key {
  float time;
  Pose pose;
};

Posed Keyed(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().time) return ToPosed(keys.front().pose);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (t <= keys[i + 1].time) {
      float f = Smooth((t - keys[i].time) / (keys[i + 1].time - keys[i].time));
      return Blend(ToPosed(keys[i].pose), ToPosed(keys[i + 1].pose), f);
    }
  return ToPosed(keys.back().pose);
}

// The key times are seconds from the start and do not stretch with the clip's length; the same
// goes for Jump and Cute.
Posed Show(float t, float) {
  Pose ready = Stance(), dip = Stance(), hit = Stance(), settle;
  dip.lift.y = -0.025f;
  dip.Both(kRightLowerLeg, {10, 0, 0, 0});
  dip.Both(kRightUpperLeg, {-6, 0, 0, 0});
  dip.Both(kRightUpperArm, {8, 0, -4, 0});
  dip.turn[kSpine] += Vec4(5, 0, 0, 0);
  // Ta-da: weight on the right leg, right hand on the hip, left arm thrown up and out, head tipped to it.
  hit.lift = {0.018f, 0, 0};
  hit.turn[kHips] += Vec4(0, 8, 5, 0);
  hit.turn[kSpine] += Vec4(-3, 0, -4, 0);
  hit.turn[kChest] += Vec4(-4, -6, -3, 0);
  hit.turn[kHead] += Vec4(-4, -10, -12, 0);
  // Takes back the 5 degrees that the hips tilt, so the standing leg keeps its direction.
  hit.turn[kRightUpperLeg] += Vec4(0, 0, -5, 0);
  hit.Left(kRightUpperLeg, {-10, 0, -3, 0});
  hit.Left(kRightLowerLeg, {22, 0, 0, 0});
  hit.Left(kRightFoot, {-6, 0, 0, 0});
  // HandOnHip adds to what is there, so Stance's angles for this arm have to go first.
  hit.turn[kRightUpperArm] = {};
  hit.turn[kRightLowerArm] = {};
  hit.turn[kRightHand] = {};
  HandOnHip(hit, true);
  hit.Left(kRightUpperArm, {-35, 0, 110, 0});
  hit.Left(kRightLowerArm, {-14, 0, 0, 0});
  hit.Left(kRightHand, {20, 0, 0, 0});
  // Copied once hit is complete; the lines below are differences from it. Keyed returns to hit at
  // 2.2, so the figure drifts slowly instead of freezing.
  settle = hit;
  settle.turn[kHead] += Vec4(2, 0, 3, 0);
  settle.Left(kRightUpperArm, {4, 0, -6, 0});
  settle.lift.y = -0.006f;
  return Keyed({{0, ready}, {0.3f, dip}, {0.62f, hit}, {0.8f, settle}, {2.2f, hit}, {2.8f, hit}}, t);
}

Posed Jump(float t, float) {
  Pose stand = Stance(), crouch = Stance(), launch = Stance(), air = Stance(), land = Stance();
  crouch.lift.y = -0.11f;
  // Thigh, knee and foot sum to zero, -45 + 80 - 35, which keeps the sole flat on the floor. land
  // does the same with -35 + 62 - 27. Change the three together.
  crouch.Both(kRightUpperLeg, {-45, 0, 0, 0});
  crouch.Both(kRightLowerLeg, {80, 0, 0, 0});
  crouch.Both(kRightFoot, {-35, 0, 0, 0});
  crouch.turn[kSpine] += Vec4(22, 0, 0, 0);
  crouch.turn[kHead] += Vec4(-14, 0, 0, 0);
  crouch.Both(kRightUpperArm, {40, 0, 4, 0});
  launch.lift.y = 0.05f;
  launch.Both(kRightFoot, {30, 0, 0, 0});
  launch.Both(kRightUpperArm, {-150, 0, 20, 0});
  launch.turn[kSpine] += Vec4(-6, 0, 0, 0);
  // Ground raises a pose but never lowers it, so the height of the jump has to come from here and
  // is left as it is.
  air.lift.y = 0.24f;
  air.Both(kRightUpperLeg, {-25, 0, 4, 0});
  air.Both(kRightLowerLeg, {60, 0, 0, 0});
  air.Both(kRightFoot, {15, 0, 0, 0});
  air.Both(kRightUpperArm, {-160, 0, 40, 0});
  air.Both(kRightLowerArm, {-20, 0, 0, 0});
  air.turn[kHead] += Vec4(-10, 0, 0, 0);
  land.lift.y = -0.08f;
  land.Both(kRightUpperLeg, {-35, 0, 0, 0});
  land.Both(kRightLowerLeg, {62, 0, 0, 0});
  land.Both(kRightFoot, {-27, 0, 0, 0});
  land.turn[kSpine] += Vec4(14, 0, 0, 0);
  land.turn[kHead] += Vec4(6, 0, 0, 0);
  land.Both(kRightUpperArm, {-30, 0, 45, 0});
  return Keyed({{0, stand}, {0.28f, crouch}, {0.42f, launch}, {0.62f, air}, {0.84f, land}, {1.3f, stand}}, t);
}

Posed Cute(float t, float) {
  Pose base = Stance(), cute = Stance();
  // Hands together under the chin, a lean and a tilt, one foot kicked up behind.
  cute.turn[kSpine] += Vec4(7, 0, 0, 0);
  cute.turn[kChest] += Vec4(4, 0, 3, 0);
  cute.turn[kHead] += Vec4(4, 6, 16, 0);
  cute.Both(kRightUpperArm, {-30, 0, -10, -50});
  cute.Both(kRightLowerArm, {-128, 0, 0, 0});
  cute.Both(kRightHand, {-20, 0, 0, 0});
  cute.Left(kRightUpperLeg, {6, 0, 0, 0});
  cute.Left(kRightLowerLeg, {75, 0, 0, 0});
  cute.Left(kRightFoot, {25, 0, 0, 0});
  cute.lift = {0.012f, -0.005f, 0};
  // A copy of cute with differences added: the tilt of the head goes from 16 to 6 degrees and the
  // raised knee from 75 to 50.
  Pose swing = cute;
  swing.turn[kHead] += Vec4(0, -6, -10, 0);
  swing.turn[kHips] += Vec4(0, 0, 4, 0);
  swing.Left(kRightLowerLeg, {-25, 0, 0, 0});
  // Stays in the pose at the end, where Jump goes back to Stance.
  return Keyed({{0, base}, {0.35f, cute}, {0.95f, swing}, {1.55f, cute}, {2.4f, cute}}, t);
}

// ---- Moves on a beat: each is a pose at a beat counted from the start of the move -----------------------

using Move = std::function<Pose(float beat, float beats)>;

// Routine also asks a move for beats up to half a beat before its start and after its end, to
// blend it with its neighbours. A move therefore has to give a sensible pose there too, not just
// from 0 to its length.
Pose Sway(float b, float) {
  Pose pose = Stance();
  // s is 0 on the beat and reaches 1 and -1 by turns half way between beats, so a sway to both
  // sides takes two beats. d is 1 on every beat. Several moves below use the same pair.
  float s = std::sin(kPi * b), d = Dip(b);
  pose.lift = {0.03f * s, -0.018f * d, 0};
  pose.turn[kHips] += Vec4(0, 0, 5 * s, 0);
  pose.turn[kChest] += Vec4(0, 0, -7 * s, 0);
  pose.turn[kHead] += Vec4(0, 0, 6 * std::sin(kPi * (b - 0.2f)), 0);
  pose.Both(kRightLowerLeg, {12 * d, 0, 0, 0});
  pose.Both(kRightUpperLeg, {-6 * d, 0, 0, 0});
  // Both thighs take back the tilt of the hips, as in Idle, so the legs stay upright while the
  // hips swing.
  pose.turn[kRightUpperLeg] += Vec4(0, 0, -5 * s, 0);
  pose.turn[kLeftUpperLeg] += Vec4(0, 0, -5 * s, 0);
  pose.Right(kRightUpperArm, {-10, 0, 22 + 16 * s, 0});
  pose.Left(kRightUpperArm, {-10, 0, 22 - 16 * s, 0});
  pose.Both(kRightLowerArm, {-30, 0, 0, 0});
  return pose;
}

Pose StepClap(float b, float) {
  Pose pose = Stance();
  float s = std::sin(kPi * b), d = Dip(b);
  pose.lift = {0.045f * s, -0.015f * d, 0};
  pose.turn[kHips] += Vec4(0, 6 * s, 3 * s, 0);
  pose.turn[kChest] += Vec4(0, -4 * s, 0, 0);
  // The leg that the step leaves taps in beside the other.
  pose.Right(kRightUpperLeg, {-8 * std::max(0.f, -s), 0, -4 * s, 0});
  // Each max picks one half of the sway, so one knee bends at a time: the right one while the body
  // is to the left, the left one while it is to the right.
  pose.Right(kRightLowerLeg, {22 * std::max(0.f, -s), 0, 0, 0});
  pose.Left(kRightUpperLeg, {-8 * std::max(0.f, s), 0, 4 * s, 0});
  pose.Left(kRightLowerLeg, {22 * std::max(0.f, s), 0, 0, 0});
  // Hands meet in front of the chest on each beat.
  float open = 1 - d;
  pose.Both(kRightUpperArm, {-48, 0, -8 + 26 * open, 50});
  pose.Both(kRightLowerArm, {-70 + 15 * open, 0, 0, 0});
  pose.turn[kHead] += Vec4(-4 * d, 0, 4 * s, 0);
  return pose;
}

Pose WaveHigh(float b, float) {
  Pose pose = Stance();
  float s = std::sin(kPi * b), d = Dip(b);
  pose.lift = {-0.02f * s, -0.012f * d, 0};
  pose.turn[kHips] += Vec4(0, 0, -4 * s, 0);
  pose.turn[kChest] += Vec4(-4, 0, 6 * s, 0);
  pose.turn[kHead] += Vec4(-8, 0, 5 * std::sin(kPi * (b - 0.25f)), 0);
  // Opposite signs here, since Left mirrors what it gets: at s = 1 the arms stand at 126 and 102
  // degrees, which makes both lean to the same side. With equal signs they would open and close
  // instead.
  pose.Right(kRightUpperArm, {0, 0, 114 + 12 * s, 0});
  pose.Left(kRightUpperArm, {0, 0, 114 - 12 * s, 0});
  pose.Both(kRightLowerArm, {-14, 0, -16, 0});
  pose.Right(kRightLowerArm, {0, 0, 10 * std::sin(kPi * (b - 0.3f)), 0});
  pose.Left(kRightLowerArm, {0, 0, -10 * std::sin(kPi * (b - 0.3f)), 0});
  pose.Both(kRightLowerLeg, {10 * d, 0, 0, 0});
  pose.Both(kRightUpperLeg, {-5 * d, 0, 0, 0});
  return pose;
}

Pose HipShake(float b, float) {
  Pose pose = Stance();
  float s = Wave(b * 0.5f), quick = Wave(b);
  // Both arms are cleared for HandOnHip, which adds its angles.
  pose.turn[kRightUpperArm] = pose.turn[kLeftUpperArm] = pose.turn[kRightLowerArm] = pose.turn[kLeftLowerArm] = {};
  HandOnHip(pose, true);
  HandOnHip(pose, false);
  pose.lift = {0.03f * s, -0.02f, 0};
  pose.turn[kHips] += Vec4(0, 8 * quick, 6 * s, 0);
  // Spine and chest take back the whole turn of the hips, 8 - 5 - 3 = 0, so the shoulders keep
  // facing ahead while the hips shake.
  pose.turn[kSpine] += Vec4(0, -5 * quick, -5 * s, 0);
  pose.turn[kChest] += Vec4(0, -3 * quick, -4 * s, 0);
  pose.turn[kHead] += Vec4(0, 0, 5 * Wave(b * 0.5f - 0.1f), 0);
  pose.Both(kRightUpperLeg, {-8, 0, 0, 0});
  pose.Both(kRightLowerLeg, {16, 0, 0, 0});
  pose.turn[kRightUpperLeg] += Vec4(-6 * std::max(0.f, s), 0, -10 * s, 0);
  pose.turn[kLeftUpperLeg] += Vec4(-6 * std::max(0.f, -s), 0, -10 * s, 0);
  pose.Right(kRightLowerLeg, {14 * std::max(0.f, s), 0, 0, 0});
  pose.Left(kRightLowerLeg, {14 * std::max(0.f, -s), 0, 0, 0});
  return pose;
}

Pose Point(float b, float) {
  Pose pose = Stance();
  // Up to the right on one beat, down across the body on the next; the other hand on the hip.
  float up = 0.5f + 0.5f * Cosine(b * 0.5f), d = Dip(b);
  pose.turn[kLeftUpperArm] = pose.turn[kLeftLowerArm] = {};
  HandOnHip(pose, false);
  // up is 1 on even beats and 0 on odd ones, and each mix goes from its value for down to its
  // value for up: this arm tilts between -18 and 118 degrees. Only the left arm was cleared, so
  // Stance's small angles still add to these.
  pose.Right(kRightUpperArm, {glm::mix(-30.f, -20.f, up), 0, glm::mix(-18.f, 118.f, up), 0});
  pose.Right(kRightLowerArm, {-4, 0, 0, 0});
  pose.lift = {glm::mix(-0.03f, 0.03f, up), -0.02f * d, 0};
  pose.turn[kHips] += Vec4(0, glm::mix(12.f, -6.f, up), glm::mix(-6.f, 6.f, up), 0);
  pose.turn[kChest] += Vec4(glm::mix(8.f, -6.f, up), glm::mix(10.f, -6.f, up), glm::mix(4.f, -6.f, up), 0);
  pose.turn[kHead] += Vec4(glm::mix(12.f, -16.f, up), glm::mix(14.f, 10.f, up), glm::mix(-4.f, -8.f, up), 0);
  pose.Right(kRightUpperLeg, {0, 0, glm::mix(0.f, 10.f, up), 0});
  pose.Left(kRightUpperLeg, {-10 * (1 - up), 0, 0, 0});
  pose.Left(kRightLowerLeg, {20 * (1 - up), 0, 0, 0});
  return pose;
}

Pose Pump(float b, float) {
  Pose pose = Stance();
  // The head follows late, its nod coming 0.12 of a beat after the knees give.
  float d = Dip(b), late = Dip(b - 0.12f);
  pose.lift.y = -0.03f * d;
  pose.Both(kRightUpperLeg, {-14 * d, 0, 6, 0});
  pose.Both(kRightLowerLeg, {26 * d, 0, 0, 0});
  pose.Both(kRightFoot, {-10 * d, 0, 0, 0});
  pose.turn[kSpine] += Vec4(6 * d, 0, 0, 0);
  pose.turn[kHead] += Vec4(12 * late - 4, 0, 0, 0);
  // The right fist punches up on the beat; the left swings low.
  pose.Right(kRightUpperArm, {-40 - 110 * (1 - d), 0, 20, 0});
  pose.Right(kRightLowerArm, {-100 + 90 * (1 - d), 0, 0, 0});
  pose.Left(kRightUpperArm, {-20 * d, 0, 12, 0});
  pose.Left(kRightLowerArm, {-60, 0, 0, 0});
  return pose;
}

Pose Spin(float b, float beats) {
  Pose pose = Stance();
  // f is the eased share of the turn. It stays at 1 after the end, and a turn of 360 degrees is
  // the same orientation as none, so the blend into the next move does not unwind the spin. rise
  // is clamped as well, or it would go below zero outside the move.
  float f = Smooth(b / beats), rise = std::sin(kPi * std::clamp(b / beats, 0.f, 1.f));
  pose.turn[kHips] += Vec4(0, 360 * f, 0, 0);
  pose.lift.y = 0.02f * rise;
  pose.Both(kRightUpperArm, {-10, 0, 60 * rise, 0});
  pose.Both(kRightLowerArm, {-25, 0, 0, 0});
  pose.Both(kRightFoot, {18 * rise, 0, 0, 0});
  // The head turns against the spin in its first half and with it in the second, and is in line
  // with the body at the start, the middle and the end.
  pose.turn[kHead] += Vec4(0, -25 * std::sin(2 * kPi * f), 0, 0);
  pose.turn[kChest] += Vec4(0, -10 * rise, 0, 0);
  return pose;
}

Pose Kick(float b, float) {
  Pose pose = Stance();
  // A kick forward on each beat, right then left, with a little hop on the standing foot.
  float phase = std::fmod(b, 2.f), kick = std::sin(kPi * std::fmod(b, 1.f));
  // At b = 2.5 the phase is 0.5, so it is the right leg, and kick is 1: the thigh is 55 degrees
  // forward and the knee has lost its extra bend. At b = 3.5 the left leg does the same.
  bool isRight = phase < 1;
  pose.lift.y = 0.02f * kick - 0.01f;
  auto set = [&](bool right, Bone bone, Vec4 d) { right ? pose.Right(bone, d) : pose.Left(bone, d); };
  set(isRight, kRightUpperLeg, {-55 * kick, 0, 0, 0});
  set(isRight, kRightLowerLeg, {25 * (1 - kick), 0, 0, 0});
  set(isRight, kRightFoot, {20 * kick, 0, 0, 0});
  set(!isRight, kRightLowerLeg, {8 * (1 - kick), 0, 0, 0});
  set(isRight, kRightUpperArm, {25 * kick, 0, 30, 0});
  set(!isRight, kRightUpperArm, {-50 * kick, 0, 30, 0});
  pose.Both(kRightLowerArm, {-50, 0, 0, 0});
  pose.turn[kSpine] += Vec4(-6 * kick, 0, 0, 0);
  pose.turn[kHead] += Vec4(6 * kick, (isRight ? 8.f : -8.f) * kick, 0, 0);
  return pose;
}

Pose Roll(float b, float) {
  Pose pose = Stance();
  // Forearms rolling round each other before the chest, twice a beat; knees bounce.
  float d = Dip(b), a = 2 * kPi * b * 2;
  pose.lift.y = -0.025f * d;
  pose.Both(kRightUpperLeg, {-10 * d, 0, 0, 0});
  pose.Both(kRightLowerLeg, {20 * d, 0, 0, 0});
  // Sine and cosine together lead the upper arm round a small circle. The left arm takes both with
  // the opposite sign, which puts it half a turn away from the right one.
  pose.Right(kRightUpperArm, {-45 + 12 * std::sin(a), 0, -10 + 10 * std::cos(a), 60});
  pose.Left(kRightUpperArm, {-45 - 12 * std::sin(a), 0, -10 - 10 * std::cos(a), 60});
  pose.Both(kRightLowerArm, {-95, 0, 0, 0});
  // A full swing of the hips to both sides takes four beats.
  float s = std::sin(kPi * b * 0.5f);
  pose.turn[kHips] += Vec4(0, 10 * s, 4 * s, 0);
  pose.turn[kChest] += Vec4(6, 8 * s, 0, 0);
  pose.turn[kHead] += Vec4(-3 + 6 * Dip(b - 0.15f), 0, 0, 0);
  return pose;
}

Pose Shimmy(float b, float) {
  Pose pose = Stance();
  float quick = Wave(b * 2), s = std::sin(kPi * b * 0.5f);
  pose.turn[kSpine] += Vec4(-8, 0, 0, 0);
  pose.turn[kChest] += Vec4(-4, 12 * quick, 0, 0);
  pose.Right(kRightShoulder, {0, 10 * quick, 0, 0});
  pose.Left(kRightShoulder, {0, 10 * quick, 0, 0});
  pose.Both(kRightUpperArm, {-10, 0, 50, 0});
  pose.Both(kRightLowerArm, {-40, 0, 0, 0});
  pose.Both(kRightHand, {0, 0, -20, 0});
  pose.lift = {0.03f * s, -0.035f, 0};
  // A held crouch with flat soles: -15 + 28 - 13 = 0.
  pose.Both(kRightUpperLeg, {-15, 0, 0, 0});
  pose.Both(kRightLowerLeg, {28, 0, 0, 0});
  pose.Both(kRightFoot, {-13, 0, 0, 0});
  pose.turn[kHead] += Vec4(-6, -6 * quick, 0, 0);
  return pose;
}

// Stiff angles struck on each beat, with a quick snap between.
Pose Robot(float b, float) {
  // One row for each beat, starting again after four; kHeadTurns goes with the same rows. The
  // angles are whole ones, so Stance's arms are cleared below.
  static const std::array<std::array<Vec4, 4>, 4> kPoses{{
      // right upper, right lower, left upper, left lower
      {{{-90, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 80, 0}, {-90, 0, 0, 0}}},
      {{{0, 0, 80, 0}, {-90, 0, 0, 0}, {-90, 0, 0, 0}, {0, 0, 0, 0}}},
      {{{0, 0, 75, -90}, {-90, 0, 0, 0}, {0, 0, 75, -90}, {-90, 0, 0, 0}}},
      {{{-90, 0, 0, 0}, {-90, 0, 0, 0}, {-90, 0, 0, 0}, {-90, 0, 0, 0}}},
  }};
  static const std::array<float, 4> kHeadTurns{30, -30, 0, 0};
  // floor and not a plain cast, which would round towards zero: a blend asks for beat -0.25, and
  // that belongs to beat -1.
  int beat = int(std::floor(b));
  // The change takes the first fifth of a beat, and the pose is held for the rest. At b = 2.1 the
  // snap is 0.5, half way from row 1 to row 2.
  float snap = Smooth((b - float(beat)) / 0.2f);
  // The remainder of a negative number is negative in C++, so 4 is added before the second one: k
  // = -1 gives row 3.
  auto at = [&](int k, int limb) { return kPoses[std::size_t(((k % 4) + 4) % 4)][std::size_t(limb)]; };
  Pose pose = Stance();
  pose.turn[kRightUpperArm] = pose.turn[kLeftUpperArm] = pose.turn[kRightLowerArm] = pose.turn[kLeftLowerArm] = {};
  auto mix = [&](int limb) { return glm::mix(at(beat - 1, limb), at(beat, limb), snap); };
  pose.Right(kRightUpperArm, mix(0));
  pose.Right(kRightLowerArm, mix(1));
  pose.Left(kRightUpperArm, mix(2));
  pose.Left(kRightLowerArm, mix(3));
  float head =
      glm::mix(kHeadTurns[std::size_t(((beat - 1) % 4 + 4) % 4)], kHeadTurns[std::size_t((beat % 4 + 4) % 4)], snap);
  pose.turn[kHead] += Vec4(0, head, 0, 0);
  pose.turn[kHips] += Vec4(0, -head * 0.3f, 0, 0);
  // Body and knees give at the start of each beat and are up again once the snap is over.
  pose.lift.y = -0.02f * (1 - snap) - 0.01f;
  pose.Both(kRightLowerLeg, {10 * (1 - snap), 0, 0, 0});
  pose.Both(kRightUpperLeg, {-5 * (1 - snap), 0, 0, 0});
  return pose;
}

Pose Heart(float b, float beats) {
  Pose pose = Stance();
  float s = std::sin(kPi * b * 0.5f), hop = std::max(0.f, std::sin(kPi * b));
  // A hand on the heart and the other held out to the audience, reaching on the beat (the arms are too short
  // to frame a heart over the head). The hands go there only inside the move, so blends pass clear of the body.
  float hold = Smooth(b / 0.75f) * Smooth((beats - b) / 0.75f), pulse = Dip(b);
  // hold rises over the first 0.75 of a beat and falls over the last 0.75, so in a move of four
  // beats it is 1 from 0.75 to 3.25. Outside the move it is 0, where the blends to the neighbours
  // take place. In a move of one beat the two slopes overlap and it never reaches 1.
  pose.Left(kRightUpperArm, {-22 * hold, 0, 4 * hold, -62 * hold});
  pose.Left(kRightLowerArm, {-12 - 96 * hold, 0, 0, 0});
  pose.Left(kRightHand, {-10 * hold, 0, 0, 0});
  pose.Right(kRightUpperArm, {(-62 - 10 * pulse) * hold, 0, 28 * hold, 0});
  pose.Right(kRightLowerArm, {-12 + 4 * hold, 0, 0, 0});
  pose.Right(kRightHand, {20 * pulse * hold, 0, 0, 0});
  pose.lift = {0.025f * s, 0.015f * hop, 0};
  pose.turn[kHips] += Vec4(0, 0, 5 * s, 0);
  pose.turn[kChest] += Vec4(0, 0, -8 * s, 0);
  pose.turn[kHead] += Vec4(0, 0, 10 * std::sin(kPi * (b * 0.5f - 0.15f)), 0);
  pose.Both(kRightFoot, {10 * hop, 0, 0, 0});
  pose.Right(kRightLowerLeg, {30 * std::max(0.f, -s), 0, 0, 0});
  pose.Left(kRightLowerLeg, {30 * std::max(0.f, s), 0, 0, 0});
  return pose;
}

Pose JumpingJack(float b, float) {
  Pose pose = Stance();
  // open is 0 on even beats and 1 on odd ones, while air is 0 on each beat: the jumper lands with
  // the limbs closed, then open, and is highest in between.
  float open = 0.5f - 0.5f * Cosine(b * 0.5f), air = std::abs(std::sin(kPi * b));
  pose.lift.y = 0.05f * air - 0.015f;
  pose.Both(kRightUpperArm, {0, 0, 124 * open, 0});
  pose.Both(kRightLowerArm, {-10, 0, 0, 0});
  pose.Both(kRightUpperLeg, {0, 0, 14 * open, 0});
  // The foot takes back the 14 degrees by which the thigh spreads, so the sole lands level.
  pose.Both(kRightFoot, {16 * air, 0, -14 * open, 0});
  pose.Both(kRightLowerLeg, {10 * (1 - air), 0, 0, 0});
  pose.turn[kHead] += Vec4(-6 * open, 0, 0, 0);
  return pose;
}

Pose AirGuitar(float b, float) {
  Pose pose = Stance();
  float strum = Wave(b * 2), bang = Dip(b);
  pose.turn[kSpine] += Vec4(-8 + 12 * bang, 0, 0, 0);
  pose.turn[kChest] += Vec4(4 * bang, 12, 0, 0);
  pose.turn[kHead] += Vec4(18 * Dip(b - 0.1f) - 6, 0, 0, 0);
  pose.Right(kRightUpperArm, {-25, 0, 10, 40});
  // Two strums a beat, with the elbow going between 63 and 107 degrees before Stance's 12 are
  // added.
  pose.Right(kRightLowerArm, {-85 + 22 * strum, 0, 0, 0});
  pose.Left(kRightUpperArm, {-70, 0, -20, 0});
  pose.Left(kRightLowerArm, {-25, 0, 0, 0});
  pose.lift = {0, -0.045f * bang - 0.01f, 0};
  pose.Right(kRightUpperLeg, {-25 * bang, 0, 12, 0});
  pose.Right(kRightLowerLeg, {40 * bang, 0, 0, 0});
  pose.Left(kRightUpperLeg, {10, 0, 12, 0});
  pose.Left(kRightLowerLeg, {15 * bang, 0, 0, 0});
  pose.Both(kRightFoot, {-12 * bang, 0, -10, 0});
  return pose;
}

Pose Salsa(float b, float) {
  Pose pose = Stance();
  // The basic step: forward on one, back on three, hips rolling over the standing leg.
  float step = Wave(b * 0.25f), hip = Wave(b * 0.5f);
  // step takes four beats for a cycle and hip two. The positive half of step brings the right leg
  // forward, the negative half takes the left leg back, and the other leg's thigh stays put
  // meanwhile.
  pose.Right(kRightUpperLeg, {-18 * std::max(0.f, step), 0, 0, 0});
  pose.Right(kRightLowerLeg, {10 + 14 * std::max(0.f, -hip), 0, 0, 0});
  pose.Left(kRightUpperLeg, {18 * std::max(0.f, -step), 0, 0, 0});
  pose.Left(kRightLowerLeg, {10 + 14 * std::max(0.f, hip), 0, 0, 0});
  pose.lift = {0.025f * hip, -0.02f, 0.02f * step};
  pose.turn[kHips] += Vec4(0, 10 * hip, 9 * hip, 0);
  pose.turn[kChest] += Vec4(0, -8 * hip, -7 * hip, 0);
  pose.Both(kRightUpperArm, {-20, 0, 55, 0});
  pose.Both(kRightLowerArm, {-90, 0, 0, 0});
  pose.Right(kRightHand, {0, 0, 15 * hip, 0});
  pose.Left(kRightHand, {0, 0, -15 * hip, 0});
  pose.turn[kHead] += Vec4(-4, 6 * Wave(b * 0.5f - 0.1f), 0, 0);
  return pose;
}

Pose Twist(float b, float) {
  Pose pose = Stance();
  float s = Wave(b * 0.5f), d = Dip(b);
  // Chest and neck undo the turn of the hips, 32 - 26 - 6 = 0, so the face stays ahead. The thighs
  // undo 30 of the 32, so the feet hardly turn.
  pose.turn[kHips] += Vec4(0, 32 * s, 0, 0);
  pose.turn[kChest] += Vec4(0, -26 * s, 0, 0);
  pose.turn[kNeck] += Vec4(0, -6 * s, 0, 0);
  pose.lift.y = -0.05f - 0.02f * d;
  pose.Both(kRightUpperLeg, {-24, 0, 0, 0});
  pose.Both(kRightLowerLeg, {44, 0, 0, 0});
  pose.Both(kRightFoot, {-20, 0, 0, 0});
  pose.turn[kRightUpperLeg] += Vec4(0, -30 * s, 0, 0);
  pose.turn[kLeftUpperLeg] += Vec4(0, -30 * s, 0, 0);
  pose.turn[kSpine] += Vec4(12, 0, 0, 0);
  pose.Right(kRightUpperArm, {-30 - 20 * s, 0, 25, 0});
  pose.Left(kRightUpperArm, {-30 + 20 * s, 0, 25, 0});
  pose.Both(kRightLowerArm, {-80, 0, 0, 0});
  return pose;
}

Pose Bounce(float b, float) {
  Pose pose = Stance();
  // Low and loose: knees give on the beat, arms swing across, the head nods after the body.
  float d = Dip(b), s = std::sin(kPi * b);
  pose.lift = {0.02f * s, -0.04f - 0.035f * d, 0};
  // The three leg angles sum to zero for any d, as the fixed parts -22 + 40 - 18 and the moving
  // parts -12 + 24 - 12 each do, and the tilts 8 and -8 cancel. So the soles stay flat while the
  // knees give.
  pose.Both(kRightUpperLeg, {-22 - 12 * d, 0, 8, 0});
  pose.Both(kRightLowerLeg, {40 + 24 * d, 0, 0, 0});
  pose.Both(kRightFoot, {-18 - 12 * d, 0, -8, 0});
  pose.turn[kSpine] += Vec4(14 + 6 * d, 0, 0, 0);
  pose.turn[kChest] += Vec4(0, 12 * s, 0, 0);
  pose.turn[kHead] += Vec4(-14 + 14 * Dip(b - 0.15f), 0, 0, 0);
  pose.Right(kRightUpperArm, {-30 * s - 10, 0, 10, 0});
  pose.Left(kRightUpperArm, {30 * s - 10, 0, 10, 0});
  pose.Both(kRightLowerArm, {-55, 0, 0, 0});
  return pose;
}

Pose Excited(float t, float) {
  Pose pose = Stance();
  // Quick bounces on the toes, fists pumping at the chest.
  float hop = std::abs(std::sin(2 * kPi * 2 * t)), pump = Wave(4 * t);
  // Scales everything that is added to Stance: in over 0.2 s, out between 1.75 and 2 s. The clip
  // begins and ends in Stance, and stays there if it lasts longer. These are fixed seconds, so a
  // shorter clip would be cut off in the middle of the motion.
  float in = Smooth(t / 0.2f) * Smooth((2 - t) / 0.25f);
  pose.lift.y = 0.025f * hop * in;
  pose.Both(kRightFoot, {18 * in, 0, 0, 0});
  pose.Both(kRightLowerLeg, {6 * (1 - hop) * in, 0, 0, 0});
  pose.Right(kRightUpperArm, {-32 * in, 0, 12 * in, 30 * in});
  pose.Left(kRightUpperArm, {-32 * in, 0, 12 * in, 30 * in});
  pose.Right(kRightLowerArm, {(-110 + 18 * pump) * in, 0, 0, 0});
  pose.Left(kRightLowerArm, {(-110 - 18 * pump) * in, 0, 0, 0});
  pose.turn[kHead] += Vec4(-8 * in + 4 * Wave(4 * t - 0.1f) * in, 0, 6 * Wave(2 * t) * in, 0);
  pose.turn[kChest] += Vec4(-4 * in, 6 * pump * in, 0, 0);
  return pose;
}

Pose Cheer(float t, float) {
  Pose pose = Stance();
  // Works as in Excited, with the fade out between 2.05 and 2.4 s.
  float in = Smooth(t / 0.3f) * Smooth((2.4f - t) / 0.35f), wave = Wave(3 * t),
        hop = std::abs(std::sin(kPi * 2.5f * t));
  pose.Both(kRightUpperArm, {-15 * in, 0, (118 + 6 * wave) * in, 0});
  pose.Both(kRightLowerArm, {-12 * in, 0, -18 * in, 0});
  pose.Right(kRightLowerArm, {0, 0, 12 * wave * in, 0});
  // The same sign as for the right arm, so the mirrored forearms move in and out together, unlike
  // those in WaveHigh.
  pose.Left(kRightLowerArm, {0, 0, 12 * wave * in, 0});
  pose.Both(kRightHand, {0, 0, 15 * Wave(3 * t - 0.1f) * in, 0});
  pose.lift.y = 0.04f * hop * in;
  pose.Both(kRightFoot, {14 * hop * in, 0, 0, 0});
  pose.turn[kSpine] += Vec4(-6 * in, 0, 0, 0);
  pose.turn[kHead] += Vec4(-14 * in, 0, 6 * Wave(1.5f * t) * in, 0);
  return pose;
}

Pose Sit(float t, float length) {
  Pose pose = Stance();
  float breath = Wave(t / length), look = Wave(t / length + 0.1f), swing = Wave(2 * t / length);
  // On a seat 0.45 high: the thighs rest on it, and the feet, which do not reach the floor, swing by turns.
  pose.lift.y = -0.23f;
  pose.Both(kRightUpperLeg, {-86, 0, 4, 0});
  // The thighs point almost straight forward at -86, so the shins hang 14 degrees ahead of the
  // vertical and swing 10 to either side of that, in opposite directions.
  pose.Right(kRightLowerLeg, {72 + 10 * swing, 0, 0, 0});
  pose.Left(kRightLowerLeg, {72 - 10 * swing, 0, 0, 0});
  pose.Both(kRightFoot, {-4, 0, -4, 0});
  pose.turn[kSpine] += Vec4(-2, 0, 0, 0);
  pose.turn[kChest] += Vec4(-1.2f * breath, 0, 0, 0);
  pose.Both(kRightShoulder, {0, 0, 1.2f * breath, 0});
  pose.turn[kHead] += Vec4(3 + 1.5f * breath, 8 * look, 3 * look, 0);
  // Hands resting on the thighs.
  pose.Both(kRightUpperArm, {-28, 0, -4, 20});
  pose.Both(kRightLowerArm, {-42, 0, 0, 0});
  pose.Both(kRightHand, {10, 0, 0, 0});
  return pose;
}

const std::map<std::string, Move, std::less<>>& Moves() {
  // The names that a recipe's moves may use. Routine keeps pointers to these functions, which stay
  // valid because the map is static and is not changed once built.
  static const std::map<std::string, Move, std::less<>> kMoves{{"sway", Sway},
                                                               {"stepClap", StepClap},
                                                               {"wave", WaveHigh},
                                                               {"hipShake", HipShake},
                                                               {"point", Point},
                                                               {"pump", Pump},
                                                               {"spin", Spin},
                                                               {"kick", Kick},
                                                               {"roll", Roll},
                                                               {"shimmy", Shimmy},
                                                               {"robot", Robot},
                                                               {"heart", Heart},
                                                               {"jumpJack", JumpingJack},
                                                               {"airGuitar", AirGuitar},
                                                               {"salsa", Salsa},
                                                               {"twist", Twist},
                                                               {"bounce", Bounce}};
  return kMoves;
}

// Clips made by a function of time rather than a routine of moves.
using Motion = std::function<Posed(float t, float length)>;

// Fits a function that answers in degrees to the type Motion.
Motion Posing(Pose (*pose)(float, float)) {
  return [pose](float t, float length) { return ToPosed(pose(t, length)); };
}

const std::map<std::string, Motion, std::less<>>& Motions() {
  // Show, Jump and Cute need no wrapper, because Keyed has to blend quaternions and so returns a
  // Posed already. Idle, walk, run and sit stretch with the clip's length; the others run on fixed
  // seconds.
  static const std::map<std::string, Motion, std::less<>> kMotions{
      {"idle", Posing(Idle)},
      {"walk", [](float t, float length) { return ToPosed(Locomotion(t, length, false)); }},
      {"run", [](float t, float length) { return ToPosed(Locomotion(t, length, true)); }},
      {"show", Show},
      {"jump", Jump},
      {"cute", Cute},
      {"excited", Posing(Excited)},
      {"cheer", Posing(Cheer)},
      {"sit", Posing(Sit)}};
  return kMotions;
}

// A routine: moves one after another on the beat, each blending into the next across half a beat.
struct Routine {
  struct Part {
    const Move* move;
    // Counted in beats from the start of the routine; each part starts where the one before it
    // ends.
    float start, beats;
  };
  std::vector<Part> parts;
  // The total so far, and so also the start of the next part to be added.
  float beats = 0;
  bool isLooping = true;

  // Finds the part that the beat falls in, and near a join mixes in the neighbour, played on past
  // its end or from before its start. The mix runs for half a beat on each side and is half and
  // half at the join. With two parts of 4 beats, beat 3.75 has 0.16 of the second, taken at its
  // beat -0.25, and beat 4.25 has 0.84. Needs at least one part.
  Posed At(float beat) const {
    std::size_t i = 0;
    while (i + 1 < parts.size() && beat >= parts[i + 1].start) ++i;
    const Part& part = parts[i];
    Posed now = ToPosed((*part.move)(beat - part.start, part.beats));
    constexpr float kBlend = 0.5f;
    float into = beat - part.start;
    // The first part blends with the last one only in a loop, and a routine of a single move is
    // not blended with itself. In a loop, beat 0 and the final beat mix the same two poses
    // equally, so the ends meet.
    if (into < kBlend && (i > 0 || isLooping) && parts.size() > 1) {
      const Part& before = parts[i > 0 ? i - 1 : parts.size() - 1];
      Posed then = ToPosed((*before.move)(before.beats + into, before.beats));
      return Blend(then, now, Smooth(0.5f + 0.5f * into / kBlend));
    }
    // Parts last at least one beat, so this window and the one above do not overlap.
    float left = part.start + part.beats - beat;
    if (left < kBlend && (i + 1 < parts.size() || isLooping) && parts.size() > 1) {
      const Part& after = parts[i + 1 < parts.size() ? i + 1 : 0];
      Posed next = ToPosed((*after.move)(-left, after.beats));
      return Blend(now, next, Smooth(0.5f - 0.5f * left / kBlend));
    }
    return now;
  }
};

// Keys for a clip: sampled evenly, then thinned while linear blending stays within a hair of the samples.
class ClipMaker {
 public:
  ClipMaker(const Skeleton& skeleton, std::span<const int> boneNodes, std::span<const Vec3> sole, const Field& where)
      : sole_(sole.begin(), sole.end()) {
    for (std::size_t b = 0; b < kBoneNames.size(); ++b) {
      int index = skeleton.Find(kBoneNames[b]);
      if (index < 0) where.Fail(fmt::format("the skeleton has no bone \"{}\"", kBoneNames[b]));
      // boneNodes follows the skeleton's own numbering, so both look-ups go through `index`; what
      // is stored here follows Bone.
      nodes_[b] = boneNodes[std::size_t(index)];
      heads_[b] = skeleton.Bones()[std::size_t(index)].head;
      if (b == kHips) {
        // Written with its namespace, because plain Bone is the enum above.
        const bake::Bone& hips = skeleton.Bones()[std::size_t(index)];
        // A position key is relative to the parent node, while heads are measured in the figure's
        // space, so the parent's head is taken off.
        hipsRest_ = hips.head - (hips.parent >= 0 ? skeleton.Bones()[std::size_t(hips.parent)].head : Vec3(0));
      }
    }
  }

  // Raises a pose by as much as it would put a sole through the floor; a pose that keeps clear stays as it is.
  void Ground(Posed& pose) const {
    float lowest = kInfinity;
    for (bool isRight : {true, false}) {
      std::array<Bone, 3> chain = isRight ? std::array{kRightUpperLeg, kRightLowerLeg, kRightFoot}
                                          : std::array{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot};
      Quat turn = pose.turn[kHips];
      // `at` is where a joint is in the pose and `from` is where the same joint is at rest. At
      // each step the offset at rest is turned by the bones above, and only then does the joint's
      // own turn join in; swapping the two would bend the leg at the wrong joint.
      Vec3 at = heads_[kHips] + pose.lift;
      Vec3 from = heads_[kHips];
      for (Bone bone : chain) {
        at += turn * (heads_[bone] - from);
        from = heads_[bone];
        turn = turn * pose.turn[bone];
      }
      for (Vec3 point : sole_) {
        // The sole is given for the right foot; the left one is its mirror image.
        if (!isRight) point.x = -point.x;
        lowest = std::min(lowest, (at + turn * (point - from)).y);
      }
    }
    // Lifting the hips carries the whole figure: a lowest point of -0.02 raises it by 0.02.
    // Without sole points `lowest` stays infinite and nothing happens.
    if (lowest < 0) pose.lift.y -= lowest;
  }

  BakedClip Make(std::string name, float length, float rate, const std::function<Posed(float)>& at) const {
    // Rounded up, so keys are never further apart than asked, with two intervals at the least. A
    // clip of 1.25 s at 30 keys a second gets 38 intervals and thus 39 samples, including both
    // ends.
    auto frames = std::max(2, int(std::ceil(length * rate)));
    std::vector<float> times;
    std::vector<Posed> poses;
    for (int f = 0; f <= frames; ++f) {
      float t = length * float(f) / float(frames);
      times.push_back(t);
      poses.push_back(at(t));
      // Done for each sample before thinning, so the thinned lift already follows the corrected
      // heights.
      Ground(poses.back());
    }
    BakedClip clip;
    clip.name = std::move(name);
    for (std::size_t b = 0; b < kBoneNames.size(); ++b) {
      std::vector<Vec4> values;
      for (const Posed& pose : poses) {
        // q and -q are the same rotation, but mixing linearly between a key and a negated
        // neighbour would pass near zero.
        Quat q = pose.turn[b];
        // Neighbouring keys on one side of the sphere, so that blending takes the short way.
        if (!values.empty() &&
            glm::dot(q, Quat(values.back().w, values.back().x, values.back().y, values.back().z)) < 0)
          q = -q;
        // Stored with w last, the order of a glTF rotation, whereas the Quat constructor used
        // above takes w first.
        values.emplace_back(q.x, q.y, q.z, q.w);
      }
      clip.channels.push_back(Thin(nodes_[b], BakedClip::Path::Rotation, times, values));
    }
    std::vector<Vec4> lifts;
    // The hips alone get a position channel. Its keys replace the node's position, so the rest
    // offset has to be part of them.
    for (const Posed& pose : poses) lifts.emplace_back(hipsRest_ + pose.lift, 0);
    clip.channels.push_back(Thin(nodes_[kHips], BakedClip::Path::Position, times, lifts));
    return clip;
  }

 private:
  // Measured in tolerances, so 1 is the limit for both paths: 0.002 units of distance or 0.4
  // degrees. A linear mix shortens a quaternion, hence normalize; abs treats q and -q as equal;
  // min keeps rounding from pushing the dot product outside what acos accepts; and the factor 2 is
  // there because a quaternion holds half the angle.
  static float Error(BakedClip::Path path, Vec4 a, Vec4 b) {
    if (path == BakedClip::Path::Position) return glm::length(Vec3(a) - Vec3(b)) / 0.002f;
    float dot = std::min(1.f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2 * std::acos(dot)) / 0.4f;
  }

  // From the last kept key it stretches a straight line over more and more samples, until one in
  // between is off by more than the tolerance, and keeps the furthest end that still fitted. The
  // first and last samples are always kept, so a bone that does not move ends up with two keys.
  // Needs at least one sample.
  static BakedClip::Channel Thin(int node, BakedClip::Path path, const std::vector<float>& times,
                                 const std::vector<Vec4>& values) {
    BakedClip::Channel channel{node, path, {times.front()}, {values.front()}};
    std::size_t kept = 0;
    while (kept + 1 < times.size()) {
      // The next sample fits by itself, with nothing in between, so each round moves on by at
      // least one.
      std::size_t reach = kept + 1;
      for (std::size_t end = kept + 2; end < times.size(); ++end) {
        bool fits = true;
        for (std::size_t k = kept + 1; k < end && fits; ++k) {
          float f = (times[k] - times[kept]) / (times[end] - times[kept]);
          Vec4 guess = glm::mix(values[kept], values[end], f);
          fits = Error(path, guess, values[k]) <= 1;
        }
        // Gives up at the first end that does not fit, even if a later one might.
        if (!fits) break;
        reach = end;
      }
      channel.times.push_back(times[reach]);
      channel.values.push_back(values[reach]);
      kept = reach;
    }
    return channel;
  }

  std::array<int, kBoneCount> nodes_{};
  // The joints' places at rest in the figure's space, from which Ground works out the leg's
  // offsets.
  std::array<Vec3, kBoneCount> heads_{};
  std::vector<Vec3> sole_;
  Vec3 hipsRest_{0};
};

// The three clips of the move blend come first, because RequiredStates leaves out the first three.
// New names go after them.
constexpr std::array<std::string_view, 17> kRequired{"Idle",    "Walk",    "Run",     "Show",    "Dance",   "Excited",
                                                     "Jump",    "Cheer",   "Cute",    "Sit",     "Dance_1", "Dance_2",
                                                     "Dance_3", "Dance_4", "Dance_5", "Dance_6", "Dance_7"};

}  // namespace

std::span<const std::string_view> RequiredStates() { return std::span(kRequired).subspan(3); }

BakedClips BakeClips(const Field& clips, const Skeleton& skeleton, std::span<const int> boneNodes,
                     std::span<const Vec3> sole) {
  ClipMaker maker(skeleton, boneNodes, sole, clips);
  for (std::string_view name : kRequired) clips[name];  // Fails naming the first clip that is missing.
  BakedClips baked;
  Json states = Json::array();
  // Goes through the recipe's own keys, so clips beyond the required ones are baked as well and
  // get a state each.
  for (const std::string& name : clips.Keys()) {
    Field clip = clips[name];
    bool isLooping = clip.Has("loop") ? clip["loop"].Bool() : true;
    float rate = clip.Number("keysPerSecond", 30);
    Json extras = Json::object();
    if (clip.Has("motion")) {
      std::string motionName = clip["motion"].String();
      auto found = Motions().find(motionName);
      if (found == Motions().end()) clip["motion"].Fail(fmt::format("no motion \"{}\"", motionName));
      float length = clip["seconds"].Number(0.2f, 60);
      const Motion& motion = found->second;
      // The lambda refers to local variables; that holds because Make calls it only while
      // sampling.
      baked.clips.push_back(maker.Make(name, length, rate, [&](float t) { return motion(t, length); }));
      // Locomotion has the right leg furthest forward at a quarter of the cycle and the left at
      // three quarters. A walk of 1.2 s gets its steps at 0.3 and 0.9 s.
      if (motionName == "walk" || motionName == "run")
        extras["events"] = {{{"time", length * 0.25f}, {"name", "step"}}, {{"time", length * 0.75f}, {"name", "step"}}};
    } else {
      float bpm = clip["bpm"].Number(60, 200);
      Routine routine;
      routine.isLooping = isLooping;
      for (const Field& part : clip["moves"].Items()) {
        std::string moveName = part.At(0).String();
        auto found = Moves().find(moveName);
        if (found == Moves().end()) part.At(0).Fail(fmt::format("no move \"{}\"", moveName));
        float beats = float(part.At(1).Integer(1, 64));
        // The start is the total before this part is added: moves of 8 and 4 beats start at 0 and
        // 8 and make a routine of 12.
        routine.parts.push_back({&found->second, routine.beats, beats});
        routine.beats += beats;
      }
      if (routine.parts.empty()) clip["moves"].Fail("needs at least one move");
      // 12 beats at 120 a minute last 6 seconds.
      float length = routine.beats * 60 / bpm;
      if (clip.Has("seconds")) {
        // For a routine "seconds" is a pair of limits that the length is checked against; for a
        // motion it is the length itself.
        Field limits = clip["seconds"];
        Vec2 range = limits.Vector2();
        if (length < range.x || length > range.y)
          limits.Fail(fmt::format("the moves last {:.1f} s at {} beats a minute, outside {} to {} s", length, bpm,
                                  range.x, range.y));
      }
      // Turns seconds back into beats: 1.5 s at 120 a minute is beat 3.
      baked.clips.push_back(maker.Make(name, length, rate, [&](float t) { return routine.At(t * bpm / 60); }));
      extras["bpm"] = bpm;
      extras["beats"] = routine.beats;
    }
    baked.clips.back().extras = extras;
    // These three are not states of their own, since the move blend below plays them by Speed. The
    // names here and there have to agree.
    if (name != "Idle" && name != "Walk" && name != "Run")
      states.push_back({{"name", name}, {"clip", name}, {"loop", isLooping}});
  }
  baked.animator = {
      {"entry", "Move"},
      {"move",
       {{"parameter", "Speed"},
        {"clips", {{{"clip", "Idle"}, {"at", 0}}, {{"clip", "Walk"}, {"at", 0.5}}, {{"clip", "Run"}, {"at", 1}}}}}},
      {"states", states}};
  return baked;
}

}  // namespace sashay::bake
