// The dance club, in its zone's own frame: a floor of lit tiles in the middle, a DJ booth on a riser at the back
// (+z) under a neon sign, speaker stacks and two glowing archways beside it where the dancers come in, a wall of
// bulbs and light strips behind, truss towers and bars overhead with the light rigs (club_lights.cpp), and the
// camera's side open towards -z. The dancers' spots face -z, where the show's cameras stand.
//
// Besides the scenery the room holds the show's marks, each a node by name: danceTeleport0... (where the figures
// appear), danceLocations0... (their spots), cameraDirector0... (the intro's camera poses) and cameraDirection0...
// (the dance's), each camera pose with an optional first child as the pose it moves to, and TestScale_Grp, a
// figure-sized guide that the game hides. A camera pose is given in the recipe as the point it looks from and the
// point it looks at.

#include "bake/rooms/club.h"

#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "bake/items/shapes.h"

namespace sashay::bake::show {
namespace {

constexpr double kCircle = 2 * std::numbers::pi;

struct Palette {
  Color floor, grid, wall, wallHigh, ceiling, truss, speaker, cone, booth, boothTop, riser, gold, bulb, arch;
  std::vector<Color> tiles;
};

Palette ReadPalette(const Field& colours) {
  Palette p;
  std::pair<const char*, Color*> fields[] = {{"floor", &p.floor},       {"grid", &p.grid},       {"wall", &p.wall},
                                             {"wallHigh", &p.wallHigh}, {"ceiling", &p.ceiling}, {"truss", &p.truss},
                                             {"speaker", &p.speaker},   {"cone", &p.cone},       {"booth", &p.booth},
                                             {"boothTop", &p.boothTop}, {"riser", &p.riser},     {"gold", &p.gold},
                                             {"bulb", &p.bulb},         {"arch", &p.arch}};
  for (auto [key, colour] : fields) *colour = colours[key].Colour();
  for (const Field& tile : colours["tiles"].Items()) p.tiles.push_back(tile.Colour());
  if (p.tiles.empty()) colours["tiles"].Fail("expected the tiles' colours");
  return p;
}

// The neon sign over the booth on the picture's top half, the booth's glowing front on its bottom half.
constexpr Vec4 kSign{0, 0, 1, 0.5f}, kBoothFront{0, 0.5f, 1, 1};

std::string PaintClub(const std::string& title, Color pink, Color gold) {
  Picture picture(1024, 512);
  cairo_t* cairo = *picture;
  // The sign: a rounded frame of light round the club's name, hearts at its ends.
  auto frame = [&] {
    cairo_new_path(cairo);
    cairo_arc(cairo, 120, 128, 92, kCircle / 4, 3 * kCircle / 4);
    cairo_arc(cairo, 904, 128, 92, 3 * kCircle / 4, kCircle / 4);
    cairo_close_path(cairo);
  };
  for (auto [width, alpha] : {std::pair{34.0, 0.12}, {22.0, 0.25}, {12.0, 0.6}}) {
    frame();
    cairo_set_line_width(cairo, width);
    SetColour(cairo, pink, alpha);
    cairo_stroke(cairo);
  }
  frame();
  cairo_set_line_width(cairo, 5);
  SetColour(cairo, Rgb(0xFFE6F6));
  cairo_stroke(cairo);
  for (double x : {118.0, 906.0}) {
    cairo_move_to(cairo, x, 160);
    cairo_curve_to(cairo, x - 70, 110, x - 34, 50, x, 92);
    cairo_curve_to(cairo, x + 34, 50, x + 70, 110, x, 160);
    SetColour(cairo, gold);
    cairo_fill(cairo);
  }
  Lettering(cairo, title, 512, 130, 118, Rgb(0xFFF2FA), Rgb(0xE0479E));
  // The booth's front: a field of equaliser bars in the tiles' colours, rising to the middle.
  SetGradient(cairo, cairo_pattern_create_linear(0, 256, 0, 512), {{0, 0.36, 0.2, 0.6}, {1, 0.2, 0.1, 0.42}});
  cairo_rectangle(cairo, 0, 256, 1024, 256);
  cairo_fill(cairo);
  constexpr std::array kBars{Rgb(0xFF7FC8), Rgb(0xB594FF), Rgb(0x7FD4FF), Rgb(0x8CF0C8), Rgb(0xFFD86A)};
  for (int bar = 0; bar < 24; ++bar) {
    double x = 28 + bar * 40.5, mid = 1 - std::abs(bar - 11.5) / 12;
    int cells = 2 + int(7 * mid + 2 * std::sin(bar * 1.7));
    for (int cell = 0; cell < cells; ++cell) {
      cairo_rectangle(cairo, x, 488 - cell * 24, 30, 18);
      SetColour(cairo, kBars[std::size_t(cell) * kBars.size() / 10 % kBars.size()], 0.95);
      cairo_fill(cairo);
    }
  }
  return picture.Png();
}

// A camera pose from the recipe: {"eye": [x, y, z], "look": [x, y, z]}.
Pose Aim(const Field& pose) {
  Vec3 eye = pose["eye"].Vector3(), look = pose["look"].Vector3();
  if (glm::length(look - eye) < 0.1f) pose["look"].Fail("must lie away from the eye");
  return {.position = eye, .rotation = LookRotation(glm::normalize(look - eye))};
}

// A list of camera poses under a group, each named `stem` and its number, with its "end" as first child.
void CameraMarks(RoomModel& room, int parent, const std::string& stem, const Field& list) {
  int group = room.Node(stem == "cameraDirector" ? "cameraDirector" : "cameraDirections", parent);
  std::vector<Field> shots = list.Items();
  for (std::size_t i = 0; i < shots.size(); ++i) {
    Pose start = Aim(shots[i]);
    std::string name = fmt::format("{}{}", stem, i);
    int node = room.Node(name, group, start);
    if (!shots[i].Has("end")) continue;
    Pose end = Aim(shots[i]["end"]);
    Quat back = glm::inverse(start.rotation);
    room.Node(name + "End", node,
              {.position = back * (end.position - start.position), .rotation = back * end.rotation});
  }
}

// Points on the floor, each turned to face `facing` (or -z when it is none).
void FloorMarks(RoomModel& room, int parent, const std::string& stem, const Field& list,
                const std::vector<Vec3>& facing = {}) {
  int group = room.Node(stem, parent);
  std::vector<Field> points = list.Items();
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vec3 at = points[i].Vector3();
    Vec3 towards = i < facing.size() ? facing[i] - at : Vec3(0, 0, -1);
    towards.y = 0;
    room.Node(fmt::format("{}{}", stem, i), group, {.position = at, .rotation = LookRotation(glm::normalize(towards))});
  }
}

// A square truss bar from `a` to `b`: four chords and a zigzag on each side.
Shape TrussBar(Vec3 a, Vec3 b, float half, Color colour) {
  Shape shape;
  Vec3 along = b - a;
  float length = glm::length(along);
  Vec3 unit = along / length;
  Vec3 side = std::abs(unit.y) > 0.9f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(unit, kUp));
  Vec3 up = glm::cross(side, unit);
  std::array<Vec3, 4> corners{(side + up) * half, (side - up) * half, (-side - up) * half, (-side + up) * half};
  for (Vec3 corner : corners) shape.Append(Rod(a + corner, b + corner, 0.022f, colour, 5));
  int steps = std::max(1, int(length / (2 * half)));
  for (int s = 0; s < steps; ++s) {
    Vec3 p0 = a + along * (float(s) / float(steps)), p1 = a + along * (float(s + 1) / float(steps));
    for (int c = 0; c < 4; ++c) {
      Vec3 from = corners[std::size_t(c)], to = corners[std::size_t((c + 1) % 4)];
      shape.Append(Rod(p0 + (s % 2 ? from : to), p1 + (s % 2 ? to : from), 0.012f, colour, 3));
    }
  }
  return shape;
}

