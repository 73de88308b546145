#pragma once

// What the garments that are grown from the body share about its surface: the point of a triangle nearest to a
// cloth point (to bind the cloth as the skin beneath it is bound), fine samples over the figure's triangles, and how
// far the torso reaches out from the upright axis by height and turn.

#include <functional>
#include <vector>

#include "bake/geometry.h"

namespace sashay::bake {

// The point of triangle a, b, c nearest to p, as weights of its corners.
Vec3 NearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// Points over triangle a, b, c, corners and edges included, no more than a couple of millimetres apart (up to 64
// steps along each edge): the body's lofts bend and their rings lie tilted, so corners alone would miss rows.
void SampleTriangle(Vec3 a, Vec3 b, Vec3 c, const std::function<void(Vec3)>& at);

// How far a surface reaches from the upright axis, in cells by height (`rows` from `low`, `step` apart) and by turn
// about the axis (0 faces the front, +z). Cells start empty; marking widens them, then `Fill` closes the gaps.
class ReachMap {
 public:
  ReachMap(float low, float step, int rows, int turns);

  // Widens the cell that p falls in to p's distance from the axis plus `grow`; points beyond the rows are left out.
  void Mark(Vec3 p, float grow = 0);
  // Marks every sample of the triangle.
  void Mark(Vec3 a, Vec3 b, Vec3 c, float grow = 0);
  // Empty cells take the nearest filled ones up and down their column; a column with none takes `empty`.
  void Fill(float empty);

  // Bilinear between the cells.
  float Radius(float y, float turn) const;
  // The most of the four cells round the point, so that what keeps outside stays outside even where the surface
  // turns sharply within a cell.
  float Most(float y, float turn) const;

 private:
  float Cell(int row, int column) const { return cells_[std::size_t(row * turns_ + (column % turns_))]; }

  float low_, step_;
  int rows_, turns_;
  std::vector<float> cells_;
};

}  // namespace sashay::bake
