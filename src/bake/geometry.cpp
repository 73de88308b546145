/*
 * Builds triangle meshes by sweeping rings of vertices along a path, then joins, shades, colours
 * and thins them. Tubes and ellipsoids are first turned into rings, and the loft does the rest: it
 * skins neighbouring rings, closes the ends with fans and computes the normals. Vertices may share
 * a position yet differ in uv, so shading and thinning both match them by rounded position rather
 * than by index. Bending normals has to come after anything that computes them, since computing
 * overwrites them. No state is kept between calls; everything lives in the shape passed along.
 */
#include "bake/geometry.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include <meshoptimizer.h>

namespace sashay::bake {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// How much of a piece's thickness thinning may move its surface.
constexpr float kThinShare = 0.5f;

// Takes away the part of the side that runs along the direction, leaving a unit vector at right
// angles to it. The direction must have unit length, or the subtraction removes the wrong amount.
Vec3 Square(Vec3 side, Vec3 direction) {
  Vec3 made = side - direction * glm::dot(side, direction);
  if (glm::length(made) < 1e-4f) {
    // The side lies along the loft: any axis across will do, as long as it is the same each time.
    Vec3 other = std::abs(direction.x) < 0.9f ? kRight : kForward;
    // The fallback axis must not lie along the direction too. Once x reaches 0.9, the other
    // components of a unit direction are at most about 0.44, so kForward keeps a usable part
    // across it.
    made = other - direction * glm::dot(other, direction);
  }
  return glm::normalize(made);
}

// A position to the nearest tenth of a millimetre, for finding vertices that share one.
std::tuple<long, long, long> Cell(Vec3 position) {
  // Rounding makes nearly equal positions compare equal as map keys: x = 0.12341 and x = 0.12344
  // both give 1234.
  return {std::lround(position.x * 1e4f), std::lround(position.y * 1e4f), std::lround(position.z * 1e4f)};
}

}  // namespace

void Shape::Append(const Shape& other) {
  // Taken before the insert, because the appended indices count from the other shape's first
  // vertex: with 10 vertices already here, its index 3 becomes 13. Normals are copied as they are,
  // not blended where the shapes meet.
  auto first = std::uint32_t(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (std::uint32_t index : other.indices) indices.push_back(first + index);
}

// Gives vertices in the same cell one common normal, so the uv seam of a loft and the separate
// tips of its fans shade without a crease. Hard edges are smoothed as well, even between separate
// pieces that touch.
void Shape::ComputeNormals() {
  std::vector<Vec3> sums(vertices.size(), Vec3(0));
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vec3 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
         c = vertices[indices[t + 2]].position;
    // Left unnormalized on purpose: its length is twice the triangle's area, so large faces weigh
    // more and a degenerate one adds nothing.
    Vec3 face = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) sums[indices[t + std::size_t(k)]] += face;
  }
  std::map<std::tuple<long, long, long>, Vec3> shared;
  for (std::size_t v = 0; v < vertices.size(); ++v) shared[Cell(vertices[v].position)] += sums[v];
  for (Vertex& vertex : vertices) {
    Vec3 sum = shared[Cell(vertex.position)];
    // A vertex that no triangle uses, or whose faces cancel out, has a zero sum that cannot be
    // normalized, so it points up instead.
    vertex.normal = glm::length(sum) > 0 ? glm::normalize(sum) : kUp;
  }
}

void Shape::BendNormals(Vec3 direction, float amount) {
  // An amount of 0 keeps the normal's direction and 1 replaces it with the given one. Halfway
  // between opposite vectors the mix has no length, which a plain normalize would divide by.
  for (Vertex& vertex : vertices) vertex.normal = NormalizeOrZero(glm::mix(vertex.normal, direction, amount));
}

void Shape::Paint(Color color) {
  for (Vertex& vertex : vertices) vertex.color = color;
}

namespace {

// The triangles of each piece of a shape that hangs together, pieces that touch counting as one.
std::vector<std::vector<std::uint32_t>> Pieces(const Shape& shape) {
  std::vector<std::uint32_t> parent(shape.vertices.size());
  for (std::uint32_t i = 0; i < parent.size(); ++i) parent[i] = i;
  // Finds the vertex that stands for a whole group, shortening the chain of parents on the way so
  // that later lookups stay quick.
  auto root = [&](std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  auto join = [&](std::uint32_t a, std::uint32_t b) { parent[root(a)] = root(b); };
  // Remembers the first vertex seen in each cell; later ones in that cell are joined to it, which
  // connects pieces across seams where no index is shared.
  std::map<std::tuple<long, long, long>, std::uint32_t> at;
  for (std::uint32_t i = 0; i < shape.vertices.size(); ++i)
    if (auto [found, isNew] = at.try_emplace(Cell(shape.vertices[i].position), i); !isNew) join(i, found->second);
  for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
    join(shape.indices[t], shape.indices[t + 1]);
    join(shape.indices[t], shape.indices[t + 2]);
  }
  std::map<std::uint32_t, std::vector<std::uint32_t>> pieces;
  for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
    // The joins above put all three corners of a triangle in one group, so looking up the first is
    // enough. The map orders pieces by their root's number, so the same mesh gives the same order
    // each time.
    auto& piece = pieces[root(shape.indices[t])];
    piece.insert(piece.end(), shape.indices.begin() + std::ptrdiff_t(t), shape.indices.begin() + std::ptrdiff_t(t + 3));
  }
  std::vector<std::vector<std::uint32_t>> list;
  for (auto& [first, indices] : pieces) list.push_back(std::move(indices));
  return list;
}

