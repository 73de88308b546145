#pragma once

// Space is left-handed: x right, y up, z forward. Angles are degrees.

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sashay {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Euler angles turn about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
// The rotation whose forward axis points along `direction`, as upright as can be.
Quat LookRotation(Vec3 direction);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
// The shortest signed turn between two angles.
float DeltaAngle(float from, float to);
// Zero for a vector too short to have a direction.
Vec3 NormalizeOrZero(Vec3 vector);
// `current` moved `deltaTime` seconds along a critically damped spring towards `target` that takes about
// `smoothTime` seconds (a ten-thousandth at the least): quick without overshoot, and the same however the frames
// fall. `velocity` carries the spring from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return matrix * Vec4(point, 1); }

// A position, rotation and scale, relative to a parent.
struct Pose {
  Vec3 position{0};
  Quat rotation = kNoRotation;
  Vec3 scale{1};

  Mat4 Matrix() const;
};

// An axis-aligned rectangle or box. The default one is empty.
template <int N>
struct Extent {
  using Point = glm::vec<N, float>;

  Point min{kInfinity};
  Point max{-kInfinity};

  static Extent Around(Point center, Point size) { return {center - size / 2.f, center + size / 2.f}; }
  static Extent Everything() { return {Point(-kInfinity), Point(kInfinity)}; }

  Point Size() const { return max - min; }
  Point Center() const { return (min + max) / 2.f; }
  // The point that lies `fraction` of the way from min to max on each axis.
  Point At(Point fraction) const { return min + Size() * fraction; }
  bool IsEmpty() const { return glm::any(glm::greaterThan(min, max)); }
  bool Contains(Point point) const { return glm::min(glm::max(point, min), max) == point && !IsEmpty(); }
  Extent Intersection(const Extent& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool Overlaps(const Extent& other) const { return !Intersection(other).IsEmpty(); }
  Extent Grown(float margin) const { return {min - margin, max + margin}; }

  void Include(Point point) { Include({point, point}); }
  void Include(const Extent& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
  }

  bool operator==(const Extent&) const = default;
};

using Area = Extent<2>;
using Bounds = Extent<3>;

// The smallest bounds that hold the transformed ones.
Bounds Transformed(const Bounds& bounds, const Mat4& matrix);
inline Bounds Transformed(const Area& area, const Mat4& matrix) {
  return Transformed(Bounds{Vec3(area.min, 0), Vec3(area.max, 0)}, matrix);
}

struct Ray {
  Vec3 origin;
  Vec3 direction;

  Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace sashay
