/*
 * Makes coloured triangle shapes, gathers them by finish, and writes them with their nodes, boxes
 * and pictures into one baked model. The flat-sided builders go through Quad, bars and arches
 * through Tube. Group::Add places a shape and appends it to the part of its finish; Room::Mesh
 * later turns the filled parts into a mesh on a node. A finish's number is both the index of its
 * part and of its material, so the two orders must agree. Nodes are known by index, a parent has
 * to exist before its children, and Take comes last because it empties the room.
 */
#include "bake/rooms/boutique_kit.h"

#include <cmath>
#include <numbers>

namespace sashay::bake::boutique {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// Two triangles a b c, a c d, facing where cross(b - a, c - a) points.
void Quad(Shape& shape, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec4 uv = {0, 0, 1, 1}) {
  // The first three corners fix the normal for all four, so they must span a triangle; d may
  // coincide with a, which merely leaves the second triangle empty. Corners are not shared between
  // quads, which keeps the edges hard.
  Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  auto first = std::uint32_t(shape.vertices.size());
  // The picture's rectangle is left, top, right, bottom, and a takes its left bottom corner, b the
  // left top, c the right top and d the right bottom.
  const Vec2 corners[4]{{uv.x, uv.w}, {uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}};
  int k = 0;
  for (Vec3 p : {a, b, c, d})
    shape.vertices.push_back({.position = p, .normal = normal, .uv = corners[k++], .color = color});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) shape.indices.push_back(first + i);
}

}  // namespace

Shape Box(Vec3 n, Vec3 x, Color color) { return Box(n, x, {color, color, color, color, color, color}); }

// n must be the lower corner on each axis, or faces turn inwards. The colours go in the order of
// the quads below: -z, +z, -x, +x, +y, -y.
Shape Box(Vec3 n, Vec3 x, const std::array<Color, 6>& faces) {
  Shape shape;
  // Each face seen from outside, its corners going round so that the face looks out.
  Quad(shape, {n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, {x.x, n.y, n.z}, faces[0]);  // -z
  Quad(shape, {x.x, n.y, x.z}, {x.x, x.y, x.z}, {n.x, x.y, x.z}, {n.x, n.y, x.z}, faces[1]);  // +z
  Quad(shape, {n.x, n.y, x.z}, {n.x, x.y, x.z}, {n.x, x.y, n.z}, {n.x, n.y, n.z}, faces[2]);  // -x
  Quad(shape, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}, faces[3]);  // +x
  Quad(shape, {n.x, x.y, n.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, x.y, n.z}, faces[4]);  // +y
  Quad(shape, {n.x, n.y, x.z}, {n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, n.y, x.z}, faces[5]);  // -y
  return shape;
}

// r0 belongs to y0 and r1 to y1. Corner 0 lies on +z, so four segments give a square standing on
// its corner; turned by 45 degrees, a radius of 1.42 makes sides about 1 from the axis.
Shape Cylinder(float r0, float r1, float y0, float y1, int segments, Color color, bool hasBottom) {
  Shape shape;
  auto at = [&](float r, float y, int i) {
    float angle = kTurn * float(i) / float(segments);
    return Vec3(r * std::sin(angle), y, r * std::cos(angle));
  };
  for (int i = 0; i < segments; ++i) {
    // Each side flat, so that the toon ramp shows facets as a cut crystal does, not a smeared gradient.
    Quad(shape, at(r0, y0, i + 1), at(r1, y1, i + 1), at(r1, y1, i), at(r0, y0, i), color);
  }
  for (int i = 0; i < segments; ++i) {
    for (auto [r, y, isTop] : {std::tuple{r1, y1, true}, std::tuple{r0, y0, false}}) {
      // An end that has shrunk to a point needs no cap, and the lower one is made just when asked
      // for.
      if (r <= 0 || (!isTop && !hasBottom)) continue;
      auto first = std::uint32_t(shape.vertices.size());
      Vec3 normal = isTop ? kUp : -kUp;
      for (Vec3 p : {Vec3(0, y, 0), at(r, y, i), at(r, y, i + 1)})
        shape.vertices.push_back({.position = p, .normal = normal, .color = color});
      // Corners i and i + 1 run anticlockwise seen from above, so the bottom takes them in reverse
      // to face down.
      if (isTop)
        shape.indices.insert(shape.indices.end(), {first, first + 1, first + 2});
      else
        shape.indices.insert(shape.indices.end(), {first, first + 2, first + 1});
    }
  }
  return shape;
}

