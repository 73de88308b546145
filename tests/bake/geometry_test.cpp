// The shapes, the weights and the file writer, on small fixtures whose right answers are known.

#include "bake/geometry.h"

#include <cmath>
#include <numbers>
#include <set>

#include <gtest/gtest.h>

#include "bake/glb_writer.h"
#include "bake/skeleton.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

// The volume a closed shape encloses, positive when every face points outwards.
float SignedVolume(const Shape& shape) {
  float volume = 0;
  for (std::size_t t = 0; t < shape.indices.size(); t += 3) {
    Vec3 a = shape.vertices[shape.indices[t]].position, b = shape.vertices[shape.indices[t + 1]].position,
         c = shape.vertices[shape.indices[t + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6;
  }
  return volume;
}

TEST(Shapes, CloseAroundTheRightVolumeWithFacesOutwards) {
  constexpr float kPi = std::numbers::pi_v<float>;
  EllipsoidOptions fine;
  fine.rings = 32;
  fine.segments = 48;
  Shape ellipsoid = Ellipsoid({0.3f, 1, -0.2f}, {0.2f, 0.3f, 0.1f}, fine);
  EXPECT_NEAR(SignedVolume(ellipsoid), 4.f / 3 * kPi * 0.2f * 0.3f * 0.1f, 2e-4);

  // A loft of equal rings closed at both ends is nearly a cylinder.
  std::vector<Ring> rings;
  for (float y : {0.f, 0.5f, 1.f}) rings.push_back({{0, y, 0}, 0.2f, 0.1f});
  LoftOptions options;
  options.segments = 64;
  options.startPole = Vec3(0, 0, 0);
  options.endPole = Vec3(0, 1, 0);
  EXPECT_NEAR(SignedVolume(Loft(rings, options)), kPi * 0.2f * 0.1f, 1e-3);

  // A tube bending through its knots, capped, encloses a positive volume, keeps each knot's radius about it
  // and rounds its ends beyond the end knots.
  std::vector<Knot> knots{{{0, 0, 0}, 0.05f}, {{0.2f, 0.3f, 0}, 0.04f}, {{0.1f, 0.6f, 0.2f}, 0.02f}};
  Shape tube = Tube(knots);
  EXPECT_GT(SignedVolume(tube), 0);
  float nearest = kInfinity;
  for (const Vertex& vertex : tube.vertices)
    nearest = std::min(nearest, glm::length(vertex.position - knots[1].position));
  EXPECT_NEAR(nearest, knots[1].radius, 0.005f);
  Bounds bounds;
  for (const Vertex& vertex : tube.vertices) bounds.Include(vertex.position);
  EXPECT_LT(bounds.min.y, -0.02f);
  EXPECT_GT(bounds.max.y, 0.6f);
}

TEST(Shapes, NormalsPointOutAndBendTowardsTheirDirection) {
  Shape ball = Ellipsoid({0, 0, 0}, Vec3(1));
  for (const Vertex& vertex : ball.vertices) ASSERT_GT(glm::dot(vertex.normal, vertex.position), 0.9f);
  ball.BendNormals(kForward, 0.45f);
  for (const Vertex& vertex : ball.vertices) {
    ASSERT_NEAR(glm::length(vertex.normal), 1, 1e-4);
    // The sides now face half way to the front.
    if (std::abs(vertex.position.x) > 0.99f) ASSERT_NEAR(vertex.normal.z, 0.63f, 0.03f);
  }
}

TEST(Weights, FollowTheNearestBonesAndShareAtTheJoint) {
  Skeleton skeleton;
  skeleton.Add("Upper", "", {0, 1, 0}, {0, 0.5f, 0});
  skeleton.Add("Lower", "Upper", {0, 0.5f, 0}, {0, 0, 0});
  skeleton.Add("Far", "", {5, 0, 0}, {6, 0, 0});
  Shape shape;
  for (float y : {0.9f, 0.5f, 0.1f}) shape.vertices.push_back({.position = {0.05f, y, 0}});
  std::vector<std::string_view> bones{"Upper", "Lower", "Far"};
  skeleton.Bind(shape, bones);
  EXPECT_EQ(shape.vertices[0].joints[0], 0);
  EXPECT_GT(shape.vertices[0].weights.x, 0.95f);
  EXPECT_NEAR(shape.vertices[1].weights.x, 0.5f, 1e-3);
  EXPECT_EQ(shape.vertices[2].joints[0], 1);
  for (const Vertex& vertex : shape.vertices) EXPECT_FLOAT_EQ(vertex.weights.x + vertex.weights.y, 1);
  EXPECT_THROW(skeleton.Bind(shape, std::vector<std::string_view>{"Tail"}), std::invalid_argument);
  EXPECT_THROW(skeleton.Add("Upper", "", {}, {}), std::invalid_argument);
}

// What is made in the game's space comes back the same through the game's loader, which mirrors glTF's z.
TEST(GlbWriter, RoundTripsThroughTheGamesLoaderInTheGamesSpace) {
  BakedModel model;
  model.materials.push_back({.name = "Rose", .color = Color(0.9f, 0.3f, 0.5f, 1), .extras = {{"outline", true}}});
  BakedMesh& mesh = model.meshes.emplace_back();
  mesh.name = "Wedge";
  mesh.isSkinned = true;
  Shape triangle;
  triangle.vertices = {{.position = {0, 0, 0.5f}}, {.position = {1, 0, 0.5f}}, {.position = {0, 1, 0.5f}}};
  triangle.indices = {0, 2, 1};  // cross(b - a, c - a) points along -z.
  triangle.vertices[2].joints = {1, 0};
  triangle.vertices[2].weights = {0.75f, 0.25f};
  mesh.parts.push_back({triangle, 0});
  Quat turn = glm::angleAxis(glm::radians(30.f), glm::normalize(Vec3(1, 2, 3)));
  model.nodes.push_back({"Root", -1, {}, -1, {{"figure", true}}});
  model.nodes.push_back({"Bone", 0, {{1, 2, 3}, turn, Vec3(1)}, -1, {}});
  model.nodes.push_back({"Wedge", 0, {}, 0, {{"field", "headMesh"}}});
  model.joints = {0, 1};
  BakedClip& clip = model.clips.emplace_back();
  clip.name = "Nod";
  clip.channels.push_back(
      {1, BakedClip::Path::Rotation, {0, 1}, {Vec4(0, 0, 0, 1), Vec4(turn.x, turn.y, turn.z, turn.w)}});
  clip.channels.push_back({1, BakedClip::Path::Position, {0, 1}, {Vec4(1, 2, 3, 0), Vec4(1, 2, 4, 0)}});

  std::string bytes = WriteGlb(model);
  EXPECT_EQ(WriteGlb(model), bytes);
  ModelData read = DecodeGlb(bytes, "wedge.glb");

  ASSERT_EQ(read.nodes.size(), 3u);
  EXPECT_EQ(read.nodes[0].extras["figure"], true);
  const NodeData& bone = read.nodes[1];
  EXPECT_EQ(bone.name, "Bone");
  EXPECT_NEAR(glm::length(bone.pose.position - Vec3(1, 2, 3)), 0, 1e-5);
  EXPECT_NEAR(std::abs(glm::dot(bone.pose.rotation, turn)), 1, 1e-5);
  // The bind matrix undoes the bone's place.
  Mat4 bind = read.skins[0].inverseBindMatrices[1] * bone.pose.Matrix();
  EXPECT_NEAR(glm::length(Vec3(bind * Vec4(0.3f, 0.2f, 0.1f, 1)) - Vec3(0.3f, 0.2f, 0.1f)), 0, 1e-5);

  const MeshData& wedge = read.meshes[0];
  ASSERT_EQ(wedge.indices.size(), 3u);
  Vec3 a = wedge.positions[wedge.indices[0]], b = wedge.positions[wedge.indices[1]],
       c = wedge.positions[wedge.indices[2]];
  EXPECT_NEAR(a.z, 0.5f, 1e-6);
  EXPECT_LT(glm::cross(b - a, c - a).z, 0);
  for (std::size_t v = 0; v < 3; ++v)
    if (wedge.positions[v] == Vec3(0, 1, 0.5f)) {
      EXPECT_EQ(wedge.joints[v][0], 1);
      EXPECT_NEAR(wedge.weights[v].x, 0.75f, 1e-6);
    }
  EXPECT_NEAR(read.materials[0].baseColor.g, 0.3f, 1e-3);  // Written linear, read as on screen.
  EXPECT_EQ(read.materials[0].extras["outline"], true);

  ASSERT_EQ(read.clips.size(), 1u);
  const ClipData::Channel& rotation = read.clips[0].channels[0];
  Vec4 last = rotation.values.back();
  EXPECT_NEAR(std::abs(glm::dot(Quat(last.w, last.x, last.y, last.z), turn)), 1, 1e-5);
  EXPECT_NEAR(glm::length(Vec3(read.clips[0].channels[1].values.back()) - Vec3(1, 2, 4)), 0, 1e-5);
}

TEST(GlbWriter, RefusesIndicesThatPointNowhere) {
  BakedModel model;
  BakedMesh& mesh = model.meshes.emplace_back();
  mesh.name = "Broken";
  Shape shape;
  shape.vertices.resize(2);
  shape.indices = {0, 1, 2};
  mesh.parts.push_back({shape, -1});
  model.nodes.push_back({"Broken", -1, {}, 0, {}});
  EXPECT_THROW(WriteGlb(model), std::invalid_argument);
}

TEST(Thinning, SparesRoundsAndCordsWithinTheErrorAndKeepsBordersWhenAsked) {
  EllipsoidOptions fine;
  fine.rings = 32;
  fine.segments = 48;
  Shape ball = Ellipsoid({0, 1, 0}, {0.2f, 0.2f, 0.2f}, fine);
  std::vector<Knot> knots{{{0.6f, 1, 0}, 0.004f}, {{0.8f, 1.05f, 0}, 0.004f}, {{1.f, 1, 0}, 0.004f}};
  Shape cord = Tube(knots);
  Shape both = ball;
  both.Append(cord);
  Thin(both, 0.003f);
  // The ball and the cord again, told apart by where they lie.
  Shape thinBall, thinCord;
  thinBall.vertices = thinCord.vertices = both.vertices;
  for (std::size_t t = 0; t < both.indices.size(); t += 3) {
    Shape& into = both.vertices[both.indices[t]].position.x > 0.4f ? thinCord : thinBall;
    into.indices.insert(into.indices.end(), both.indices.begin() + std::ptrdiff_t(t),
                        both.indices.begin() + std::ptrdiff_t(t + 3));
  }
  EXPECT_LT(thinBall.Triangles(), ball.Triangles() / 2);
  EXPECT_NEAR(SignedVolume(thinBall), SignedVolume(ball), 0.03f * SignedVolume(ball));
  for (const Vertex& vertex : both.vertices)
    if (vertex.position.x < 0.4f) EXPECT_NEAR(glm::length(vertex.position - Vec3(0, 1, 0)), 0.2f, 0.003f);
  // A cord thinner than the error keeps its round instead of falling flat.
  EXPECT_NEAR(SignedVolume(thinCord), SignedVolume(cord), 0.15f * SignedVolume(cord));

  // Two open lofts that meet at a ring still meet there, every point of the ring kept on both sides.
  LoftOptions options;
  options.segments = 24;
  std::vector<Ring> low, high;
  for (int i = 0; i <= 8; ++i) low.push_back({{0, 0.05f * float(i), 0}, 0.1f, 0.1f});
  for (int i = 8; i <= 16; ++i) high.push_back({{0, 0.05f * float(i), 0}, 0.1f, 0.1f});
  for (Shape piece : {Loft(low, options), Loft(high, options)}) {
    std::size_t before = piece.Triangles();
    Thin(piece, 0.003f, 0, true);
    EXPECT_LT(piece.Triangles(), before);
    std::set<std::pair<long, long>> seam;
    for (const Vertex& vertex : piece.vertices)
      if (std::abs(vertex.position.y - 0.4f) < 1e-5f)
        seam.insert({std::lround(vertex.position.x * 1e4f), std::lround(vertex.position.z * 1e4f)});
    EXPECT_EQ(seam.size(), 24u);
  }
}

}  // namespace
}  // namespace sashay::bake
