// The items' shared shapes, on fixtures whose volumes are known: back faces are culled, so every face of a closed
// shape must point out, whichever way its outline runs.

#include <algorithm>

#include <gtest/gtest.h>

#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

float SignedVolume(const Shape& shape) {
  float volume = 0;
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) {
    Vec3 a = shape.vertices[shape.indices[t]].position, b = shape.vertices[shape.indices[t + 1]].position,
         c = shape.vertices[shape.indices[t + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6;
  }
  return volume;
}

TEST(ItemShapes, StacksCloseAroundTheirVolumeWithFacesOutwards) {
  // A box 0.2 by 0.1, 0.3 long, off the origin, with its outline run either way and stacked either way.
  std::vector<Vec2> outline{{0.1f, 0.05f}, {-0.1f, 0.05f}, {-0.1f, -0.05f}, {0.1f, -0.05f}};
  std::vector<Vec2> reversed(outline.rbegin(), outline.rend());
  std::vector<Level> levels{
      {0.2f, {1, 1}, {0.3f, -0.1f}}, {0.35f, {1, 1}, {0.3f, -0.1f}}, {0.5f, {1, 1}, {0.3f, -0.1f}}};
  for (const auto& way : {outline, reversed})
    for (bool isUpright : {true, false}) {
      Shape box = Stack(way, levels, isUpright, true, true);
      EXPECT_NEAR(SignedVolume(box), 0.2f * 0.1f * 0.3f, 1e-5f) << isUpright;
      // The pattern's u runs by length, so that a long side takes twice what a short one does.
      EXPECT_NEAR(box.vertices[1].uv.x - box.vertices[0].uv.x, 1.f / 3, 1e-5f);
      EXPECT_NEAR(box.vertices[2].uv.x - box.vertices[1].uv.x, 1.f / 6, 1e-5f);
    }
  // Halved: open at one end, the shell is no longer closed and its volume no longer a box's.
  EXPECT_GT(std::abs(SignedVolume(Stack(outline, levels, true, true, false)) - 0.006f), 1e-4f);
}

TEST(ItemShapes, FillsFaceTheirOutlinesNormalAndLoopsCloseRound) {
  std::vector<Vec3> square = Placed(RoundedRectangle({0.05f, 0.05f}, 0.01f, 3), {0, 1, 0.2f});
  Shape one = Fill(square, false), both = Fill(square, true);
  EXPECT_EQ(both.Triangles(), 2 * one.Triangles());
  for (const Vertex& vertex : one.vertices) EXPECT_NEAR(glm::dot(vertex.normal, kForward), 1, 1e-5f);

  // A ring tube round a circle of radius 0.1: its volume is that of a torus, and it has no seam left open.
  std::vector<Vec2> circle;
  for (int i = 0; i < 64; ++i) {
    float t = 2 * 3.14159265f * float(i) / 64;
    circle.push_back({0.1f * std::cos(t), 0.1f * std::sin(t)});
  }
  Shape loop = Loop(Placed(circle, {0, 0, 0}), 0.01f, 1, 12);
  EXPECT_NEAR(std::abs(SignedVolume(loop)), 2 * 3.14159265f * 3.14159265f * 0.1f * 0.01f * 0.01f, 2e-5f);
  EXPECT_EQ(loop.Triangles(), std::size_t(64 * 12 * 2));
}

}  // namespace
}  // namespace sashay::bake