// Angles go from +x towards +y here, not from +z to +x as in the round shapes. They must rise from
// `from` to `to`, or the triangles would face away from their normal. Half a turn in 5 steps gives
// 36 degrees each.
Shape Fan(Vec2 center, float radius, float from, float to, int steps, float z, Color color) {
  Shape shape;
  shape.vertices.push_back({.position = Vec3(center, z), .normal = kForward, .color = color});
  for (int i = 0; i <= steps; ++i) {
    float angle = glm::radians(glm::mix(from, to, float(i) / float(steps)));
    shape.vertices.push_back({.position = Vec3(center + radius * Vec2(std::cos(angle), std::sin(angle)), z),
                              .normal = kForward,
                              .color = color});
  }
  for (int i = 0; i < steps; ++i)
    shape.indices.insert(shape.indices.end(), {0u, std::uint32_t(i + 1), std::uint32_t(i + 2)});
  return shape;
}

Shape Annulus(float r0, float r1, float y, int segments, Color color) {
  Shape shape;
  auto at = [&](float r, int i) {
    float angle = kTurn * float(i) / float(segments);
    return Vec3(r * std::sin(angle), y, r * std::cos(angle));
  };
  // With r0 below r1 the ring faces up; swapped radii would turn it down.
  for (int i = 0; i < segments; ++i) Quad(shape, at(r1, i + 1), at(r0, i + 1), at(r0, i), at(r1, i), color);
  return shape;
}

Shape Bar(std::span<const Vec3> points, float r, int segments, Color color) {
  std::vector<Knot> knots;
  for (Vec3 point : points) knots.push_back({point, r, 1});
  TubeOptions options;
  options.segments = segments;
  options.steps = 1;
  Shape shape = Tube(knots, options);
  shape.Paint(color);
  return shape;
}

Shape Ball(Vec3 center, Vec3 radii, Color color, int rings, int segments) {
  // The namespace is needed: a bare Ball would find this very function and call itself without
  // end.
  return rooms::Ball(center, radii, color, rings, segments);
}

Shape Card(Vec2 min, Vec2 max, float z, Vec4 uv, Color color) {
  Shape shape;
  Quad(shape, {min.x, min.y, z}, {min.x, max.y, z}, {max.x, max.y, z}, {max.x, min.y, z}, color, uv);
  return shape;
}

Shape Flat(Vec2 min, Vec2 max, float y, Vec4 uv, Color color, bool isFacingDown) {
  Shape shape;
  // Left and right of the picture are swapped along with the corners, so a point in x and z shows
  // the same spot of it whichever way the face looks.
  if (isFacingDown)
    Quad(shape, {max.x, y, min.y}, {max.x, y, max.y}, {min.x, y, max.y}, {min.x, y, min.y}, color,
         {uv.z, uv.y, uv.x, uv.w});
  else
    Quad(shape, {min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}, color, uv);
  return shape;
}

Shape FlatArch(float w, float y0, float h, float band, float z, Color color, int steps) {
  Shape shape;
  // The outline from the left foot over the top to the right foot, and the inner edge beside it.
  std::vector<Vec2> outer{{-w, y0}}, inner{{band > 0 ? -w + band : 0, y0}};
  for (int i = 0; i <= steps; ++i) {
    float angle = std::numbers::pi_v<float> * (1 - float(i) / float(steps));
    Vec2 out{w * std::cos(angle), h + w * std::sin(angle)};
    outer.push_back(out);
    // In a filled arch the curve's inner points all fall on (0, h), so its quads shrink to a fan.
    inner.push_back(band > 0 ? Vec2((w - band) * std::cos(angle), h + (w - band) * std::sin(angle)) : Vec2(0, h));
  }
  outer.push_back({w, y0});
  inner.push_back({band > 0 ? w - band : 0, y0});
  for (std::size_t i = 0; i + 1 < outer.size(); ++i)
    Quad(shape, Vec3(inner[i + 1], z), Vec3(outer[i + 1], z), Vec3(outer[i], z), Vec3(inner[i], z), color);
  return shape;
}

