/*
 * Builds a backdrop's model from its recipe. MakeBackdrop reads the placement and the shared
 * settings, creates the four materials and hands the scene to the maker that the recipe names,
 * which fills the parts and props in the stage zone's frame. Settled then fixes their normals and
 * carries them through the inverse of the placement, so that the game's own placement brings them
 * back to where they were made. The materials must exist before the maker runs, since parts are
 * keyed by their indices.
 */
#include "bake/rooms/backdrop.h"

#include <cmath>
#include <map>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace sashay::bake::show {
namespace {

using SceneMaker = void (*)(Backdrop&, const Field&);

// The table is built on the first call. A scene added here also needs its name in the failure
// message of MakeBackdrop, which lists the known ones by hand.
const std::map<std::string, SceneMaker>& Scenes() {
  static const std::map<std::string, SceneMaker> scenes{{"beach", MakeBeach},
                                                        {"city", MakeCity},
                                                        {"classroom", MakeClassroom},
                                                        {"dreamWorld", MakeDreamWorld},
                                                        {"noel", MakeNoel}};
  return scenes;
}

// From where a scene is made to the model: shading settled first, in the zone's frame, where "up" is the
// screen's up.
RoomModel::Parts Settled(const Backdrop& scene, const RoomModel::Parts& parts, const Mat4& toModel) {
  RoomModel::Parts settled;
  for (const auto& [material, shape] : parts) {
    Shape made = shape;
    if (material == scene.scenery)
      // Half-way towards up: the audience looks at the scenery's shaded side under the hall's key light, and a
      // painted backdrop should read in its own colours from the front.
      made.BendNormals(kUp, 0.5f);
    else
      made = Flat(std::move(made));
    settled[material] = Moved(std::move(made), toModel);
  }
  return settled;
}

}  // namespace

// Relies on the picture being the room's first image. MakeBackdrop adds its blank before the maker
// runs, so a scene must not count on any other image holding index 0.
void Backdrop::SetPicture(std::string png) { room.model.images.at(0) = std::move(png); }

Shape Ground(float ground, float front, float back, float half, int columns, int rows,
             const std::function<std::pair<float, Color>(float x, int row, float t)>& point) {
  Shape shape;
  for (int row = 0; row <= rows; ++row)
    for (int column = 0; column <= columns; ++column) {
      float x = half - 2 * half * float(column) / columns, t = float(row) / rows;
      // The first row starts 0.3 in front of `front` and the last lands on `back`: with front -6
      // and back -10, z runs from -5.7 to -10.
      float z = front + 0.3f + (back - front - 0.3f) * t;
      auto [rise, color] = point(x, row, t);
      shape.vertices.push_back({.position = {x, ground + rise, z}, .color = color});
    }
  for (std::uint32_t row = 0; row < std::uint32_t(rows); ++row)
    for (std::uint32_t column = 0; column < std::uint32_t(columns); ++column) {
      // Corners a and b lie on this row, c and d behind them on the next. With 16 columns a row
      // has 17 corners, so row 1, column 2 gives a 19, b 20, c 36 and d 37. As x falls along a
      // row, the order a, c, b turns the face upwards.
      std::uint32_t a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
      shape.indices.insert(shape.indices.end(), {a, c, b, b, c, d});
    }
  shape.ComputeNormals();
  return shape;
}

Shape Cloud(Vec3 center, float size, Color color, Scatter& random) {
  Shape shape;
  float r = size * 0.28f;
  std::array<Vec3, 5> puffs{Vec3(-1.1f, -0.15f, 0), Vec3(-0.4f, 0.25f, 0.1f), Vec3(0.35f, 0.35f, -0.05f),
                            Vec3(1.05f, -0.05f, 0), Vec3(0, -0.25f, 0.25f)};
  for (Vec3 puff : puffs) {
    // One draw for each puff, so changing their number shifts what the scene draws from `random`
    // afterwards.
    float grow = Between(random, 0.85f, 1.2f);
    EllipsoidOptions options;
    options.rings = 5;
    options.segments = 9;
    Shape ball = Ellipsoid(center + puff * r, Vec3(r * grow * 1.1f, r * grow, r * grow * 0.8f), options);
    ball.Paint(color);
    // Their undersides a touch bluer, as a painter would shade them.
    for (Vertex& vertex : ball.vertices)
      if (vertex.position.y < center.y - r * 0.3f) vertex.color = glm::mix(color, Rgb(0xD8E4FF), 0.6f);
    shape.Append(ball);
  }
  return shape;
}

