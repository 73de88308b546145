/*
 * Builds the small meshes that items are put together from, in two ways. Loop, Bead, Bow and Strap
 * turn points and sizes into rings, knots and options and leave the meshing to Loft, Tube and
 * Ellipsoid, while Fill and Stack write vertices and indices themselves. A 2D outline from
 * RoundedRectangle can go straight to Stack, or through Placed to Loop or Fill. Closed outlines
 * must not repeat their first point, since the code wraps from the last to the first itself.
 */
#include "bake/items/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sashay::bake {

Shape Loop(std::span<const Vec3> points, float radius, float flatness, int segments) {
  std::vector<Ring> rings;
  std::size_t count = points.size();
  // Four points give six rings, on points 0, 1, 2, 3, 0, 1. Of the five bands between them the
  // last repeats the first and is cut off below, which leaves one band a side.
  for (std::size_t i = 0; i <= count + 1; ++i) rings.push_back({points[i % count], radius, radius * flatness});
  LoftOptions options;
  options.segments = segments;
  // The last ring lies on the second point, past the first, so that the loop closes without a kink; the
  // ring before it is the seam.
  Vec3 centre(0);
  for (Vec3 point : points) centre += point;
  centre /= float(count);
  options.side = NormalizeOrZero(points[0] - centre);
  if (options.side == Vec3(0)) options.side = kRight;
  Shape shape = Loft(rings, options);
  // The overlap of one ring is harmless; drop its triangles to keep the count honest.
  std::size_t perRing = std::size_t(segments) * 6;
  // Relies on Loft writing the last band's triangles at the end, two a segment: 36 indices for 6
  // segments.
  shape.indices.resize(shape.indices.size() - perRing);
  return shape;
}

// The fan suits outlines whose middle sees every edge; in a deeper hollow its triangles would
// spill over the edge.
Shape Fill(std::span<const Vec3> points, bool isTwoSided) {
  Shape shape;
  Vec3 centre(0);
  for (Vec3 point : points) centre += point;
  centre /= float(points.size());
  // The sum is twice the outline's area along its normal, so single hollow corners or slight bends
  // do not upset it. A unit square running counterclockwise in x and y adds four times 0.5 in z,
  // giving +z; the opposite order gives -z.
  Vec3 normal(0);
  for (std::size_t i = 0; i < points.size(); ++i)
    normal += glm::cross(points[i] - centre, points[(i + 1) % points.size()] - centre);
  normal = NormalizeOrZero(normal);
  // The second face needs vertices of its own because its normals are opposite; for four points
  // they start at index 5.
  for (int face = 0; face < (isTwoSided ? 2 : 1); ++face) {
    auto first = std::uint32_t(shape.vertices.size());
    Vec3 n = face == 0 ? normal : -normal;
    shape.vertices.push_back({centre, n, {0.5f, 0.5f}});
    for (Vec3 point : points) shape.vertices.push_back({point, n, {0.5f, 0.5f}});
    for (std::uint32_t i = 0; i < points.size(); ++i) {
      std::uint32_t a = first + 1 + i, b = first + 1 + (i + 1) % std::uint32_t(points.size());
      if (face == 0) {
        shape.indices.insert(shape.indices.end(), {first, a, b});
      } else {
        shape.indices.insert(shape.indices.end(), {first, b, a});
      }
    }
  }
  return shape;
}

Shape Bead(Vec3 center, float radius, int rings, int segments) {
  EllipsoidOptions options;
  options.rings = rings;
  options.segments = segments;
  return Ellipsoid(center, Vec3(radius), options);
}

// `forward` must have unit length, since `up` takes its length from it. `width` spans the middles
// of the outermost knots: 0.07 puts them 0.035 to each side.
Shape Bow(Vec3 center, float width, Vec3 forward, int segments) {
  Vec3 side = NormalizeOrZero(glm::cross(kUp, forward));
  // A bow facing straight up or down has no sideways direction of its own.
  if (side == Vec3(0)) side = kRight;
  Vec3 up = glm::cross(forward, side);
  Shape shape;
  float w = width / 2;
  for (float s : {1.f, -1.f}) {
    std::vector<Knot> loop{{center, w * 0.18f, 0.35f},
                           {center + side * (s * w * 0.55f) + up * (w * 0.42f), w * 0.3f, 0.3f},
                           {center + side * (s * w) + up * (w * 0.05f), w * 0.3f, 0.3f},
                           {center + side * (s * w * 0.55f) - up * (w * 0.38f), w * 0.28f, 0.3f},
                           {center, w * 0.18f, 0.35f}};
    TubeOptions options;
    options.segments = segments;
    options.steps = segments / 2;
    options.side = up;
    shape.Append(Tube(loop, options));
    std::vector<Knot> tail{{center, w * 0.14f, 0.3f},
                           {center + side * (s * w * 0.35f) - up * (w * 0.7f), w * 0.12f, 0.3f},
                           {center + side * (s * w * 0.5f) - up * (w * 1.05f), w * 0.1f, 0.3f}};
    options.steps = std::max(1, segments / 3);
    shape.Append(Tube(tail, options));
  }
  // Covers the place where both loops and both tails meet.
  shape.Append(Ellipsoid(center + forward * (w * 0.05f), Vec3(w * 0.2f, w * 0.24f, w * 0.14f), {4, 8, {}}));
  return shape;
}

