// The ceremony: three stands on a round stage (the highest in the middle), a frame at the back whose curtains open
// on a painted burst of stars, spotlights on the stands, balloons, bunting and confetti. The audience's camera
// looks along +z at the stands; the figures on them turn to face it.
//
// The game slides the curtains open itself: it sets both at local Euler (0, 180, 0) and local position
// (0, 0, -0.385) under their parent, then moves them to local x 0.15 (left) and -0.15 (right). So the parent
// `curtains` is turned half round and scaled so that those moves carry each curtain just past the opening's edge,
// behind the frame.

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/items/shapes.h"
#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Where the game starts the curtains, and how far it slides them, in their parent's frame.
constexpr float kCurtainStart = -0.385f, kCurtainSlide = 0.15f;

struct Palette {
  Color floor, stage, stageEdge, carpet, wall, frame, gold, bulb, glow, panel;
};

Palette ReadPalette(const Field& colours) {
  Palette p;
  std::pair<const char*, Color*> fields[] = {{"floor", &p.floor},   {"stage", &p.stage}, {"stageEdge", &p.stageEdge},
                                             {"carpet", &p.carpet}, {"wall", &p.wall},   {"frame", &p.frame},
                                             {"gold", &p.gold},     {"bulb", &p.bulb},   {"glow", &p.glow},
                                             {"panel", &p.panel}};
  for (auto [key, colour] : fields) *colour = colours[key].Colour();
  return p;
}

// The picture: the three places' badges along the top, and below them what the open curtains show.
Vec4 Badge(int place) { return {float(place) * 0.25f, 0, float(place + 1) * 0.25f, 0.25f}; }
constexpr Vec4 kReveal{0, 0.25f, 1, 1};

std::string PaintPodium(const std::vector<Color>& places) {
  constexpr double kTurn = 2 * std::numbers::pi;
  Picture picture(512, 512);
  cairo_t* cairo = *picture;
  for (std::size_t place = 0; place < places.size(); ++place) {
    double x = 64 + 128.0 * double(place);
    cairo_arc(cairo, x, 64, 58, 0, kTurn);
    SetColour(cairo, kWhite);
    cairo_fill(cairo);
    cairo_arc(cairo, x, 64, 50, 0, kTurn);
    SetColour(cairo, Tint(places[place], -0.1f));
    cairo_fill(cairo);
    Lettering(cairo, std::to_string(place + 1), x, 66, 64, kWhite, Tint(places[place], -0.5f));
  }
  // A burst of rays from behind a crown, stars about it, and the word over it all.
  SetGradient(cairo, cairo_pattern_create_radial(256, 300, 20, 256, 300, 300),
              {{0, 1, 0.86, 0.96}, {0.5, 0.86, 0.56, 0.98}, {1, 0.52, 0.38, 0.9}});
  cairo_rectangle(cairo, 0, 128, 512, 384);
  cairo_fill(cairo);
  for (int ray = 0; ray < 16; ++ray) {
    double a0 = kTurn * ray / 16, a1 = a0 + kTurn / 32;
    cairo_move_to(cairo, 256, 300);
    cairo_line_to(cairo, 256 + 400 * std::cos(a0), 300 + 400 * std::sin(a0));
    cairo_line_to(cairo, 256 + 400 * std::cos(a1), 300 + 400 * std::sin(a1));
    cairo_close_path(cairo);
  }
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 128, 512, 384);
  cairo_clip(cairo);
  SetColour(cairo, kWhite, 0.16);
  cairo_fill(cairo);
  Scatter random(9);
  for (int i = 0; i < 28; ++i) {
    double x = Between(random, 10, 502), y = Between(random, 140, 500), r = Between(random, 5, 13);
    StarPath(cairo, x, y, r, r * 0.45);
    SetColour(cairo, i % 3 ? Rgb(0xFFF6C8) : Rgb(0xFFD36A), 0.9);
    cairo_fill(cairo);
  }
  cairo_restore(cairo);
  // The crown.
  cairo_move_to(cairo, 196, 330);
  cairo_line_to(cairo, 186, 250);
  cairo_line_to(cairo, 222, 282);
  cairo_line_to(cairo, 256, 236);
  cairo_line_to(cairo, 290, 282);
  cairo_line_to(cairo, 326, 250);
  cairo_line_to(cairo, 316, 330);
  cairo_close_path(cairo);
  SetColour(cairo, Rgb(0xFFD36A));
  cairo_fill_preserve(cairo);
  cairo_set_line_width(cairo, 5);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  SetColour(cairo, Rgb(0xE0962A));
  cairo_stroke(cairo);
  for (auto [x, y] : {std::pair{186.0, 246.0}, {256.0, 230.0}, {326.0, 246.0}}) {
    cairo_arc(cairo, x, y, 9, 0, kTurn);
    SetColour(cairo, Rgb(0xFF6FA8));
    cairo_fill(cairo);
  }
  Lettering(cairo, "WINNERS", 256, 400, 64, kWhite, Rgb(0x8A2C8C));
  return picture.Png();
}