Shape Tree(Vec3 base, float height, Color leaves, Color trunk) {
  Shape shape = Drum(base, height * 0.05f, height * 0.55f, trunk, 7);
  float r = height * 0.26f;
  // The trunk ends at 0.55 of the height, inside the balls about this centre, so its top does not
  // show. For a height of 4 the trunk reaches 2.2, and the crown is centred at 2.72 with balls of
  // radius 1.04.
  Vec3 crown = base + Vec3(0, height * 0.68f, 0);
  for (Vec3 offset : {Vec3(0, 0.2f, 0), Vec3(-0.55f, -0.1f, 0.1f), Vec3(0.55f, -0.05f, -0.1f), Vec3(0, -0.15f, 0.5f)}) {
    Shape ball = Ball(crown + offset * r * 1.3f, r, leaves, 5, 8);
    for (Vertex& vertex : ball.vertices)
      if (vertex.position.y < crown.y - r * 0.2f) vertex.color = Tint(leaves, -0.18f);
    shape.Append(ball);
  }
  return shape;
}

namespace {

BakedModel MakeBackdrop(const RoomRecipe& recipe) {
  return Guarded(recipe, [&](const Field& root) {
    std::string name = root["scene"].String();
    auto found = Scenes().find(name);
    if (found == Scenes().end()) root["scene"].Fail("no such scene; known: beach, city, classroom, dreamWorld, noel");
    Field at = root["placement"];
    // The lower bound keeps the scale off zero, which would leave the placement without an
    // inverse.
    Placement placement{at["scale"].Number(0.01f, 100), at["euler"].Vector3(), at["position"].Vector3()};
    Backdrop scene;
    scene.ground = root["ground"].Number(-1, 0.5f);
    scene.front = root["front"].Number();
    scene.random.seed(std::uint32_t(root["seed"].Integer(0, 2147483647)));
    scene.scenery = scene.room.Material({.name = "BackdropScenery"});
    scene.flat = scene.room.Material({.name = "BackdropFlat", .extras = {{"rim", 0}}});
    // Every scene has a picture; those that paint none keep a white one.
    Picture blank(4, 4);
    SetColour(*blank, kWhite);
    cairo_paint(*blank);
    // Cut out, so that round things painted on square cards keep their shape.
    scene.picture = scene.room.Material({.name = "BackdropPicture",
                                         .image = scene.room.Image(blank.Png()),
                                         .blend = BakedMaterial::Blend::Cutout,
                                         .extras = {{"rim", 0}}});
    scene.glow = scene.room.Material({.name = "BackdropGlow", .extras = {{"rim", 0}, {"additive", true}}});
    found->second(scene, root);

    Mat4 toModel = placement.Inverse();
    RoomModel room = std::move(scene.room);
    int top = room.Node(recipe.room);
    room.MeshNode(name + "Scenery", Settled(scene, scene.parts, toModel), top);
    for (const Backdrop::Prop& prop : scene.props) {
      // The prop's shapes are shifted by minus its origin and its node stands at that origin, so
      // it appears where it was made, yet turns about its own origin when the game moves it. A
      // vertex at x 2.5 with the origin at 2 is stored as 0.5.
      Vec3 origin = TransformPoint(toModel, prop.origin);
      room.MeshNode(prop.name, Settled(scene, prop.parts, glm::translate(Mat4(1), -origin) * toModel), top,
                    {.position = origin}, prop.extras);
    }
    return room.model;
  });
}

// The initializer does the work: it registers the generator during static initialization.
const bool registered = RegisterRoomGenerator("backdrop", MakeBackdrop);

}  // namespace

}  // namespace sashay::bake::show
