#pragma once

// What the boutique's parts build with: the room's model as it grows (meshes gathered by material, marked nodes),
// a few solid shapes placed by a transform, and the recipe's numbers. The parts are built in the game's space, in
// metres, with the shop's floor at y 0.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "bake/geometry.h"
#include "bake/glb_writer.h"
#include "bake/recipe.h"
#include "bake/rooms/room_kit.h"

namespace sashay::bake::boutique {

// How a surface looks. Nearly everything is painted in vertex colours on one white material, so that the room
// draws in few calls; gold and mirrors share one that shines, and a glow is paint lit from straight above
// whatever the light, as a lamp looks lit. Glass shows through; signs and floors carry pictures.
enum class Finish { Paint, Shine, Glass, Signs, ShopFloor, WaitFloor, Gold, Mirror, Glow };
// The materials, one for each of the finishes before Gold.
inline constexpr int kFinishes = 6;

inline constexpr float kBlockTop = 1.7f;

using rooms::Place;

// Shapes, in their own frame, to be placed into a Group.
Shape Box(Vec3 min, Vec3 max, Color color);
// With a colour per face: -z, +z, -x, +x, +y, -y.
Shape Box(Vec3 min, Vec3 max, const std::array<Color, 6>& faces);
// An upright cylinder or cone from y0 to y1, its radius going from r0 to r1, closed on top. Most stand on
// something, so the bottom is left open unless asked for.
Shape Cylinder(float r0, float r1, float y0, float y1, int segments, Color color, bool hasBottom = false);
// A flat fan facing +z in the plane z: part of a disc about `center` between two angles (degrees from +x towards
// +y), such as the half-disc of a scalloped edge.
Shape Fan(Vec2 center, float radius, float from, float to, int steps, float z, Color color);
// A flat ring lying at height y, facing up, from radius r0 out to r1.
Shape Annulus(float r0, float r1, float y, int segments, Color color);
// A tube of radius r along the points, closed at its ends.
Shape Bar(std::span<const Vec3> points, float r, int segments, Color color);
Shape Ball(Vec3 center, Vec3 radii, Color color, int rings = 6, int segments = 10);
// A flat rectangle facing -z, from `min` to `max` in x and y, at depth z, showing the picture's `uv` rectangle
// (left, top, right, bottom).
Shape Card(Vec2 min, Vec2 max, float z, Vec4 uv, Color color = kWhite);
// A flat rectangle lying at height y from `min` to `max` in x and z, facing up (or down), showing the picture's
// `uv` rectangle with its top edge to +z.
Shape Flat(Vec2 min, Vec2 max, float y, Vec4 uv = {0, 0, 1, 1}, Color color = kWhite, bool isFacingDown = false);
// A flat heart facing +z in the plane z, `size` across, its middle at `center`.
Shape Heart(Vec2 center, float size, float z, Color color);
// A flat arch facing +z in the plane z: legs from y0 up to h and a half-circle over them, w to either side of
// x 0; a band of that width along its outline, or filled when the band is 0.
Shape FlatArch(float w, float y0, float h, float band, float z, Color color, int steps = 8);
// An arch of half-width w and legs of height h, in the x-y plane, made of a tube of radius r.
Shape Arch(float w, float h, float r, Color color, int steps = 10);

// A curved wall about the y axis from radius r0 to r1 and height y0 to y1, between two angles (degrees from +z
// towards +x), closed all round so that it shows from inside and out.
Shape Shell(float r0, float r1, float y0, float y1, float from, float to, int segments, Color color);

Shape Transformed(Shape shape, const Mat4& matrix);

// A part of the room drawn as one mesh: every shape appended to it goes into the slot of its finish.
struct Group {
  explicit Group(std::string named = {}) : name(std::move(named)) {}

  std::string name;
  std::array<Shape, kFinishes> parts;

  void Add(Finish finish, const Shape& shape, const Mat4& at = Mat4(1));
};

// The room as it is being built.
class Room {
 public:
  Room();

  // A node under `parent` (-1 for the top), returning its index.
  int Node(std::string name, int parent, Pose pose = {}, Json extras = Json::object());
  // A mesh node holding what the group gathered, with the extras given; nothing when the group is empty.
  int Mesh(const Group& group, int parent, Json extras = Json::object(), Pose pose = {});
  // A solid box in the node's own frame, which nothing walks through, no taller than kBlockTop; one that blocks rays
  // hides shelf items behind it from the camera, up to its full height.
  void Block(std::string name, int parent, Vec3 min, Vec3 max, const Mat4& at = Mat4(1), bool blocksRays = false);
  void RayBlock(std::string name, int parent, Vec3 min, Vec3 max, const Mat4& at = Mat4(1));

  // A PNG picture for the finish's material.
  void SetPicture(Finish finish, std::string png);

  BakedModel Take() &&;

  int top = 0;  // The room's own top node.

 private:
  BakedModel model_;
};

Pose PoseOf(const Mat4& at);
Json BoxJson(Vec3 min, Vec3 max);

}  // namespace sashay::bake::boutique