// A speaker stack standing at `base`, facing -z: a tall cabinet of two woofers and a small one of horns on top.
void Speaker(RoomModel::Parts& parts, const ClubMaterials& m, Vec3 base, const Palette& colours) {
  Vec3 size{1.1f, 1.5f, 0.8f};
  parts[m.scenery].Append(
      Box(base - Vec3(size.x / 2, 0, size.z / 2), base + Vec3(size.x / 2, size.y, size.z / 2), colours.speaker));
  parts[m.scenery].Append(Box(base + Vec3(-0.45f, size.y, -0.35f), base + Vec3(0.45f, size.y + 0.6f, 0.35f),
                              Tint(colours.speaker, -0.15f)));
  Vec3 front = base + Vec3(0, 0, -size.z / 2 - 0.005f);
  for (float y : {0.42f, 1.08f}) {
    parts[m.scenery].Append(Disc(front + Vec3(0, y, 0), 0.36f, Tint(colours.speaker, -0.45f), -kForward, 20));
    parts[m.scenery].Append(Disc(front + Vec3(0, y, -0.01f), 0.29f, colours.cone, -kForward, 20));
    parts[m.lamp].Append(Flat(Disc(front + Vec3(0, y, -0.02f), 0.1f, Tint(colours.cone, 0.5f), -kForward, 12)));
    parts[m.glow].Append(
        Flat(Frustum(front + Vec3(0, y, -0.012f), {0, 0, -0.01f}, 0.37f, 0.39f, Color(Vec3(colours.cone), 0.8f), 20)));
  }
  for (float x : {-0.2f, 0.2f})
    parts[m.scenery].Append(Disc(front + Vec3(x, size.y + 0.3f, 0.1f - 0.005f), 0.13f, colours.cone, -kForward, 12));
}