Shape Heart(Vec2 center, float size, float z, Color color) {
  Shape shape;
  shape.vertices.push_back({.position = Vec3(center, z), .normal = kForward, .color = color});
  constexpr int kSteps = 20;
  for (int i = 0; i <= kSteps; ++i) {
    // The classic heart curve, 32 wide, about a middle that sees all of its outline.
    float t = 2 * std::numbers::pi_v<float> * float(i) / kSteps, s = std::sin(t);
    Vec2 point{16 * s * s * s, 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t) + 2};
    shape.vertices.push_back({.position = Vec3(center + point * (size / 32), z), .normal = kForward, .color = color});
  }
  // The curve runs clockwise seen from +z, so each fan triangle goes round the other way.
  for (std::uint32_t i = 1; i <= kSteps; ++i) shape.indices.insert(shape.indices.end(), {0u, i + 1, i});
  return shape;
}

Shape Arch(float w, float h, float r, Color color, int steps) {
  std::vector<Vec3> points{{-w, 0, 0}, {-w, h, 0}};
  // The curve's two ends are already the tops of the legs, so they are left out here to avoid
  // double points. Ten steps give nine points between, the fifth at the peak.
  for (int i = 1; i < steps; ++i) {
    float angle = std::numbers::pi_v<float> * float(i) / float(steps);
    points.push_back({-w * std::cos(angle), h + w * std::sin(angle), 0});
  }
  points.push_back({w, h, 0});
  points.push_back({w, 0, 0});
  return Bar(points, r, 6, color);
}

Shape Shell(float r0, float r1, float y0, float y1, float from, float to, int segments, Color color) {
  Shape shape;
  auto at = [&](float r, float y, int i) {
    float angle = glm::radians(glm::mix(from, to, float(i) / float(segments)));
    return Vec3(r * std::sin(angle), y, r * std::cos(angle));
  };
  for (int i = 0; i < segments; ++i) {
    Quad(shape, at(r1, y0, i + 1), at(r1, y1, i + 1), at(r1, y1, i), at(r1, y0, i), color);  // outside
    Quad(shape, at(r0, y0, i), at(r0, y1, i), at(r0, y1, i + 1), at(r0, y0, i + 1), color);  // inside
    Quad(shape, at(r0, y1, i), at(r1, y1, i), at(r1, y1, i + 1), at(r0, y1, i + 1), color);  // top
    Quad(shape, at(r0, y0, i + 1), at(r1, y0, i + 1), at(r1, y0, i), at(r0, y0, i), color);  // bottom
  }
  // These two close the ends of a partial ring. After a full turn they lie back to back inside the
  // wall, unseen.
  Quad(shape, at(r0, y0, 0), at(r1, y0, 0), at(r1, y1, 0), at(r0, y1, 0), color);
  Quad(shape, at(r1, y0, segments), at(r0, y0, segments), at(r0, y1, segments), at(r1, y1, segments), color);
  return shape;
}

Shape Transformed(Shape shape, const Mat4& matrix) {
  // The inverse transpose keeps normals square to their faces under uneven scaling, and needs a
  // matrix that can be inverted. The triangles' order is kept, so a mirroring matrix would turn
  // them inside out.
  glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (Vertex& vertex : shape.vertices) {
    vertex.position = TransformPoint(matrix, vertex.position);
    vertex.normal = NormalizeOrZero(normals * vertex.normal);
  }
  return shape;
}