// A balloon on its string, from the floor at `anchor` up to `at`.
Shape Balloon(Vec3 at, Vec3 anchor, Color color) {
  Shape shape = Ellipsoid(at, {0.36f, 0.44f, 0.36f}, {.rings = 6, .segments = 9});
  shape.Paint(color);
  // A glint on its upper left, as the toon ramp would leave it plain.
  for (Vertex& vertex : shape.vertices)
    if (glm::dot(glm::normalize(vertex.position - at), glm::normalize(Vec3(-0.4f, 0.7f, -0.6f))) > 0.85f)
      vertex.color = Tint(color, 0.55f);
  shape.Append(Frustum(at - Vec3(0, 0.44f, 0), {0, -0.08f, 0}, 0.02f, 0.06f, Tint(color, -0.2f), 5));
  shape.Append(Rod(at - Vec3(0, 0.5f, 0), anchor, 0.01f, kWhite, 3));
  return shape;
}

BakedModel MakePodium(const RoomRecipe& recipe) {
  return Guarded(recipe, [](const Field& root) {
    Palette colours = ReadPalette(root["colours"]);
    RoomModel room;
    int scenery = room.Material({.name = "PodiumScenery"});
    int lamp = room.Material({.name = "PodiumLamp", .extras = {{"rim", 0}}});
    int glow = room.Material({.name = "PodiumGlow", .extras = {{"rim", 0}, {"additive", true}}});
    int top = room.Node("podium");

    struct Stand {
      std::string name;
      Vec3 top;
      Color colour;
    };
    std::vector<Stand> stands;
    for (const Field& stand : root["stands"].Items())
      stands.push_back({stand["name"].String(), stand["top"].Vector3(), stand["colour"].Colour()});
    if (stands.size() != 3) root["stands"].Fail("expected the three stands, first to third");
    std::vector<Color> places;
    for (const Stand& stand : stands) places.push_back(stand.colour);
    // Cut out, so that the round badges show no corners.
    int picture = room.Material({.name = "PodiumPicture",
                                 .image = room.Image(PaintPodium(places)),
                                 .blend = BakedMaterial::Blend::Cutout,
                                 .extras = {{"rim", 0}}});
    Vec2 standSize = root["standSize"].Vector2();

    Field openingField = root["opening"];
    float half = openingField["halfWidth"].Number(1, 10), height = openingField["height"].Number(1, 10),
          frameZ = openingField["z"].Number();
    Field curtainField = root["curtains"];
    float plane = curtainField["plane"].Number(), scale = curtainField["scale"].Number(1, 100),
          overlap = curtainField["overlap"].Number(0, 0.5f);
    if (plane <= frameZ) curtainField["plane"].Fail("the curtains must hang behind the frame");
    if (kCurtainSlide * scale < half + overlap)
      curtainField["scale"].Fail("too small for the slide to clear the opening");

    RoomModel::Parts parts;
    float stageTop = 0.12f;
    // The hall's floor, a round stage, and a carpet up to it.
    parts[scenery].Append(Box({-14, -0.1f, -14}, {14, 0, 6}, colours.floor));
    parts[scenery].Append(Drum({0, 0, -0.1f}, 3.7f, stageTop, colours.stage, 32));
    parts[glow].Append(Flat(
        Frustum({0, stageTop - 0.06f, -0.1f}, {0, 0.05f, 0}, 3.72f, 3.72f, Color(Vec3(colours.stageEdge), 0.9f), 32)));
    parts[scenery].Append(
        Flat(Gradient({-0.9f, 0.004f, -14}, {1.8f, 0, 0}, {0, 0, 10.5f}, colours.carpet, colours.carpet, 1)));
    for (float side : {-1.f, 1.f})
      parts[scenery].Append(Box({side * 0.95f - 0.05f, 0, -14}, {side * 0.95f + 0.05f, 0.01f, -3.5f}, colours.gold));

    // The stands, each a block in its place's colour with a cushion, a glowing edge and its number.
    for (std::size_t place = 0; place < stands.size(); ++place) {
      const Stand& stand = stands[place];
      Vec3 low{stand.top.x - standSize.x / 2, stageTop, stand.top.z - standSize.y / 2};
      Vec3 high{stand.top.x + standSize.x / 2, stand.top.y - 0.06f, stand.top.z + standSize.y / 2};
      parts[scenery].Append(Box(low, high, stand.colour));
      parts[scenery].Append(Box({low.x + 0.05f, high.y, low.z + 0.05f}, {high.x - 0.05f, stand.top.y, high.z - 0.05f},
                                Tint(stand.colour, 0.45f)));
      parts[glow].Append(Flat(Gradient({low.x, high.y - 0.05f, low.z - 0.005f}, {high.x - low.x, 0, 0}, {0, 0.04f, 0},
                                       Color(Vec3(colours.glow), 0.8f), Color(Vec3(colours.glow), 0.8f), 1)));
      float badge = std::min(0.6f, (high.y - stageTop) * 0.9f);
      parts[picture].Append(Card({stand.top.x, (stageTop + high.y) / 2, low.z - 0.01f}, {badge, 0, 0}, {0, badge, 0},
                                 kWhite, Badge(int(place))));
      room.Node(stand.name, top, {.position = stand.top});
    }

    // The back: a wall hung with drapes, the frame round the opening with bulbs and a valance, and what the
    // curtains open on.
    float outer = half + 3.6f;
    parts[scenery].Append(
        Flat(Gradient({-14, 0, plane + 0.9f}, {28, 0, 0}, {0, 11, 0}, colours.wall, Tint(colours.wall, 0.3f), 2)));
    for (float side : {-1.f, 1.f}) {
      Vec3 a{side * outer, 0, frameZ - 0.1f}, b{side * 14, 0, frameZ - 0.1f};
      if (side > 0) std::swap(a, b);
      parts[scenery].Append(Pleats(a, b, 0, 10.5f, 0.3f, 9, Tint(colours.wall, -0.05f), Tint(colours.wall, -0.3f)));
      parts[scenery].Append(Box({side > 0 ? half : -outer, 0, frameZ - 0.25f},
                                {side > 0 ? outer : -half, height, frameZ}, colours.frame));
      parts[scenery].Append(
          Box({side * half - 0.1f, 0, frameZ - 0.32f}, {side * half + 0.1f, height, frameZ - 0.2f}, colours.gold));
      for (float y = 0.35f; y < height; y += 0.4f)
        parts[lamp].Append(Flat(Ball({side * (half + 0.3f), y, frameZ - 0.28f}, 0.06f, colours.bulb, 3, 6)));
    }
    parts[scenery].Append(Box({-outer, height, frameZ - 0.25f}, {outer, height + 1.6f, frameZ}, colours.frame));
    parts[scenery].Append(
        Box({-half - 0.1f, height - 0.1f, frameZ - 0.32f}, {half + 0.1f, height + 0.1f, frameZ - 0.2f}, colours.gold));
    for (float x = -half; x <= half + 0.01f; x += 0.45f)
      parts[lamp].Append(Flat(Ball({x, height + 0.3f, frameZ - 0.28f}, 0.06f, colours.bulb, 3, 6)));
    for (float x : {-2.2f, 0.f, 2.2f}) {
      std::vector<Vec3> star;
      for (int k = 0; k < 10; ++k) {
        float a = kPi * float(k) / 5 + kPi / 2, r = k % 2 ? 0.2f : 0.46f;
        // Turning clockwise as the audience sees it, so that the star faces them.
        star.push_back({x - r * std::cos(a), height + 0.95f + r * std::sin(a), frameZ - 0.27f});
      }
      Shape shape = Fill(star, false);
      shape.Paint(colours.gold);
      parts[lamp].Append(Flat(shape));
    }
    parts[scenery].Append(Pleats({half + 0.15f, 0, frameZ + 0.05f}, {-half - 0.15f, 0, frameZ + 0.05f}, height - 0.55f,
                                 height, 0.1f, 12, colours.gold, Tint(colours.gold, -0.25f)));
    parts[picture].Append(
        Card({0, height / 2, plane + 0.4f}, {2 * half + 0.6f, 0, 0}, {0, height + 0.2f, 0}, kWhite, kReveal));
    // Bunting across the frame, and balloons at its feet.
    constexpr std::array kFlags{Rgb(0xFF6FA8), Rgb(0xFFD24C), Rgb(0x5AA6F0), Rgb(0x5CC98E), Rgb(0x9B7BEA)};
    constexpr int kPennants = 16;
    for (int flag = 0; flag < kPennants; ++flag) {
      auto sag = [&](float t) {
        return Vec3(-outer + 2 * outer * t, height + 1.5f - 0.5f * 4 * t * (1 - t), frameZ - 0.4f);
      };
      float t0 = (float(flag) + 0.1f) / kPennants, t1 = (float(flag) + 0.9f) / kPennants;
      std::array<Vec3, 3> corners{sag(t0), sag(t1), sag((t0 + t1) / 2) - Vec3(0, 0.4f, 0)};
      Shape pennant = Fill(corners, true);
      pennant.Paint(kFlags[std::size_t(flag) % kFlags.size()]);
      parts[lamp].Append(Flat(pennant));
    }
    Scatter random(std::uint32_t(root["seed"].Integer(0, 2147483647)));
    constexpr std::array kBalloons{Rgb(0xFF6FA8), Rgb(0xFFD24C), Rgb(0x8CC8FF), Rgb(0xB6F0CC),
                                   Rgb(0xCDB6FF), Rgb(0xFF9A7A), Rgb(0xFFFFFF)};
    for (float side : {-1.f, 1.f}) {
      Vec3 anchor{side * 4.7f, 0, 1.2f};
      parts[scenery].Append(Drum(anchor, 0.16f, 0.18f, colours.gold, 8));
      for (int i = 0; i < 7; ++i) {
        Vec3 at =
            anchor + Vec3(Between(random, -0.8f, 0.8f), 2.6f + Between(random, 0, 1.6f), Between(random, -0.5f, 0.5f));
        parts[scenery].Append(Balloon(at, anchor + Vec3(0, 0.18f, 0), kBalloons[std::size_t(i) % kBalloons.size()]));
      }
    }
    // Spotlights on the stands, falling from above the frame.
    for (const Stand& stand : stands) {
      Vec3 can{stand.top.x * 1.4f, 6.4f, -1.8f};
      parts[glow].Append(
          Flat(Frustum(can, stand.top + Vec3(0, 0.02f, 0) - can, 0.12f, 0.75f, Color(1, 0.9f, 0.96f, 0.07f), 16)));
      parts[glow].Append(Flat(Disc(stand.top + Vec3(0, 0.004f, 0), 0.62f, Color(1, 0.92f, 0.98f, 0.2f), kUp, 18)));
    }
    // Confetti on the stage and round it.
    for (int i = 0; i < 140; ++i) {
      float angle = Between(random, 0, 2 * kPi), reach = 4.6f * std::sqrt(Between(random, 0, 1));
      Vec3 at{reach * std::cos(angle), 0, -0.1f + reach * std::sin(angle)};
      at.y = (reach < 3.7f ? stageTop : 0) + 0.006f;
      if (at.z > frameZ - 0.4f) continue;
      float yaw = Between(random, 0, 180);
      Vec3 right = Vec3(std::cos(glm::radians(yaw)), 0, std::sin(glm::radians(yaw))) * 0.12f;
      Color colour = kFlags[std::size_t(i) % kFlags.size()];
      parts[lamp].Append(Flat(Card(at, right, glm::cross(right, kUp) * 0.6f, colour)));
    }
    room.MeshNode("podiumScenery", parts, top);

    // The curtains. Their parent is turned half round and placed so that their start, 0.385 behind it in its own
    // frame, is the plane they hang in; each curtain is then unturned, and made in units of the parent's scale.
    Color crest = curtainField["colour"].Colour(), hollow = curtainField["hollow"].Colour();
    Vec3 hang{0, 0, plane};
    int parent = room.Node("curtains", top,
                           {.position = hang + Vec3(0, 0, kCurtainStart * scale),
                            .rotation = FromEuler({0, 180, 0}),
                            .scale = Vec3(scale)});
    Mat4 toCurtain = glm::scale(Mat4(1), Vec3(1 / scale));
    for (float side : {-1.f, 1.f}) {
      // Left (-x, the audience's left) reaches from past the middle to past the opening's edge; the right one
      // hangs behind it, clear of its folds, so that where they overlap they do not fight.
      float inner = -side * overlap, edge = side * (half + 0.1f), depth = side > 0 ? 0.2f : 0;
      Vec3 start{std::max(inner, edge), 0, depth}, end{std::min(inner, edge), 0, depth};
      RoomModel::Parts curtain;
      Shape cloth = Pleats(start, end, 0.02f, height + 0.15f, 0.16f, 9, crest, hollow);
      cloth.Append(Box({end.x, 0.02f, depth - 0.19f}, {start.x, 0.16f, depth - 0.17f}, colours.gold));
      curtain[scenery] = Moved(std::move(cloth), toCurtain);
      room.MeshNode(side < 0 ? "curtainLeft" : "curtainRight", curtain, parent,
                    {.position = {0, 0, kCurtainStart}, .rotation = FromEuler({0, 180, 0})});
    }

    Field cameras = root["cameras"];
    for (const char* name : {"preCeremonyCamHolder", "ceremonyCamHolder"}) room.PosedNode(name, top, cameras[name]);
    return room.model;
  });
}

const bool registered = RegisterRoomGenerator("podium", MakePodium);

}  // namespace

}  // namespace sashay::bake::show