// The room's walls, floor and ceiling, and the back wall's lights and archways.
void Shell(RoomModel::Parts& parts, const ClubMaterials& m, const Field& hall, const Palette& c,
           const std::vector<Field>& arches) {
  float half = hall["halfWidth"].Number(4, 20), back = hall["back"].Number(2, 20),
        front = hall["front"].Number(-30, -2), height = hall["height"].Number(3, 12);
  parts[m.scenery].Append(Box({-half, -0.1f, front}, {half, 0, back}, c.floor));
  parts[m.scenery].Append(
      Flat(Gradient({-half, height, back}, {2 * half, 0, 0}, {0, 0, front - back}, c.ceiling, c.ceiling, 1)));
  // The back wall, lighter towards the top, and the side walls, all facing in.
  parts[m.scenery].Append(Gradient({-half, 0, back}, {2 * half, 0, 0}, {0, height, 0}, c.wall, c.wallHigh, 6));
  parts[m.scenery].Append(Gradient({-half, 0, front}, {0, 0, back - front}, {0, height, 0}, c.wall, c.wallHigh, 6));
  parts[m.scenery].Append(Gradient({half, 0, back}, {0, 0, front - back}, {0, height, 0}, c.wall, c.wallHigh, 6));
  parts[m.scenery].Append(Gradient({half, 0, front}, {-2 * half, 0, 0}, {0, height, 0}, c.wall, c.wallHigh, 6));
  // A skirting of light round the floor.
  for (float side : {-1.f, 1.f}) {
    parts[m.glow].Append(Flat(Gradient({side * (half - 0.01f), 0.05f, front}, {0, 0, back - front}, {0, 0.06f, 0},
                                       Color(Vec3(c.cone), 0.9f), Color(Vec3(c.cone), 0.9f), 1)));
    // Light strips up the side walls, and bulbs between them.
    for (float z = front + 3; z < back - 1; z += 2.6f) {
      parts[m.glow].Append(Flat(Gradient({side * (half - 0.02f), 0.4f, z}, {0, 0, side * 0.12f}, {0, height - 1.2f, 0},
                                         Color(Vec3(c.tiles[1]), 0.9f), Color(Vec3(c.tiles[2]), 0.9f), 4)));
      for (float y = 1.0f; y < height - 1; y += 0.7f)
        parts[m.lamp].Append(Flat(Ball({side * (half - 0.05f), y, z + 1.3f}, 0.07f, c.bulb, 3, 6)));
    }
  }
  // The back wall: columns of bulbs in the tiles' colours, two light strips across, and the archways.
  for (float x = -half + 0.5f; x < half - 0.4f; x += 0.55f)
    for (float y = 2.6f; y < height - 0.4f; y += 0.55f) {
      std::size_t pick = std::size_t(std::abs(int(x * 3.7f + y * 5.1f))) % c.tiles.size();
      parts[m.lamp].Append(Flat(Ball({x, y, back - 0.06f}, 0.075f, Tint(c.tiles[pick], 0.35f), 3, 6)));
    }
  for (float y : {2.3f, height - 0.15f})
    parts[m.glow].Append(Flat(Gradient({-half, y, back - 0.03f}, {2 * half, 0, 0}, {0, 0.07f, 0},
                                       Color(Vec3(c.cone), 0.9f), Color(Vec3(c.cone), 0.9f), 1)));
  for (const Field& arch : arches) {
    Vec3 at = arch["at"].Vector3();
    float w = arch["width"].Number(0.8f, 3) / 2, h = arch["height"].Number(1.8f, 4);
    // A dark doorway, framed by a glowing arch, with a curtain of light strings.
    parts[m.scenery].Append(Gradient({at.x - w, 0, back - 0.02f}, {2 * w, 0, 0}, {0, h - w, 0}, Tint(c.wall, -0.55f),
                                     Tint(c.wall, -0.4f), 1));
    std::vector<Vec3> top;
    for (int k = 0; k <= 12; ++k) {
      float a = std::numbers::pi_v<float> * float(k) / 12;
      top.push_back({at.x + w * std::cos(a), h - w + w * std::sin(a), back - 0.02f});
    }
    top.push_back({at.x - w, h - w, back - 0.02f});
    Shape dome = Fill(top, true);
    dome.Paint(Tint(c.wall, -0.4f));
    parts[m.scenery].Append(dome);
    for (std::size_t k = 0; k + 1 < 13; ++k)
      parts[m.glow].Append(
          Flat(Rod(top[k] - Vec3(0, 0, 0.06f), top[k + 1] - Vec3(0, 0, 0.06f), 0.05f, Color(Vec3(c.arch), 0.95f), 4)));
    for (float side : {-1.f, 1.f})
      parts[m.glow].Append(Flat(Rod({at.x + side * w, 0, back - 0.08f}, {at.x + side * w, h - w, back - 0.08f}, 0.05f,
                                    Color(Vec3(c.arch), 0.95f), 4)));
    for (float x = at.x - w + 0.1f; x < at.x + w - 0.05f; x += 0.16f)
      for (float y = 0.3f; y < h - w; y += 0.28f)
        parts[m.lamp].Append(Flat(Ball({x, y + 0.1f * std::sin(x * 9), back - 0.12f}, 0.025f, c.bulb, 2, 4)));
  }
}

