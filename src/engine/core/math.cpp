/*
 * Converts between Euler angles, quaternions and directions, and moves values, poses and boxes
 * through space. The rotation code shares one convention: FromEuler defines the order of turns,
 * ToEuler undoes it, and LookRotation builds on it. Angles that leave ToEuler or enter
 * DeltaAngle's comparison are first wrapped into a single turn.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace sashay {
namespace {

float WrapDegrees(float degrees) {
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  // For -0.000001 the sum above rounds to 360 itself, which lies outside the range.
  return wrapped > 359.999f ? 0 : wrapped;  // Rounding must not turn 0 into almost 360.
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
  const Vec3 angle = glm::radians(degrees);
  // The rightmost factor turns first.
  return glm::angleAxis(angle.y, kUp) * glm::angleAxis(angle.x, kRight) * glm::angleAxis(angle.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  const Vec3 &right = axes[0], &up = axes[1], &forward = axes[2];
  const float level = std::hypot(forward.x, forward.z);
  // With this turn order, forward.y is -sin(pitch), and right.y and up.y are the sine and cosine
  // of roll, both times cos(pitch). Pitch thus comes out within -90..90 before wrapping, so -30 is
  // returned as 330.
  Vec3 angle{std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)};
  // Looking straight up or down, yaw and roll are one and the same turn.
  if (level < 1e-4f) angle = {angle.x, std::atan2(-right.z, right.x), 0};
  angle = glm::degrees(angle);
  return {WrapDegrees(angle.x), WrapDegrees(angle.y), WrapDegrees(angle.z)};
}

Quat LookRotation(Vec3 direction) {
  // Positive pitch looks down: straight up gives -90. The length of the direction does not matter.
  const float pitch = std::atan2(-direction.y, std::hypot(direction.x, direction.z));
  return FromEuler(glm::degrees(Vec3(pitch, std::atan2(direction.x, direction.z), 0)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  // A quaternion and its negative are the same rotation, so the sign is dropped.
  const float closeness = std::abs(glm::dot(from, to));
  // Within about 0.16 degrees it snaps to the target, which also keeps the division below away
  // from zero.
  if (closeness > 0.999999f) return to;
  const float degrees = glm::degrees(2 * std::acos(closeness));
  // With 90 degrees to go and 30 allowed, this goes a third of the way; the cap at 1 prevents
  // overshoot.
  return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / degrees)));
}

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  const float turn = WrapDegrees(to - from);
  return turn > 180 ? turn - 360 : turn;
}

Vec3 NormalizeOrZero(Vec3 vector) {
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vec3(0);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  const float omega = 2 / std::max(0.0001f, smoothTime);
  const float x = omega * deltaTime;
  // A polynomial close to exp(-x) that stays between 0 and 1 for any step that is not negative.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

Mat4 Pose::Matrix() const {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Bounds Transformed(const Bounds& bounds, const Mat4& matrix) {
  // The infinite corners of the default box would give a centre of NaN.
  if (bounds.IsEmpty()) return bounds;
  // Absolute axes add up each side's reach whatever its sign: a unit cube turned 45 degrees about
  // z becomes about 1.41 wide and high.
  const glm::mat3 spread{glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2]))};
  return Bounds::Around(TransformPoint(matrix, bounds.Center()), spread * bounds.Size());
}

}  // namespace sashay
