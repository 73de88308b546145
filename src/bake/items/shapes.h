#pragma once

// Small shapes that many items share: closed rims, flat fills, beads, bows and outlines in a plane.

#include <span>
#include <vector>

#include "bake/geometry.h"

namespace sashay::bake {

// A round tube through the points of a closed outline, back to the first.
Shape Loop(std::span<const Vec3> points, float radius, float flatness = 1, int segments = 6);
// A flat fill of a closed outline, fanned from its middle; both faces when `isTwoSided`.
Shape Fill(std::span<const Vec3> points, bool isTwoSided);
// A bead: a small ellipsoid.
Shape Bead(Vec3 center, float radius, int rings = 5, int segments = 8);
// A bow of two loops and a knot, lying in the plane across `forward`, about `center`.
Shape Bow(Vec3 center, float width, Vec3 forward = kForward, int segments = 6);
// A band of cloth or leather along a path, `width` wide across `side`, `thickness` deep.
Shape Strap(std::span<const Vec3> path, float width, float thickness, Vec3 side = kRight, int segments = 6);
// The outline of a round-cornered box of half sizes `half`, corner radius `corner`, in x and y.
std::vector<Vec2> RoundedRectangle(Vec2 half, float corner, int perCorner = 5);
// One level of a stack: the outline scaled and shifted, at a height.
struct Level {
  float at = 0;      // Along the stack's axis.
  Vec2 scale{1, 1};  // Of the outline's two coordinates.
  Vec2 offset{0, 0};
};
// A solid through copies of one closed outline, level by level: with `isUpright` the outline lies in x and z
// and the levels rise along y (a bag's body), else it lies in x and y and the levels run along z (a purse's
// depth). Triangles face away from the axis; the ends are closed when asked. u runs round by length, v along the axis
// from the first level to the last.
Shape Stack(std::span<const Vec2> outline, std::span<const Level> levels, bool isUpright, bool closeStart,
            bool closeEnd);
// Scales and places a 2D outline in 3D: x along `side`, y along `up`, about `center`.
std::vector<Vec3> Placed(std::span<const Vec2> outline, Vec3 center, Vec3 side = kRight, Vec3 up = kUp);

}  // namespace sashay::bake