// The dance floor: tiles in the palette's colours, each a lit square with a brighter heart, on a darker grid.
void DanceFloor(RoomModel::Parts& parts, const ClubMaterials& m, const Field& floor, const Palette& c) {
  Vec2 count = floor["tiles"].Vector2(), centre = floor["centre"].Vector2();
  float tile = floor["tile"].Number(0.3f, 2);
  int columns = int(count.x), rows = int(count.y);
  Vec2 low = centre - Vec2(float(columns), float(rows)) * tile / 2.f;
  parts[m.scenery].Append(Box({low.x - 0.12f, 0, low.y - 0.12f},
                              {low.x + float(columns) * tile + 0.12f, 0.04f, low.y + float(rows) * tile + 0.12f},
                              c.grid));
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      Color colour = c.tiles[std::size_t(i * 2 + j * 3) % c.tiles.size()];
      Vec2 a = low + Vec2(float(i), float(j)) * tile + 0.035f, b = a + tile - 0.07f;
      parts[m.lamp].Append(Flat(Gradient({a.x, 0.042f, a.y}, {b.x - a.x, 0, 0}, {0, 0, b.y - a.y}, Tint(colour, -0.1f),
                                         Tint(colour, -0.1f), 1)));
      Vec2 ia = a + (b - a) * 0.22f, ib = b - (b - a) * 0.22f;
      parts[m.lamp].Append(Flat(Gradient({ia.x, 0.044f, ia.y}, {ib.x - ia.x, 0, 0}, {0, 0, ib.y - ia.y},
                                         Tint(colour, 0.45f), Tint(colour, 0.45f), 1)));
    }
}

