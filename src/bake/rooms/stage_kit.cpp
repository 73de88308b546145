/*
 * Makes solids, cards and cloth as vertex and index lists, collects them into a baked model, and
 * adds small helpers for pictures, placement, colour and random numbers. Each maker returns a
 * shape by value, which callers join with Append and carry into place with Moved. RoomModel works
 * by index: an image is added before the material that names it, a material before the parts keyed
 * by it, and a parent before its children.
 */
#include "bake/rooms/stage_kit.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace sashay::bake::show {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// A quad from its four corners in turning order, facing cross(b - a, d - a).
void Quad(Shape& shape, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
  auto first = std::uint32_t(shape.vertices.size());
  Vec3 normal = NormalizeOrZero(glm::cross(b - a, d - a));
  for (Vec3 corner : {a, b, c, d}) shape.vertices.push_back({.position = corner, .normal = normal, .color = color});
  shape.indices.insert(shape.indices.end(), {first, first + 1, first + 3, first + 1, first + 2, first + 3});
}

// Two axes square to `normal`, for discs and rings.
std::pair<Vec3, Vec3> Across(Vec3 normal) {
  // A helper axis parallel to the normal would make the cross product zero, which cannot be
  // normalized, so near-vertical normals switch from up to forward. The normal must already have
  // length 1.
  Vec3 other = std::abs(normal.y) < 0.9f ? kUp : kForward;
  Vec3 side = glm::normalize(glm::cross(other, normal));
  return {side, glm::cross(normal, side)};
}

}  // namespace

// min must be below max on every axis. Quad takes each face's direction from the order of its
// corners, so swapping x alone would turn the top face down.
Shape Box(Vec3 min, Vec3 max, Color color, bool hasBottom) {
  Shape shape;
  Vec3 l = min, h = max;
  Quad(shape, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, l.z}, color);  // top
  Quad(shape, {l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}, color);  // -z
  Quad(shape, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, {l.x, l.y, h.z}, color);  // +z
  Quad(shape, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {l.x, h.y, l.z}, {l.x, l.y, l.z}, color);  // -x
  Quad(shape, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}, color);  // +x
  if (hasBottom) Quad(shape, {l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}, color);
  return shape;
}

Shape Block(Vec3 center, Vec3 size, Color color, float yaw) {
  return Moved(Box(-size / 2.f, size / 2.f, color), Place(center, yaw));
}