Shape Strap(std::span<const Vec3> path, float width, float thickness, Vec3 side, int segments) {
  std::vector<Knot> knots;
  // A knot takes the half width and the depth as a share of the width: 0.04 wide and 0.01 deep
  // gives 0.02 and 0.25. `width` must not be zero.
  for (Vec3 point : path) knots.push_back({point, width / 2, thickness / width});
  TubeOptions options;
  options.segments = segments;
  options.steps = 3;
  options.side = side;
  return Tube(knots, options);
}

std::vector<Vec2> RoundedRectangle(Vec2 half, float corner, int perCorner) {
  std::vector<Vec2> outline;
  // A larger corner would make the arcs' centres cross. Half sizes 0.1 and 0.04 with corner 0.06
  // give 0.04, so the short sides become half circles.
  corner = std::min({corner, half.x, half.y});
  const Vec2 centres[4] = {{half.x - corner, half.y - corner},
                           {-half.x + corner, half.y - corner},
                           {-half.x + corner, -half.y + corner},
                           {half.x - corner, -half.y + corner}};
  // Counterclockwise from +x, `perCorner` + 1 points a quarter, so 24 by default; `perCorner` must
  // be at least 1. Where two arcs meet without a straight side, their shared point occurs twice.
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      float angle = (float(c) + float(i) / float(perCorner)) * std::numbers::pi_v<float> / 2;
      outline.push_back(centres[c] + corner * Vec2(std::cos(angle), std::sin(angle)));
    }
  return outline;
}

// The outline should surround its own origin, which is what "inside" is judged from. Closing an
// end needs at least two levels.
Shape Stack(std::span<const Vec2> outline, std::span<const Level> levels, bool isUpright, bool closeStart,
            bool closeEnd) {
  Shape shape;
  auto place = [&](Vec2 point, const Level& level) {
    Vec2 p = point * level.scale + level.offset;
    return isUpright ? Vec3(p.x, level.at, p.y) : Vec3(p.x, p.y, level.at);
  };
  auto axisAt = [&](const Level& level) {
    return isUpright ? Vec3(level.offset.x, level.at, level.offset.y) : Vec3(level.offset.x, level.offset.y, level.at);
  };
  std::size_t n = outline.size();
  // u by length along the outline, so that a pattern keeps its proportions on long straight sides.
  std::vector<float> around{0};
  for (std::size_t i = 0; i < n; ++i) around.push_back(around.back() + glm::length(outline[(i + 1) % n] - outline[i]));
  // Each level repeats its first point at the end, so that u can reach 1 there instead of running
  // back to 0 across the last side.
  for (std::size_t l = 0; l < levels.size(); ++l)
    for (std::size_t i = 0; i <= n; ++i) {
      Vertex vertex;
      vertex.position = place(outline[i % n], levels[l]);
      float span = levels.back().at - levels.front().at;
      vertex.uv = {around[i] / around.back(), span != 0 ? (levels[l].at - levels.front().at) / span : 0.f};
      shape.vertices.push_back(vertex);
    }
  // Turns each triangle away from `inside`, so neither the outline's direction nor the order of
  // the levels matters.
  auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 inside) {
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position, pc = shape.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    // Skips triangles without area, as from an outline's doubled points or a level scaled to
    // nothing.
    if (glm::length(face) < 1e-12f) return;
    if (glm::dot(face, (pa + pb + pc) / 3.f - inside) < 0) std::swap(b, c);
    shape.indices.insert(shape.indices.end(), {a, b, c});
  };
  auto row = std::uint32_t(n + 1);
  for (std::size_t l = 0; l + 1 < levels.size(); ++l) {
    Vec3 inside = (axisAt(levels[l]) + axisAt(levels[l + 1])) / 2.f;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t a = std::uint32_t(l) * row + i, b = a + 1, c = a + row, d = c + 1;
      add(a, b, c, inside);
      add(b, d, c, inside);
    }
  }
  // Before the caps, which bring their own vertices and flat normals, so that the rim stays a
  // sharp edge.
  shape.ComputeNormals();
  auto cap = [&](const Level& level, const Level& neighbour) {
    Vec3 centre = axisAt(level), outward = NormalizeOrZero(centre - axisAt(neighbour));
    auto first = std::uint32_t(shape.vertices.size());
    shape.vertices.push_back({centre, outward, {0.5f, 0.5f}});
    for (std::size_t i = 0; i < n; ++i) {
      Vec3 position = place(outline[i], level);
      // Only the direction counts: every rim point lands on the picture's inscribed circle. The
      // tiny shift keeps a point at the origin from being normalized as zero.
      Vec2 uv = Vec2(0.5f) + 0.5f * glm::normalize(outline[i] + Vec2(1e-6f));
      shape.vertices.push_back({position, outward, uv});
    }
    // The reference point lies one unit behind the cap, so its triangles face outward.
    for (std::uint32_t i = 0; i < n; ++i)
      add(first, first + 1 + i, first + 1 + (i + 1) % std::uint32_t(n), centre - outward);
  };
  if (closeStart) cap(levels.front(), levels[1]);
  if (closeEnd) cap(levels.back(), levels[levels.size() - 2]);
  return shape;
}

// `side` and `up` are used at their given length, so longer ones enlarge the outline. A
// counterclockwise outline passed on to Fill faces along side × up.
std::vector<Vec3> Placed(std::span<const Vec2> outline, Vec3 center, Vec3 side, Vec3 up) {
  std::vector<Vec3> points;
  for (Vec2 point : outline) points.push_back(center + side * point.x + up * point.y);
  return points;
}

}  // namespace sashay::bake
