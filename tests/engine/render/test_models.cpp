/*
 * Builds small meshes and models from formulas. The functions that append shapes work on a mesh
 * that may already hold some, so each numbers its vertices from the count it finds. A mesh gets
 * its shapes first, then one joint pair and one weight pair per vertex if it is skinned, then its
 * bounds and parts, and only then moves into the model. Nodes, meshes, materials and skins refer
 * to each other by index, so the order in which they are pushed is part of the data.
 */
#include "test_models.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace sashay::test {
namespace {

// Adds a triangle, turned so that its front faces along `outward`.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
  // The sign of the dot product tells which way the triangle faces, and exchanging two corners
  // reverses it, so callers may pass the corners in either order. A triangle without area gives
  // zero and stays as it is.
  const Vec3 facing = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (glm::dot(facing, outward) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

}  // namespace

// Lays a grid of (rings + 1) * (segments + 1) vertices from the +y pole to the -y pole, 17 * 25 =
// 425 by default. The last column repeats the positions of the first, because the seam needs u = 1
// on one side and u = 0 on the other.
void AddEllipsoid(MeshData& mesh, Vec3 center, Vec3 radii, Color color, int rings, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int i = 0; i <= rings; ++i) {
    const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      mesh.positions.push_back(center + unit * radii);
      // Dividing by the radii, where the position multiplies by them, keeps the normal
      // perpendicular to a stretched surface. The radii must not be zero.
      mesh.normals.push_back(glm::normalize(unit / radii));
      mesh.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                            static_cast<float>(i) / static_cast<float>(rings));
      mesh.colors.push_back(color);
    }
  }
  const auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(i * (segments + 1) + j); };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      // Twice the offset of the quad's middle from the center; only its direction counts.
      const Vec3 outward = mesh.positions[at(i, j)] + mesh.positions[at(i + 1, j + 1)] - 2.f * center;
      // At a pole a whole row lies in one point, so the quads there shrink to one triangle each:
      // the first row skips this one, the last row the next. The defaults give 24 * 30 = 720
      // triangles.
      if (i > 0) AddTriangle(mesh, at(i, j), at(i, j + 1), at(i + 1, j), outward);
      if (i < rings - 1) AddTriangle(mesh, at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), outward);
    }
  }
}

void AddBox(MeshData& mesh, Vec3 center, Vec3 size, Color color) {
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.f, 1.f}) {
      Vec3 normal{0};
      normal[axis] = side;
      // The first edge direction must not be parallel to the normal, or the cross product below
      // would be zero, so the two faces across y take another one.
      const Vec3 u = axis == 1 ? kRight : kUp;
      const Vec3 v = glm::cross(normal, u);
      const auto first = static_cast<std::uint32_t>(mesh.positions.size());
      // Each face has four vertices of its own, since the faces that meet at a corner need
      // different normals there. The corners go round the face, so the two triangles below share
      // the diagonal from the first to the third.
      for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.positions.push_back(center + (normal + u * corner.x + v * corner.y) * size / 2.f);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(corner * 0.5f + 0.5f);
        mesh.colors.push_back(color);
      }
      AddTriangle(mesh, first, first + 1, first + 2, normal);
      AddTriangle(mesh, first, first + 2, first + 3, normal);
    }
  }
}

// Call this after the last shape: vertices and indices added later would miss the bounds and the
// default part. Parts that the caller has set are kept.
void Finish(MeshData& mesh) {
  mesh.bounds = {};
  for (const Vec3& position : mesh.positions) mesh.bounds.Include(position);
  if (mesh.parts.empty()) mesh.parts.push_back({0, static_cast<std::uint32_t>(mesh.indices.size()), -1});
}

std::shared_ptr<ModelData> SingleMesh(MeshData mesh, std::string name) {
  auto model = std::make_shared<ModelData>();
  Finish(mesh);
  model->meshes.push_back(std::move(mesh));
  model->nodes.push_back({.name = std::move(name), .mesh = 0});
  return model;
}

std::shared_ptr<ModelData> Box(Vec3 size, Color color) {
  MeshData mesh;
  AddBox(mesh, Vec3(0), size, color);
  return SingleMesh(std::move(mesh), "Box");
}