void Group::Add(Finish finish, const Shape& shape, const Mat4& at) {
  Shape placed = at == Mat4(1) ? shape : Transformed(shape, at);
  // Normals that all point up give a glowing shape one even light from every side. This follows
  // the placing, which would otherwise tilt them.
  if (finish == Finish::Glow)
    for (Vertex& vertex : placed.vertices) vertex.normal = kUp;
  // Glow, gold and mirror have no material of their own; they differ from paint and shine by
  // colour or normals.
  Finish into = finish == Finish::Glow                               ? Finish::Paint
                : finish == Finish::Gold || finish == Finish::Mirror ? Finish::Shine
                                                                     : finish;
  parts[std::size_t(into)].Append(placed);
}

Room::Room() {
  // In the order of the finishes.
  model_.materials = {{.name = "BoutiquePaint"},
                      {.name = "BoutiqueShine", .extras = {{"specular", 0.8}, {"rim", 0.25}}},
                      {.name = "BoutiqueGlass",
                       .color = Color(0.85f, 0.95f, 1, 0.35f),
                       .blend = BakedMaterial::Blend::Transparent,
                       .extras = {{"specular", 0.9}, {"rim", 0.4}}},
                      {.name = "BoutiqueSigns", .extras = {{"rim", 0}}},
                      {.name = "BoutiqueShopFloor", .extras = {{"rim", 0}}},
                      {.name = "BoutiqueWaitFloor", .extras = {{"rim", 0}}}};
  top = Node("boutique", -1);
}

int Room::Node(std::string name, int parent, Pose pose, Json extras) {
  model_.nodes.push_back({.name = std::move(name), .parent = parent, .pose = pose, .extras = std::move(extras)});
  return int(model_.nodes.size()) - 1;
}

// An empty group adds neither mesh nor node and returns -1, which as a parent would mean none.
// Unused finishes are dropped, but each part keeps its finish as the material's index.
int Room::Mesh(const Group& group, int parent, Json extras, Pose pose) {
  BakedMesh mesh{.name = group.name};
  for (int finish = 0; finish < kFinishes; ++finish)
    if (!group.parts[std::size_t(finish)].indices.empty())
      mesh.parts.push_back({group.parts[std::size_t(finish)], finish});
  if (mesh.parts.empty()) return -1;
  model_.meshes.push_back(std::move(mesh));
  int node = Node(group.name, parent, pose, std::move(extras));
  model_.nodes[std::size_t(node)].mesh = int(model_.meshes.size()) - 1;
  return node;
}

Json BoxJson(Vec3 min, Vec3 max) { return {{"min", {min.x, min.y, min.z}}, {"max", {max.x, max.y, max.z}}}; }

Pose PoseOf(const Mat4& at) {
  Pose pose;
  // Only place and turn survive, so the matrix must not scale: the rotation is read straight from
  // its axes.
  pose.position = at[3];
  pose.rotation = glm::quat_cast(glm::mat3(at));
  return pose;
}

void Room::Block(std::string name, int parent, Vec3 min, Vec3 max, const Mat4& at, bool blocksRays) {
  // The sight box keeps its full height and is written first, because the name is moved away
  // below.
  if (blocksRays) RayBlock(name + "Sight", parent, min, max, at);
  // Lower than a figure: over the floor inside a taller box the walkable area would find room to stand.
  Node(std::move(name), parent, PoseOf(at),
       {{"nav", "block"}, {"box", BoxJson(min, {max.x, std::min(max.y, kBlockTop), max.z})}});
}

void Room::RayBlock(std::string name, int parent, Vec3 min, Vec3 max, const Mat4& at) {
  Node(std::move(name), parent, PoseOf(at), {{"rayBlock", true}, {"box", BoxJson(min, max)}});
}

void Room::SetPicture(Finish finish, std::string png) {
  // A second picture for the same finish takes over the material, but the first stays in the
  // model's list.
  model_.images.push_back(std::move(png));
  model_.materials[std::size_t(finish)].image = int(model_.images.size()) - 1;
}

BakedModel Room::Take() && { return std::move(model_); }

}  // namespace sashay::bake::boutique