// About how thick a piece is: its volume over its area, a quarter of a bead's diameter and half a cord's radius.
// An open piece encloses little, and so counts as thin.
float Thickness(const Shape& shape, std::span<const std::uint32_t> indices) {
  float volume = 0, area = 0;
  Vec3 origin = shape.vertices[indices[0]].position;  // Near the piece, so that an open one's measure is fair.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vec3 a = shape.vertices[indices[t]].position - origin, b = shape.vertices[indices[t + 1]].position - origin,
         c = shape.vertices[indices[t + 2]].position - origin;
    // Signed volume of the tetrahedron between the origin and the triangle. Faces turned towards
    // the origin subtract, so a closed piece adds up to its true volume, and the absolute value
    // below makes the winding irrelevant.
    volume += glm::dot(a, glm::cross(b, c)) / 6;
    area += glm::length(glm::cross(b - a, c - a)) / 2;
  }
  return area > 0 ? std::abs(volume) / area : 0;
}

}  // namespace

// Drops triangles while moving the surface by no more than the error, and aims to keep at least
// the given share of each piece's triangles. Surviving vertices keep their normals, uvs and
// colours; nothing is recomputed here.
void Thin(Shape& shape, float error, float least, bool isBorderKept) {
  if (shape.indices.empty()) return;
  const float* positions = &shape.vertices[0].position.x;
  // The simplifier measures its error against the shape's size.
  float scale = meshopt_simplifyScale(positions, shape.vertices.size(), sizeof(Vertex));
  if (scale <= 0) return;
  // Each piece on its own, so that a cord or a bead keeps its round however large what it hangs on: it may move
  // only a part of its own thickness.
  std::vector<std::uint32_t> indices;
  for (const std::vector<std::uint32_t>& piece : Pieces(shape)) {
    // A long cord of radius 0.02 has a thickness of about 0.01, so it may move by 0.005 at most,
    // even when the caller allows more. A flat sheet measures 0 and is allowed no error.
    float allowed = std::min(error, kThinShare * Thickness(shape, piece));
    std::vector<std::uint32_t> thinned(piece.size());
    // Counted in whole triangles before going back to indices: 300 indices are 100 triangles, and
    // a share of 0.25 gives a target of 25 triangles, or 75 indices.
    std::size_t target = std::size_t(float(piece.size() / 3) * std::clamp(least, 0.f, 1.f)) * 3;
    std::size_t count =
        meshopt_simplify(thinned.data(), piece.data(), piece.size(), positions, shape.vertices.size(), sizeof(Vertex),
                         target, allowed / scale, isBorderKept ? meshopt_SimplifyLockBorder : 0, nullptr);
    // A piece simplified away to nothing is put back whole, so that small parts do not vanish.
    if (count == 0) thinned = piece, count = piece.size();
    indices.insert(indices.end(), thinned.begin(), thinned.begin() + std::ptrdiff_t(count));
  }
  if (indices.size() >= shape.indices.size()) return;
  std::vector<std::uint32_t> remap(shape.vertices.size());
  // Numbers the vertices in the order the indices first use them and marks unused ones with ~0u,
  // which the copy below skips. The indices must be remapped by the same table before both replace
  // the old arrays.
  std::size_t used =
      meshopt_optimizeVertexFetchRemap(remap.data(), indices.data(), indices.size(), shape.vertices.size());
  std::vector<Vertex> kept(used);
  for (std::size_t i = 0; i < shape.vertices.size(); ++i)
    if (remap[i] != ~0u) kept[remap[i]] = shape.vertices[i];
  for (std::uint32_t& index : indices) index = remap[index];
  shape.vertices = std::move(kept);
  shape.indices = std::move(indices);
}