// The DJ booth on its riser: a desk with a glowing front, two decks and a mixer, a little laptop, and the sign
// above.
void Booth(RoomModel::Parts& parts, const ClubMaterials& m, const Field& booth, float back, const Palette& c) {
  Vec3 at = booth["at"].Vector3();
  float width = booth["width"].Number(1, 5), riser = booth["riser"].Number(0, 1);
  parts[m.scenery].Append(
      Box({at.x - width / 2 - 0.8f, 0, at.z - 0.8f}, {at.x + width / 2 + 0.8f, riser, back}, c.riser));
  parts[m.glow].Append(Flat(Gradient({at.x - width / 2 - 0.8f, riser - 0.05f, at.z - 0.805f}, {width + 1.6f, 0, 0},
                                     {0, 0.04f, 0}, Color(Vec3(c.cone), 0.9f), Color(Vec3(c.cone), 0.9f), 1)));
  float top = riser + 1.0f;
  parts[m.scenery].Append(Box({at.x - width / 2, riser, at.z - 0.3f}, {at.x + width / 2, top, at.z + 0.4f}, c.booth));
  parts[m.scenery].Append(Box({at.x - width / 2 - 0.05f, top, at.z - 0.36f},
                              {at.x + width / 2 + 0.05f, top + 0.06f, at.z + 0.44f}, c.boothTop));
  parts[m.picture].Append(Card({at.x, (riser + top) / 2, at.z - 0.305f}, {width - 0.12f, 0, 0},
                               {0, top - riser - 0.12f, 0}, kWhite, kBoothFront));
  for (float side : {-1.f, 1.f}) {
    Vec3 deck{at.x + side * width * 0.3f, top + 0.06f, at.z};
    parts[m.scenery].Append(Box(deck - Vec3(0.3f, 0, 0.3f), deck + Vec3(0.3f, 0.05f, 0.3f), Tint(c.speaker, -0.3f)));
    parts[m.scenery].Append(Drum(deck + Vec3(0, 0.05f, 0), 0.24f, 0.02f, Rgb(0x2A2340), 20));
    parts[m.lamp].Append(Flat(Disc(deck + Vec3(0, 0.075f, 0), 0.08f, c.cone, kUp, 12)));
  }
  parts[m.scenery].Append(
      Box({at.x - 0.2f, top + 0.06f, at.z - 0.2f}, {at.x + 0.2f, top + 0.12f, at.z + 0.25f}, Tint(c.speaker, 0.2f)));
  for (int k = 0; k < 4; ++k)
    parts[m.lamp].Append(Flat(Ball({at.x - 0.12f + 0.08f * float(k), top + 0.13f, at.z - 0.1f}, 0.025f,
                                   c.tiles[std::size_t(k) % c.tiles.size()], 2, 5)));
  // The sign, hung on the back wall above the booth.
  Vec2 sign = booth["sign"].Vector2();
  float signY = booth["signHeight"].Number(1, 8);
  parts[m.picture].Append(Card({at.x, signY, back - 0.05f}, {sign.x, 0, 0}, {0, sign.y, 0}, kWhite, kSign));
}