std::shared_ptr<ModelData> Figure() {
  auto model = std::make_shared<ModelData>();
  const Color skin = Rgb(0xF6D2BE), dress = Rgb(0xF5359B), hair = Rgb(0x9A7CF4);

  MeshData body;
  AddEllipsoid(body, {0, 0.8f, 0}, {0.17f, 0.3f, 0.13f}, dress);
  AddEllipsoid(body, {0, 1.1f, 0}, {0.1f, 0.12f, 0.08f}, dress);
  AddEllipsoid(body, {-0.07f, 0.3f, 0}, {0.045f, 0.3f, 0.045f}, skin);
  AddEllipsoid(body, {0.07f, 0.3f, 0}, {0.045f, 0.3f, 0.045f}, skin);
  AddEllipsoid(body, {-0.17f, 0.92f, 0}, {0.035f, 0.17f, 0.035f}, skin);  // The left arm hangs.
  // Vertex counts mark out the arm for the skinning below, while index counts mark out the parts.
  // Only the arm may be added between here and headFirst.
  const std::size_t armFirst = body.positions.size();
  // The right arm: a tube out along +x from the shoulder, bending at the elbow.
  AddEllipsoid(body, {0.45f, 1.0f, 0}, {0.25f, 0.035f, 0.035f}, skin, 8, 12);
  const auto bodyEnd = static_cast<std::uint32_t>(body.indices.size());
  const std::size_t headFirst = body.positions.size();
  AddEllipsoid(body, {0, 1.4f, 0}, {0.22f, 0.21f, 0.2f}, skin);
  const auto headEnd = static_cast<std::uint32_t>(body.indices.size());
  AddEllipsoid(body, {0, 1.46f, 0.02f}, {0.24f, 0.2f, 0.22f}, hair);
  // Each part is a first index, an index count and a material, numbered in the order in which the
  // materials are pushed below.
  body.parts = {{0, bodyEnd, 0},
                {bodyEnd, headEnd - bodyEnd, 1},
                {headEnd, static_cast<std::uint32_t>(body.indices.size()) - headEnd, 2}};

  // Joint 0 holds the body still; the arm's vertices blend from the shoulder (1) to the elbow (2).
  for (std::size_t i = 0; i < body.positions.size(); ++i) {
    const bool isArm = i >= armFirst && i < headFirst;
    // The weight passes from shoulder to elbow over 0.1 around the bend: at x = 0.4 it is all
    // shoulder, at 0.45 half each, at 0.5 all elbow.
    const float along = glm::clamp((body.positions[i].x - 0.4f) / 0.1f, 0.f, 1.f);
    body.joints.push_back(isArm ? std::array<std::uint8_t, 2>{1, 2} : std::array<std::uint8_t, 2>{0, 0});
    body.weights.push_back(isArm ? Vec2(1 - along, along) : Vec2(1, 0));
  }
  Finish(body);
  model->meshes.push_back(std::move(body));

  model->materials.push_back({.name = "Body", .extras = Json{{"outline", true}}});
  model->materials.push_back({.name = "Head", .extras = Json{{"outline", true}}});
  model->materials.push_back({.name = "Hair", .extras = Json{{"outline", true}, {"specular", 1.0}}});

  const Vec3 shoulder{0.2f, 1.0f, 0}, elbow{0.45f, 1.0f, 0};
  model->nodes.push_back({.name = "Figure"});
  model->nodes.push_back({.name = "Shoulder", .parent = 0, .pose = {.position = shoulder}});
  // A pose is relative to its parent, so this one is (0.25, 0, 0).
  model->nodes.push_back({.name = "Elbow", .parent = 1, .pose = {.position = elbow - shoulder}});
  model->nodes.push_back({.name = "Body", .parent = 0, .mesh = 0, .skin = 0});
  // Each matrix takes a vertex into the space of its joint at rest, so a joint that has not moved
  // leaves its vertices in place. Joints and matrices must keep the same order.
  model->skins.push_back({{0, 1, 2}, {Mat4(1), glm::translate(Mat4(1), -shoulder), glm::translate(Mat4(1), -elbow)}});
  return model;
}

std::shared_ptr<ModelData> TorsoAndSleeve() {
  auto model = std::make_shared<ModelData>();
  MeshData torso;
  AddEllipsoid(torso, {0, 0.9f, 0}, {0.17f, 0.3f, 0.13f}, kWhite);
  torso.joints.assign(torso.positions.size(), {0, 0});
  torso.weights.assign(torso.positions.size(), Vec2(1, 0));
  Finish(torso);
  model->meshes.push_back(std::move(torso));

  MeshData sleeve;
  AddBox(sleeve, {0.6f, 1.0f, 0}, {0.2f, 0.14f, 0.14f}, kWhite);
  sleeve.joints.assign(sleeve.positions.size(), {0, 0});  // All on the elbow.
  sleeve.weights.assign(sleeve.positions.size(), Vec2(1, 0));
  Finish(sleeve);
  model->meshes.push_back(std::move(sleeve));

  const Vec3 shoulder{0.2f, 1.0f, 0}, elbow{0.45f, 1.0f, 0};
  model->nodes.push_back({.name = "Figure"});
  model->nodes.push_back({.name = "Shoulder", .parent = 0, .pose = {.position = shoulder}});
  model->nodes.push_back({.name = "Elbow", .parent = 1, .pose = {.position = elbow - shoulder}});
  model->nodes.push_back({.name = "Torso", .parent = 0, .mesh = 0, .skin = 0});
  model->nodes.push_back({.name = "Sleeve", .parent = 0, .mesh = 1, .skin = 1});
  const Mat4 atShoulder = glm::translate(Mat4(1), -shoulder), atElbow = glm::translate(Mat4(1), -elbow);
  model->skins.push_back({{0, 1, 2}, {Mat4(1), atShoulder, atElbow}});
  // A vertex's joint number counts within this list, not among the nodes: 0 is node 2, the elbow,
  // here, but node 0 in the torso's skin. The matrices change places along with the joints.
  model->skins.push_back({{2, 1}, {atElbow, atShoulder}});
  return model;
}

}  // namespace sashay::test