// Each ring gets segments + 1 vertices, the last on top of the first but with u = 1 instead of 0,
// so a picture wraps without running backwards. The ripple closes there only with a whole number
// of waves. Fewer than two rings give an empty shape.
Shape Loft(std::span<const Ring> rings, const LoftOptions& options) {
  Shape shape;
  if (rings.size() < 2) return shape;
  int segments = std::max(options.segments, 3);
  auto count = std::ptrdiff_t(rings.size());
  Vec3 side = options.side;
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    const Ring& ring = rings[std::size_t(i)];
    Vec3 before = rings[std::size_t(std::max<std::ptrdiff_t>(i - 1, 0))].center;
    Vec3 after = rings[std::size_t(std::min(i + 1, count - 1))].center;
    // Runs between the neighbouring centres, or along the single span at either end. Offsets are
    // left out, so they shift a ring without tilting it.
    Vec3 direction = NormalizeOrZero(after - before);
    if (direction == Vec3(0)) direction = kUp;
    // Carried from ring to ring, so that a bending tube does not twist.
    side = Square(i == 0 ? options.side : side, direction);
    Vec3 depth = glm::cross(side, direction);
    // Spaced by ring number, not by distance: in a loft of 5 rings, ring 1 takes a quarter of the
    // v range however far along it lies.
    float v = glm::mix(options.vStart, options.vEnd, float(i) / float(count - 1));
    for (int j = 0; j <= segments; ++j) {
      float angle = glm::radians(options.startAngle) + kTurn * float(j) / float(segments);
      float swell = 1 + ring.ripple * std::cos(ring.waves * angle + glm::radians(ring.phase));
      Vertex& vertex = shape.vertices.emplace_back();
      vertex.position = ring.center + ring.offset +
                        (side * (ring.rx * std::cos(angle)) + depth * (ring.rz * std::sin(angle))) * swell;
      vertex.uv = {float(j) / float(segments), v};
    }
  }
  // With 8 segments a ring holds 9 vertices, so ring 2, column 3 is vertex 21. This relies on the
  // rings being stored first and the fan tips after them.
  auto at = [&](std::ptrdiff_t i, int j) { return std::uint32_t(i * (segments + 1) + j); };
  for (std::ptrdiff_t i = 0; i + 1 < count; ++i)
    for (int j = 0; j < segments; ++j) {
      std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
      // The corner order makes faces point outwards, given that depth is the cross product of side
      // and direction. The two fans need opposite orders for the same reason.
      shape.indices.insert(shape.indices.end(), {a, c, b, b, c, d});
    }
  auto fan = [&](Vec3 pole, std::ptrdiff_t ring, bool isStart, float v) {
    for (int j = 0; j < segments; ++j) {
      // One tip per segment, all at the pole, so that each can take the u of its segment's middle,
      // such as 0.0625 for the first of 8.
      Vertex& tip = shape.vertices.emplace_back();
      tip.position = pole;
      tip.uv = {(float(j) + 0.5f) / float(segments), v};
      auto p = std::uint32_t(shape.vertices.size() - 1);
      if (isStart)
        shape.indices.insert(shape.indices.end(), {p, at(ring, j), at(ring, j + 1)});
      else
        shape.indices.insert(shape.indices.end(), {p, at(ring, j + 1), at(ring, j)});
    }
  };
  if (options.startPole) fan(*options.startPole, 0, true, options.vStart);
  if (options.endPole) fan(*options.endPole, count - 1, false, options.vEnd);
  shape.ComputeNormals();
  return shape;
}

// Puts a spline through the given rings, which all stay in the result: 4 rings at 3 steps become
// 10. Past either end the end ring is repeated.
std::vector<Ring> SmoothRings(std::span<const Ring> rings, int steps) {
  if (rings.size() < 2 || steps <= 1) return {rings.begin(), rings.end()};
  std::vector<Ring> smooth;
  auto count = std::ptrdiff_t(rings.size());
  auto ring = [&](std::ptrdiff_t i) -> const Ring& {
    return rings[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, count - 1))];
  };
  for (std::ptrdiff_t i = 0; i + 1 < count; ++i)
    for (int s = 0; s < steps; ++s) {
      float t = float(s) / float(steps);
      const Ring &a = ring(i - 1), &b = ring(i), &c = ring(i + 1), &d = ring(i + 2);
      Ring made;
      made.center = CatmullRom(a.center, b.center, c.center, d.center, t);
      made.offset = CatmullRom(a.offset, b.offset, c.offset, d.offset, t);
      // Radii must not overshoot below zero where a loft narrows fast.
      made.rx = std::max(CatmullRom(a.rx, b.rx, c.rx, d.rx, t), 0.f);
      made.rz = std::max(CatmullRom(a.rz, b.rz, c.rz, d.rz, t), 0.f);
      made.ripple = glm::mix(b.ripple, c.ripple, t);
      // Switched halfway rather than blended, since a fractional count of waves would leave a step
      // at the seam.
      made.waves = t < 0.5f ? b.waves : c.waves;
      made.phase = glm::mix(b.phase, c.phase, t);
      smooth.push_back(made);
    }
  smooth.push_back(rings.back());
  return smooth;
}

