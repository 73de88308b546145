#pragma once

// What the show's rooms (the catwalk hall, its backdrops and the podium) share: flat-shaded solids, painted
// cards, a model that gathers shapes by material so that a room draws in a few calls, cairo pictures, and the
// placement by which the game sets a backdrop under the hall.

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <cairo.h>

#include "bake/glb_writer.h"
#include "bake/recipe.h"
#include "bake/rooms/room_kit.h"
#include "bake/rooms/room_registry.h"

namespace sashay::bake::show {

using rooms::Picture;
using rooms::Place;

// A solid box, each face with its own vertices so that the toon ramp draws it with crisp edges. The bottom is
// left out unless asked for: most boxes stand on something.
Shape Box(Vec3 min, Vec3 max, Color color, bool hasBottom = false);
// A box of that size about a centre, turned `yaw` degrees about y.
Shape Block(Vec3 center, Vec3 size, Color color, float yaw = 0);
// An upright round post or drum from `base` up by `height`, closed on top.
Shape Drum(Vec3 base, float radius, float height, Color color, int sides = 12, bool hasBottom = false);
// A cone or a frustum along `axis` from `from`, open at both ends (for light beams, lamp shades).
Shape Frustum(Vec3 from, Vec3 axis, float startRadius, float endRadius, Color color, int sides = 12);
// A flat disc facing `normal`.
Shape Disc(Vec3 center, float radius, Color color, Vec3 normal = kUp, int sides = 16);
// A flat card about `center` seen from the side that `right` and `up` make a viewer's right and up, showing
// the picture's rectangle `uv` (left, top, right, bottom), upright as painted.
Shape Card(Vec3 center, Vec3 right, Vec3 up, Color color = kWhite, Vec4 uv = {0, 0, 1, 1});
// A band of `rows` strips from `bottom` to `top` colours, across `right` and up `up` from its bottom left corner.
Shape Gradient(Vec3 corner, Vec3 right, Vec3 up, Color bottom, Color top, int rows = 6);
// A straight round bar, open at its ends.
Shape Rod(Vec3 from, Vec3 to, float radius, Color color, int sides = 4);
// A ball of few faces: for lamps, baubles, bulbs, fruit.
Shape Ball(Vec3 center, float radius, Color color, int rings = 5, int segments = 8);
// Cloth hanging in folds from `top` down to `bottom` along the line from `start` to `end` (their heights are
// ignored), facing cross(end - start, up). The folds stand `depth` deep, their crests in `color` and their
// hollows in `hollow`.
Shape Pleats(Vec3 start, Vec3 end, float bottom, float top, float depth, int folds, Color color, Color hollow);

// The shape moved by the matrix (normals turned with it; it must not shear).
Shape Moved(Shape shape, const Mat4& matrix);
// Normals straight up: a painted flat, a glow or a beam looks the same under any key light from above.
Shape Flat(Shape shape);

// A room as it is made: materials, pictures, nodes, and per mesh node the shapes of each material.
class RoomModel {
 public:
  struct Look {
    std::string name;
    Color color = kWhite;
    int image = -1;
    BakedMaterial::Blend blend = BakedMaterial::Blend::Opaque;
    Json extras = Json::object();
  };
  using Parts = std::map<int, Shape>;  // By material.

  int Material(Look look);
  int Image(std::string png);
  int Node(std::string name, int parent = -1, Pose pose = {}, Json extras = Json::object());
  // A node where a recipe's field puts it: {"position": [x, y, z], "euler": [x, y, z]}, such as a camera holder.
  int PosedNode(std::string name, int parent, const Field& pose);
  // A node with one mesh of the parts that hold triangles; the mesh takes the node's name.
  int MeshNode(std::string name, const Parts& parts, int parent = -1, Pose pose = {}, Json extras = Json::object());

  BakedModel model;
};

void StarPath(cairo_t* cairo, double x, double y, double outer, double inner, int points = 5);
// Bold rounded letters centred on (x, y), filled in `fill` over an outline of `edge`.
void Lettering(cairo_t* cairo, const std::string& text, double x, double y, double size, Color fill, Color edge);

// How the game sets a model under its zone: a uniform scale, Euler angles and a position.
struct Placement {
  float scale = 1;
  Vec3 euler{0};
  Vec3 position{0};

  Mat4 Matrix() const;
  // From the zone's frame into the model's: scenery made where it appears on screen becomes the model.
  Mat4 Inverse() const;
};

// Runs a generator on the recipe read with the bake's Field, turning its complaints, which name the room and the
// field, into the registry's std::invalid_argument.
BakedModel Guarded(const RoomRecipe& recipe, const std::function<BakedModel(const Field& root)>& make);

// A colour a little lighter (amount > 0) or darker (< 0), keeping its hue.
Color Tint(Color color, float amount);
// The same generator on every machine, for scattering props.
using Scatter = std::mt19937;
float Between(Scatter& random, float low, float high);

}  // namespace sashay::bake::show