Shape Drum(Vec3 base, float radius, float height, Color color, int sides, bool hasBottom) {
  Shape shape;
  for (int i = 0; i < sides; ++i) {
    float a0 = kTurn * float(i) / float(sides), a1 = kTurn * float(i + 1) / float(sides);
    Vec3 p0 = base + radius * Vec3(std::cos(a0), 0, std::sin(a0));
    Vec3 p1 = base + radius * Vec3(std::cos(a1), 0, std::sin(a1));
    Vec3 up(0, height, 0);
    auto first = std::uint32_t(shape.vertices.size());
    // Smooth round the side, flat on top.
    Vec3 n0 = glm::normalize(p0 - base), n1 = glm::normalize(p1 - base);
    // Neighbouring sides repeat these corners with equal normals, so the shading runs on across
    // the edge; the top gets separate vertices from Disc because its normal differs.
    shape.vertices.push_back({.position = p0, .normal = n0, .color = color});
    shape.vertices.push_back({.position = p0 + up, .normal = n0, .color = color});
    shape.vertices.push_back({.position = p1 + up, .normal = n1, .color = color});
    shape.vertices.push_back({.position = p1, .normal = n1, .color = color});
    shape.indices.insert(shape.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  shape.Append(Disc(base + Vec3(0, height, 0), radius, color, kUp, sides));
  if (hasBottom) shape.Append(Disc(base, radius, color, -kUp, sides));
  return shape;
}

Shape Frustum(Vec3 from, Vec3 axis, float startRadius, float endRadius, Color color, int sides) {
  Shape shape;
  auto [side, depth] = Across(glm::normalize(axis));
  // One pair more than there are sides: the last lies on the first, which lets the strip close
  // without wrapping indices. With 12 sides that is 26 vertices and 72 indices.
  for (int i = 0; i <= sides; ++i) {
    float angle = kTurn * float(i) / float(sides);
    Vec3 out = side * std::cos(angle) + depth * std::sin(angle);
    shape.vertices.push_back({.position = from + out * startRadius, .normal = out, .color = color});
    shape.vertices.push_back({.position = from + axis + out * endRadius, .normal = out, .color = color});
  }
  for (std::uint32_t i = 0; i < std::uint32_t(sides); ++i) {
    std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    shape.indices.insert(shape.indices.end(), {a, b, c, c, b, d});
  }
  // Which way the strips turn depends on the axes; face them outwards.
  Vec3 v0 = shape.vertices[0].position, v1 = shape.vertices[1].position, v2 = shape.vertices[2].position;
  // The strips all turn the same way, so testing the first triangle against its normal settles it
  // for the whole shape; swapping two corners reverses a triangle.
  if (glm::dot(glm::cross(v1 - v0, v2 - v0), shape.vertices[0].normal) < 0)
    for (std::size_t t = 0; t < shape.indices.size(); t += 3) std::swap(shape.indices[t + 1], shape.indices[t + 2]);
  return shape;
}

Shape Disc(Vec3 center, float radius, Color color, Vec3 normal, int sides) {
  Shape shape;
  normal = glm::normalize(normal);
  auto [side, depth] = Across(normal);
  shape.vertices.push_back({.position = center, .normal = normal, .color = color});
  for (int i = 0; i < sides; ++i) {
    float angle = kTurn * float(i) / float(sides);
    shape.vertices.push_back({.position = center + radius * (side * std::cos(angle) + depth * std::sin(angle)),
                              .normal = normal,
                              .color = color});
  }
  for (std::uint32_t i = 0; i < std::uint32_t(sides); ++i) {
    // Vertex 0 is the centre, so the rim starts at 1. The modulo closes the fan: with 16 sides,
    // the last wedge pairs vertex 16 with vertex 1.
    std::uint32_t a = 1 + i, b = 1 + (i + 1) % std::uint32_t(sides);
    Vec3 pa = shape.vertices[a].position, pb = shape.vertices[b].position;
    if (glm::dot(glm::cross(pa - center, pb - center), normal) > 0)
      shape.indices.insert(shape.indices.end(), {0, a, b});
    else
      shape.indices.insert(shape.indices.end(), {0, b, a});
  }
  return shape;
}

Shape Card(Vec3 center, Vec3 right, Vec3 up, Color color, Vec4 uv) {
  Shape shape;
  Vec3 normal = NormalizeOrZero(glm::cross(up, right));
  Vec3 a = center - right / 2.f - up / 2.f;
  // Corners go bottom left, top left, top right, bottom right. The picture's v runs down, so the
  // bottom corners take uv.w and the top ones uv.y.
  shape.vertices = {{.position = a, .normal = normal, .uv = {uv.x, uv.w}, .color = color},
                    {.position = a + up, .normal = normal, .uv = {uv.x, uv.y}, .color = color},
                    {.position = a + up + right, .normal = normal, .uv = {uv.z, uv.y}, .color = color},
                    {.position = a + right, .normal = normal, .uv = {uv.z, uv.w}, .color = color}};
  shape.indices = {0, 1, 3, 1, 2, 3};
  return shape;
}

Shape Gradient(Vec3 corner, Vec3 right, Vec3 up, Color bottom, Color top, int rows) {
  Shape shape;
  Vec3 normal = NormalizeOrZero(glm::cross(up, right));
  for (int i = 0; i <= rows; ++i) {
    float t = float(i) / float(rows);
    Color color = glm::mix(bottom, top, t);
    shape.vertices.push_back({.position = corner + up * t, .normal = normal, .color = color});
    shape.vertices.push_back({.position = corner + up * t + right, .normal = normal, .color = color});
  }
  for (std::uint32_t i = 0; i < std::uint32_t(rows); ++i) {
    std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    shape.indices.insert(shape.indices.end(), {a, c, b, b, c, d});
  }
  return shape;
}

Shape Rod(Vec3 from, Vec3 to, float radius, Color color, int sides) {
  return Frustum(from, to - from, radius, radius, color, sides);
}

Shape Ball(Vec3 center, float radius, Color color, int rings, int segments) {
  return rooms::Ball(center, Vec3(radius), color, rings, segments);
}

Shape Pleats(Vec3 start, Vec3 end, float bottom, float top, float depth, int folds, Color color, Color hollow) {
  Shape shape;
  Vec3 along = end - start;
  along.y = 0;
  float length = glm::length(along);
  // A line with no length on the ground, or no fold, yields an empty shape; this also keeps the
  // divisions below from dividing by zero.
  if (length <= 0 || folds < 1) return shape;
  Vec3 unit = along / length, facing = glm::normalize(glm::cross(unit, kUp));
  // Four columns to a fold sample the wave at the hollow, half way, the crest and half way again:
  // with depth 0.2 the offsets are 0, 0.1, 0.2 and 0.1.
  int columns = folds * 4;
  for (int i = 0; i <= columns; ++i) {
    float t = float(i) / float(columns), wave = kTurn * float(folds) * t;
    // The crests stand out towards the front; the slope of the folds tilts the normal along the cloth.
    float offset = 0.5f * depth * (1 - std::cos(wave));
    // The derivative of offset along the cloth; dividing by length turns a change per t into a
    // change per unit of distance.
    float slope = 0.5f * depth * std::sin(wave) * kTurn * float(folds) / length;
    Vec3 normal = glm::normalize(facing - unit * slope);
    Color shade = glm::mix(hollow, color, 0.5f * (1 - std::cos(wave)));
    Vec3 base = Vec3(start.x, 0, start.z) + along * t + facing * offset;
    shape.vertices.push_back({.position = base + Vec3(0, bottom, 0), .normal = normal, .uv = {t, 1}, .color = shade});
    shape.vertices.push_back({.position = base + Vec3(0, top, 0), .normal = normal, .uv = {t, 0}, .color = shade});
  }
  for (std::uint32_t i = 0; i < std::uint32_t(columns); ++i) {
    std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
    // From a along the cloth to c and up to b: the front is cross(along, up).
    shape.indices.insert(shape.indices.end(), {a, c, b, b, c, d});
  }
  return shape;
}

Shape Moved(Shape shape, const Mat4& matrix) {
  // Normals take the turn without the move. The matrix must not mirror either: the indices are
  // left alone, so the triangles would then wind the wrong way.
  glm::mat3 turn = glm::mat3(matrix);
  for (Vertex& vertex : shape.vertices) {
    vertex.position = TransformPoint(matrix, vertex.position);
    vertex.normal = NormalizeOrZero(turn * vertex.normal);
  }
  return shape;
}

Shape Flat(Shape shape) {
  for (Vertex& vertex : shape.vertices) vertex.normal = kUp;
  return shape;
}

int RoomModel::Material(Look look) {
  BakedMaterial& made = model.materials.emplace_back();
  made.name = std::move(look.name);
  made.color = look.color;
  made.image = look.image;
  made.blend = look.blend;
  made.extras = std::move(look.extras);
  return int(model.materials.size() - 1);
}

int RoomModel::Image(std::string png) {
  model.images.push_back(std::move(png));
  return int(model.images.size() - 1);
}

int RoomModel::Node(std::string name, int parent, Pose pose, Json extras) {
  model.nodes.push_back({.name = std::move(name), .parent = parent, .pose = pose, .extras = std::move(extras)});
  return int(model.nodes.size() - 1);
}

int RoomModel::PosedNode(std::string name, int parent, const Field& pose) {
  return Node(std::move(name), parent,
              {.position = pose["position"].Vector3(), .rotation = FromEuler(pose["euler"].Vector3())});
}

// Checks for triangles before touching the model, so the throw leaves it unchanged. Parts is
// ordered by key, so the mesh's parts come out by rising material index.
int RoomModel::MeshNode(std::string name, const Parts& parts, int parent, Pose pose, Json extras) {
  BakedMesh mesh;
  mesh.name = name;
  for (const auto& [material, shape] : parts)
    if (shape.Triangles() > 0) mesh.parts.push_back({shape, material});
  if (mesh.parts.empty()) throw std::logic_error("the mesh \"" + name + "\" has no triangles");
  model.meshes.push_back(std::move(mesh));
  int node = Node(std::move(name), parent, pose, std::move(extras));
  model.nodes[std::size_t(node)].mesh = int(model.meshes.size() - 1);
  return node;
}

void StarPath(cairo_t* cairo, double x, double y, double outer, double inner, int points) {
  for (int i = 0; i < 2 * points; ++i) {
    // Starts at -90 degrees, which is straight up as cairo's y runs down, and steps by half a
    // point: for five points, 36 degrees. Even steps use the outer radius, odd ones the inner.
    double angle = std::numbers::pi * (double(i) / points - 0.5);
    double r = i % 2 ? inner : outer;
    (i ? cairo_line_to : cairo_move_to)(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
  }
  cairo_close_path(cairo);
}

void Lettering(cairo_t* cairo, const std::string& text, double x, double y, double size, Color fill, Color edge) {
  cairo_save(cairo);
  cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cairo, text.c_str(), &extents);
  // Centres the inked box, not the pen's advance: with centre 200, width 100 and bearing 4, the
  // pen starts at 146 and the ink covers 150 to 250.
  cairo_move_to(cairo, x - extents.width / 2 - extents.x_bearing, y - extents.height / 2 - extents.y_bearing);
  cairo_text_path(cairo, text.c_str());
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cairo, size * 0.16);
  SetColour(cairo, edge);
  // The stroke straddles the outline, so the fill must follow to cover its inner half: at size 50
  // the line is 8 wide and 4 of it stays visible. Preserving keeps the path for that fill.
  cairo_stroke_preserve(cairo);
  SetColour(cairo, fill);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

Mat4 Placement::Matrix() const { return Pose{position, FromEuler(euler), Vec3(scale)}.Matrix(); }

// The scale must not be zero, as the matrix would then have no inverse.
Mat4 Placement::Inverse() const { return glm::inverse(Matrix()); }

BakedModel Guarded(const RoomRecipe& recipe, const std::function<BakedModel(const Field& root)>& make) {
  // Complaints name the room; the bake puts the recipe's path before them.
  RecipeJson json = RecipeJson::parse(recipe.settings.dump());
  // Only RecipeError is translated. Other exceptions, such as MeshNode's std::logic_error, pass
  // through as they are.
  try {
    return make(Field(recipe.room, json));
  } catch (const RecipeError& failure) {
    throw std::invalid_argument(failure.what());
  }
}

Color Tint(Color color, float amount) {
  Vec3 rgb(color);
  // Lightening moves each channel towards 1 and darkening scales it towards 0: 0.4 becomes 0.7 at
  // 0.5 and 0.26 at -0.35. Amounts belong between -1 and 1; alpha is kept.
  rgb = amount > 0 ? glm::mix(rgb, Vec3(1), amount) : rgb * (1 + amount);
  return {rgb, color.a};
}

float Between(Scatter& random, float low, float high) {
  // From the generator's own words, which the standard fixes, rather than a distribution, which it does not.
  double unit = double(random()) / 4294967296.0;
  return low + float(unit) * (high - low);
}

}  // namespace sashay::bake::show
