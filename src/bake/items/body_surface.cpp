/*
 * Finds nearest points on triangles and keeps a grid of radii round the upright axis. Triangles
 * are broken into samples, and each sample raises the one cell it falls in. The grid is used in
 * order: mark the surfaces, call `Fill`, then read, since a cell still empty holds -1 and would
 * drag a blended radius down.
 */
#include "bake/items/body_surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sashay::bake {

// Tests the corners first, then the edges, then the inside, returning at the first region that
// holds p. The dot products are shared between the tests, so their order matters.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
  float vc = d1 * d4 - d3 * d2;
  // Nearest to edge ab: the share of b is how far p projects along it, so d1 = 1 and d3 = -3 give
  // weights 0.75, 0.25, 0.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return {1 - d1 / (d1 - d3), d1 / (d1 - d3), 0};
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return {1 - d2 / (d2 - d6), 0, d2 / (d2 - d6)};
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
    float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return {0, 1 - w, w};
  }
  float denominator = 1 / (va + vb + vc);
  return {1 - (vb + vc) * denominator, vb * denominator, vc * denominator};
}

void SampleTriangle(Vec3 a, Vec3 b, Vec3 c, const std::function<void(Vec3)>& at) {
  float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
  // A longest edge of 0.009 gives 5 steps and 21 points. The lower bound keeps a triangle shrunk
  // to a point from dividing by zero.
  int n = std::clamp(int(std::ceil(longest / 0.002f)), 1, 64);
  for (int i = 0; i <= n; ++i)
    for (int j = 0; i + j <= n; ++j) at(a + (b - a) * (float(i) / float(n)) + (c - a) * (float(j) / float(n)));
}

ReachMap::ReachMap(float low, float step, int rows, int turns)
    : low_(low), step_(step), rows_(rows), turns_(turns), cells_(std::size_t(rows * turns), -1.f) {}

void ReachMap::Mark(Vec3 p, float grow) {
  constexpr float kPi = std::numbers::pi_v<float>;
  int row = int(std::round((p.y - low_) / step_));
  if (row < 0 || row >= rows_) return;
  float turn = std::atan2(p.x, p.z);
  // Adding 2 keeps the share positive: a turn of -pi/2 with 8 columns gives 0.75, column 6.
  // Rounding can reach `turns_`, which wraps to 0.
  int column = int(std::round(std::fmod(turn / (2 * kPi) + 2.f, 1.f) * float(turns_))) % turns_;
  float& cell = cells_[std::size_t(row * turns_ + column)];
  cell = std::max(cell, std::hypot(p.x, p.z) + grow);
}

void ReachMap::Mark(Vec3 a, Vec3 b, Vec3 c, float grow) {
  SampleTriangle(a, b, c, [&](Vec3 p) { Mark(p, grow); });
}

void ReachMap::Fill(float empty) {
  for (int c = 0; c < turns_; ++c) {
    int last = -1;
    for (int r = 0; r < rows_; ++r) {
      float& cell = cells_[std::size_t(r * turns_ + c)];
      if (cell < 0) continue;
      // With 0.10 in row 2 and 0.16 in row 5, rows 3 and 4 become 0.12 and 0.14.
      for (int g = last + 1; g < r; ++g)
        cells_[std::size_t(g * turns_ + c)] =
            last < 0 ? cell : glm::mix(cells_[std::size_t(last * turns_ + c)], cell, float(g - last) / float(r - last));
      last = r;
    }
    for (int g = last + 1; g < rows_; ++g)
      cells_[std::size_t(g * turns_ + c)] = last < 0 ? empty : cells_[std::size_t(last * turns_ + c)];
  }
}

float ReachMap::Radius(float y, float turn) const {
  constexpr float kPi = std::numbers::pi_v<float>;
  // Stopping just short of the last row keeps r + 1 inside the grid, which needs at least two
  // rows.
  float row = std::clamp((y - low_) / step_, 0.f, float(rows_ - 1) - 0.001f);
  float column = std::fmod(turn / (2 * kPi) + 2.f, 1.f) * float(turns_);
  int r = int(row), c = int(column) % turns_;
  float fr = row - float(r), fc = column - std::floor(column);
  return glm::mix(glm::mix(Cell(r, c), Cell(r, c + 1), fc), glm::mix(Cell(r + 1, c), Cell(r + 1, c + 1), fc), fr);
}

// Never less than `Radius` at the same point, as a blend cannot exceed its largest cell.
float ReachMap::Most(float y, float turn) const {
  constexpr float kPi = std::numbers::pi_v<float>;
  float row = std::clamp((y - low_) / step_, 0.f, float(rows_ - 1) - 0.001f);
  float column = std::fmod(turn / (2 * kPi) + 2.f, 1.f) * float(turns_);
  int r = int(row), c = int(column) % turns_;
  return std::max({Cell(r, c), Cell(r, c + 1), Cell(r + 1, c), Cell(r + 1, c + 1)});
}

}  // namespace sashay::bake