// A guide of a figure's height and the spots' spacing, for whoever dresses the room; the game hides it.
Shape ScaleGuide(const std::vector<Vec3>& spots, Color colour) {
  Shape shape;
  for (Vec3 spot : spots) {
    shape.Append(Rod(spot, spot + Vec3(0, 1.7f, 0), 0.02f, colour, 4));
    for (float y = 0.5f; y < 1.75f; y += 0.5f) shape.Append(Disc(spot + Vec3(0, y, 0), 0.12f, colour, kUp, 8));
  }
  return shape;
}

BakedModel MakeClub(const RoomRecipe& recipe) {
  return Guarded(recipe, [](const Field& root) {
    Palette colours = ReadPalette(root["colours"]);
    RoomModel room;
    ClubMaterials m{};
    m.scenery = room.Material({.name = "ClubScenery"});
    m.lamp = room.Material({.name = "ClubLamp", .extras = {{"rim", 0}}});
    m.glow = room.Material({.name = "ClubGlow", .extras = {{"rim", 0}, {"additive", true}}});
    room.model.materials[std::size_t(m.glow)].isDoubleSided = true;
    m.picture = room.Material({.name = "ClubPicture",
                               .image = room.Image(PaintClub(root["title"].String(), colours.cone, colours.gold)),
                               .blend = BakedMaterial::Blend::Cutout,
                               .extras = {{"rim", 0}}});
    int top = room.Node("club");

    Field hall = root["hall"];
    float back = hall["back"].Number(2, 20), height = hall["height"].Number(3, 12);
    RoomModel::Parts parts;
    Shell(parts, m, hall, colours, root["arches"].Items());
    DanceFloor(parts, m, root["floor"], colours);
    Booth(parts, m, root["booth"], back, colours);
    for (const Field& speaker : root["speakers"].Items()) Speaker(parts, m, speaker.Vector3(), colours);
    // Truss towers at the corners of the floor and bars between their tops.
    std::vector<Vec3> towers;
    for (const Field& tower : root["truss"]["towers"].Items()) towers.push_back(tower.Vector3());
    float trussTop = root["truss"]["height"].Number(2, height);
    for (Vec3 tower : towers) {
      parts[m.scenery].Append(TrussBar(tower, tower + Vec3(0, trussTop, 0), 0.15f, colours.truss));
      parts[m.scenery].Append(Box(tower - Vec3(0.3f, 0, 0.3f), tower + Vec3(0.3f, 0.06f, 0.3f), colours.truss));
    }
    for (std::size_t i = 0; i < towers.size(); ++i) {
      Vec3 a = towers[i] + Vec3(0, trussTop, 0), b = towers[(i + 1) % towers.size()] + Vec3(0, trussTop, 0);
      parts[m.scenery].Append(TrussBar(a, b, 0.15f, colours.truss));
      // Little lamps along the bars.
      for (float t = 0.1f; t < 0.95f; t += 0.2f)
        parts[m.lamp].Append(Flat(Ball(glm::mix(a, b, t) - Vec3(0, 0.2f, 0), 0.06f, colours.bulb, 3, 6)));
    }
    room.MeshNode("clubScenery", parts, top);

    AddClubLights(room, m, top, root["lights"], colours.truss);

    std::vector<Vec3> spots;
    for (const Field& spot : root["danceLocations"].Items()) spots.push_back(spot.Vector3());
    if (spots.size() < 4) root["danceLocations"].Fail("expected at least the four spots that the lights aim at");
    FloorMarks(room, top, "danceLocations", root["danceLocations"]);
    FloorMarks(room, top, "danceTeleport", root["danceTeleport"], spots);
    CameraMarks(room, top, "cameraDirector", root["cameraDirector"]);
    CameraMarks(room, top, "cameraDirection", root["cameraDirections"]);
    RoomModel::Parts guide;
    guide[m.lamp] = ScaleGuide(spots, colours.gold);
    room.MeshNode("TestScale_Grp", guide, top);
    return room.model;
  });
}

const bool registered = RegisterRoomGenerator("club", MakeClub);

}  // namespace
}  // namespace sashay::bake::show
