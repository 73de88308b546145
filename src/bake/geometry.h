#pragma once

// The bake's three shapes: a loft through elliptic rings, a tube along a Catmull-Rom spline, and an ellipsoid.
// Everything is made in the game's space (left-handed, y up, z forward); the file writer converts to glTF's.
// A triangle's corners a, b, c turn so that cross(b - a, c - a) points out of its front.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace sashay::bake {

struct Vertex {
  Vec3 position{0}, normal{0, 1, 0};
  Vec2 uv{0};
  Color color = kWhite;
  std::array<std::uint8_t, 2> joints{0, 0};
  Vec2 weights{1, 0};
};

// Vertices and triangles; one shape becomes one material slot of a mesh, or is appended to another.
struct Shape {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  void Append(const Shape& other);
  std::size_t Triangles() const { return indices.size() / 3; }
  // Smooth normals from the faces, shared across seams: vertices at one place get one normal.
  void ComputeNormals();
  // Turns every normal `amount` of the way towards `direction`, so that light falls on the shape as on a flat
  // card from there: a face lit like this never has a shadow across it.
  void BendNormals(Vec3 direction, float amount);
  void Paint(Color color);
};

// Fewer triangles where they add little: edges collapse as long as the surface moves at most `error` (in the
// shape's units), and no further than `least` of the triangles. With `isBorderKept` the open edges stay as they
// are, so that pieces made to meet there still meet. Only the vertices still used are kept, each as it was.
void Thin(Shape& shape, float error, float least = 0, bool isBorderKept = false);

// One ring of a loft: an ellipse about `center`, across the loft's direction there. `rx` lies along the loft's
// side axis, `rz` along its depth axis; the radius swells by 1 + ripple * cos(waves * angle + phase), for
// pleats and scalloped hems. `offset` shifts the ring without bending the loft's axis.
struct Ring {
  Vec3 center{0};
  float rx = 0, rz = 0;
  float ripple = 0, waves = 0, phase = 0;  // phase in degrees
  Vec3 offset{0};
};

struct LoftOptions {
  int segments = 16;
  // The side axis, made square to the loft's direction at each ring; the depth axis is cross(side, direction).
  Vec3 side = kRight;
  // Closes an end with a fan to this point.
  std::optional<Vec3> startPole, endPole;
  float vStart = 0, vEnd = 1;  // The texture's v along the loft; u runs once around.
  // Starting angle of each ring, in degrees from the side axis towards the depth axis.
  float startAngle = 0;
};

// Rings in order along the loft.
Shape Loft(std::span<const Ring> rings, const LoftOptions& options = {});

// Rings made smooth: `steps` rings for each gap, through a Catmull-Rom spline of centres, radii and ripples.
std::vector<Ring> SmoothRings(std::span<const Ring> rings, int steps);

struct Knot {
  Vec3 position{0};
  float radius = 0;
  float flatness = 1;  // The depth radius over the side radius: below 1 flattens the tube (locks, straps, bows).
};

struct TubeOptions {
  int segments = 8;
  int steps = 4;  // Rings for each gap between knots.
  Vec3 side = kRight;
  bool capStart = true, capEnd = true;
};

// Along a Catmull-Rom spline through the knots, which also blends their radii. Ends are capped round.
Shape Tube(std::span<const Knot> knots, const TubeOptions& options = {});

struct EllipsoidOptions {
  int rings = 12, segments = 16;
  // Scales the radius by direction (a unit vector from the centre), for a jaw narrower than the crown.
  std::function<Vec3(Vec3)> shape;
};

Shape Ellipsoid(Vec3 center, Vec3 radii, const EllipsoidOptions& options = {});

// A point on a uniform Catmull-Rom spline between b and c.
template <class T>
T CatmullRom(const T& a, const T& b, const T& c, const T& d, float t) {
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.f * b) + (c - a) * t + (2.f * a - 5.f * b + 4.f * c - d) * t2 + (3.f * b - a - 3.f * c + d) * t3);
}

}  // namespace sashay::bake