Shape Tube(std::span<const Knot> knots, const TubeOptions& options) {
  if (knots.size() < 2) return {};
  std::vector<Ring> rings;
  auto count = std::ptrdiff_t(knots.size());
  auto knot = [&](std::ptrdiff_t i) {
    // Beyond the ends the spline continues straight, so that it leaves the end knots along their chord.
    if (i < 0) return Knot{2.f * knots[0].position - knots[1].position, knots[0].radius, knots[0].flatness};
    if (i >= count)
      return Knot{2.f * knots[std::size_t(count - 1)].position - knots[std::size_t(count - 2)].position,
                  knots[std::size_t(count - 1)].radius, knots[std::size_t(count - 1)].flatness};
    return knots[std::size_t(i)];
  };
  int steps = std::max(options.steps, 1);
  for (std::ptrdiff_t i = 0; i + 1 < count; ++i)
    for (int s = 0; s < steps; ++s) {
      float t = float(s) / float(steps);
      Knot a = knot(i - 1), b = knot(i), c = knot(i + 1), d = knot(i + 2);
      float radius = std::max(CatmullRom(a.radius, b.radius, c.radius, d.radius, t), 0.f);
      float flatness = glm::mix(b.flatness, c.flatness, t);
      rings.push_back({CatmullRom(a.position, b.position, c.position, d.position, t), radius, radius * flatness});
    }
  const Knot& last = knots.back();
  // The loop stops short of t = 1, so the last knot is added by itself.
  rings.push_back({last.position, last.radius, last.radius * last.flatness});
  LoftOptions loft;
  loft.segments = options.segments;
  loft.side = options.side;
  // Round ends: the pole stands out by most of the end radius.
  if (options.capStart) {
    Vec3 out = NormalizeOrZero(rings[0].center - rings[1].center);
    // Set before the insert, while rings[0] is still the tube's own end. With rz = 0.01 the pole
    // stands out 0.006, and the added ring 0.0035 at 0.7 of the size.
    loft.startPole = rings[0].center + out * (0.6f * rings[0].rz);
    Ring shrunk = rings[0];
    shrunk.center += out * (0.35f * rings[0].rz);
    shrunk.rx *= 0.7f;
    shrunk.rz *= 0.7f;
    rings.insert(rings.begin(), shrunk);
  }
  if (options.capEnd) {
    // Read after the start cap may have added a ring in front; the last two rings are still the
    // tube's own, so the outward direction holds.
    std::size_t n = rings.size();
    Vec3 out = NormalizeOrZero(rings[n - 1].center - rings[n - 2].center);
    Ring shrunk = rings[n - 1];
    loft.endPole = shrunk.center + out * (0.6f * shrunk.rz);
    shrunk.center += out * (0.35f * rings[n - 1].rz);
    shrunk.rx *= 0.7f;
    shrunk.rz *= 0.7f;
    rings.push_back(shrunk);
  }
  return Loft(rings, loft);
}

Shape Ellipsoid(Vec3 center, Vec3 radii, const EllipsoidOptions& options) {
  // Three is the least that leaves two rings between the poles, which the loft needs; they then
  // lie at latitudes -30 and 30 degrees.
  int ringCount = std::max(options.rings, 3);
  std::vector<Ring> rings;
  // From the bottom pole up: rings at even steps of latitude, poles left to the fans.
  for (int i = 1; i < ringCount; ++i) {
    float latitude = std::numbers::pi_v<float> * (float(i) / float(ringCount) - 0.5f);
    Ring ring;
    ring.center = center + Vec3(0, radii.y * std::sin(latitude), 0);
    ring.rx = radii.x * std::cos(latitude);
    ring.rz = radii.z * std::cos(latitude);
    rings.push_back(ring);
  }
  LoftOptions loft;
  loft.segments = options.segments;
  loft.startAngle = -90;  // The seam at the back.
  loft.startPole = center - Vec3(0, radii.y, 0);
  loft.endPole = center + Vec3(0, radii.y, 0);
  // Keeps v in step with latitude: with 4 rings the values 0.25, 0.5 and 0.75 fall at -45, 0 and
  // 45 degrees.
  loft.vStart = 1.f / float(ringCount);
  loft.vEnd = 1 - 1.f / float(ringCount);
  Shape shape = Loft(rings, loft);
  if (options.shape) {
    for (Vertex& vertex : shape.vertices) {
      // Dividing by the radii gives the direction on a unit sphere, so the radii must not be zero
      // here. The result scales the distance from the centre, and the normals the loft made no
      // longer fit afterwards.
      Vec3 direction = NormalizeOrZero((vertex.position - center) / radii);
      vertex.position = center + (vertex.position - center) * options.shape(direction);
    }
    shape.ComputeNormals();
  }
  return shape;
}

}  // namespace sashay::bake
