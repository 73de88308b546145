// The catwalk hall, in the stage zone's own frame: a raised walk (a backstage where the figures queue, a runway
// towards the audience, and a cross-walk at its end whose side is the exit), lights over it, tiers of seated
// dolls on both sides, and a frame at the back through which the backdrop that the game sets under the zone shows.
// The walk's top is y 0; the hall's floor lies lower.

#include <cmath>
#include <numbers>

#include "bake/rooms/backdrop.h"
#include "bake/rooms/stage_audience.h"
#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {
namespace {

struct Palette {
  Color hallFloor, walkEdge, walk, backstage, skirt, skirtHollow, glow, glowCool, wall, drape, drapeHollow, frame, gold,
      riser, riserCool, bench, truss, bulb;
};

Palette ReadPalette(const Field& colours) {
  Palette p;
  std::pair<const char*, Color*> fields[] = {{"hallFloor", &p.hallFloor},
                                             {"walkEdge", &p.walkEdge},
                                             {"walk", &p.walk},
                                             {"backstage", &p.backstage},
                                             {"skirt", &p.skirt},
                                             {"skirtHollow", &p.skirtHollow},
                                             {"glow", &p.glow},
                                             {"glowCool", &p.glowCool},
                                             {"wall", &p.wall},
                                             {"drape", &p.drape},
                                             {"drapeHollow", &p.drapeHollow},
                                             {"frame", &p.frame},
                                             {"gold", &p.gold},
                                             {"riser", &p.riser},
                                             {"riserCool", &p.riserCool},
                                             {"bench", &p.bench},
                                             {"truss", &p.truss},
                                             {"bulb", &p.bulb}};
  for (auto [key, colour] : fields) *colour = colours[key].Colour();
  return p;
}

// A rectangle of the walk in x and z.
struct Patch {
  Vec2 min, max;
};
Patch ReadPatch(const Field& field) { return {field["min"].Vector2(), field["max"].Vector2()}; }

// A level rectangle facing up.
Shape Top(Vec2 min, Vec2 max, float y, Color color) {
  return Flat(Gradient({min.x, y, min.y}, {max.x - min.x, 0, 0}, {0, 0, max.y - min.y}, color, color, 1));
}

// The walk's top, the only floor: a border of the edge colour round a lighter middle, laid just over it.
Shape WalkTop(Patch patch, Color edge, Color middle, float border) {
  Shape shape = Top(patch.min, patch.max, 0, edge);
  shape.Append(Top(patch.min + border, patch.max - border, 0.002f, middle));
  return shape;
}

// The cloth round one side of the walk, with a glowing band along its top edge.
void Skirt(RoomModel::Parts& parts, int scenery, int glow, Vec3 start, Vec3 end, float floor, const Palette& colours) {
  float length = glm::distance(Vec2(start.x, start.z), Vec2(end.x, end.z));
  int folds = std::max(1, int(length / 0.35f));
  parts[scenery].Append(Pleats(start, end, floor, -0.05f, 0.06f, folds, colours.skirt, colours.skirtHollow));
  Vec3 unit = glm::normalize(Vec3(end.x - start.x, 0, end.z - start.z));
  Vec3 facing = glm::normalize(glm::cross(unit, kUp));
  Vec3 from = Vec3(start.x, -0.045f, start.z) + facing * 0.065f;
  // Drawn from the far end back, so that it faces out as the cloth does.
  Color band(Vec3(colours.glow), 0.9f);
  parts[glow].Append(Flat(Gradient(from + unit * length, -unit * length, Vec3(0, 0.04f, 0), band, band, 1)));
}

// The show's name in lights (white letters on a pink panel with a gold rim, stars at its ends) in the top half;
// below it the star that marks the pose spot on the floor.
constexpr Vec4 kSignPicture{0, 0, 1, 0.5f}, kStarPicture{0, 0.5f, 0.25f, 1};

std::string PaintStageSign(Color walk) {
  Picture picture(512, 256);
  cairo_t* cairo = *picture;
  SetGradient(cairo, cairo_pattern_create_linear(0, 0, 0, 128), {{0, 1, 0.52, 0.8}, {1, 0.74, 0.36, 0.9}});
  RoundedPath(cairo, 6, 6, 500, 116, 40);
  cairo_fill_preserve(cairo);
  cairo_set_line_width(cairo, 9);
  SetColour(cairo, Rgb(0xFFD36A));
  cairo_stroke(cairo);
  for (double x : {52.0, 460.0}) {
    StarPath(cairo, x, 64, 30, 13);
    SetColour(cairo, Rgb(0xFFF3A8));
    cairo_fill(cairo);
  }
  Lettering(cairo, "FASHION SHOW", 256, 66, 60, kWhite, Rgb(0x8A2C8C));
  // The pose spot: a gold star in a pink ring, on the walk's own colour.
  SetColour(cairo, walk);
  cairo_rectangle(cairo, 0, 128, 128, 128);
  cairo_fill(cairo);
  cairo_arc(cairo, 64, 192, 58, 0, 2 * std::numbers::pi);
  SetColour(cairo, Rgb(0xFF8CCB));
  cairo_set_line_width(cairo, 7);
  cairo_stroke(cairo);
  StarPath(cairo, 64, 194, 48, 21);
  SetColour(cairo, Rgb(0xFFD36A));
  cairo_fill_preserve(cairo);
  SetColour(cairo, Rgb(0xF0A030));
  cairo_set_line_width(cairo, 3);
  cairo_stroke(cairo);
  return picture.Png();
}

struct Truss {
  Vec3 from, to;
};

BakedModel MakeStage(const RoomRecipe& recipe) {
  return Guarded(recipe, [](const Field& root) {
    Palette colours = ReadPalette(root["colours"]);
    Field walk = root["walk"];
    Patch backstage = ReadPatch(walk["backstage"]), front = ReadPatch(walk["front"]);
    float half = walk["runwayHalfWidth"].Number(0.4f, 3);
    Patch runway{{-half, backstage.max.y}, {half, front.min.y}};
    if (runway.max.y <= runway.min.y) walk["front"].Fail("the cross-walk must lie in front of the backstage");
    float floor = root["hallFloor"].Number(-3, -0.1f);
    Field hallField = root["hall"];
    float hallHalf = hallField["halfWidth"].Number(4, 30), hallBack = hallField["back"].Number(),
          hallFront = hallField["front"].Number(), hallHeight = hallField["height"].Number(2, 30);
    float openingHalf = hallField["opening"]["halfWidth"].Number(1, hallHalf),
          openingTop = hallField["opening"]["top"].Number(1, hallHeight);

    RoomModel room;
    int scenery = room.Material({.name = "StageScenery"});
    int lamp = room.Material({.name = "StageLamp", .extras = {{"rim", 0}}});
    int glow = room.Material({.name = "StageGlow", .extras = {{"rim", 0}, {"additive", true}}});
    int lettering =
        room.Material({.name = "StageSign", .image = room.Image(PaintStageSign(colours.walk)), .extras = {{"rim", 0}}});
    int faces = room.Material({.name = "AudienceFaces",
                               .image = room.Image(PaintSpectatorFaces()),
                               .blend = BakedMaterial::Blend::Cutout,
                               .extras = {{"rim", 0}}});
    int top = room.Node("stage");

    // The walk: floor for the figures, and nothing else is.
    RoomModel::Parts walkParts;
    walkParts[scenery].Append(WalkTop(backstage, colours.walkEdge, colours.backstage, 0.1f));
    walkParts[scenery].Append(WalkTop(runway, colours.walkEdge, colours.walk, 0.12f));
    // A line down the runway's middle, for the walkers to follow.
    walkParts[scenery].Append(Top({-0.05f, runway.min.y + 0.2f}, {0.05f, runway.max.y}, 0.004f, colours.walkEdge));
    walkParts[scenery].Append(WalkTop(front, colours.walkEdge, colours.walk, 0.12f));
    room.MeshNode("catwalk", walkParts, top, {}, {{"nav", "floor"}});

    RoomModel::Parts parts;
    // The walk's sides, all round, facing out.
    auto side = [&](Vec2 b, Vec2 a) { Skirt(parts, scenery, glow, {a.x, 0, a.y}, {b.x, 0, b.y}, floor, colours); };
    side({front.max.x, front.max.y}, {front.min.x, front.max.y});
    side({front.min.x, front.max.y}, {front.min.x, front.min.y});
    side({front.min.x, front.min.y}, {runway.min.x, front.min.y});
    side({runway.min.x, runway.max.y}, {runway.min.x, runway.min.y});
    side({runway.min.x, backstage.max.y}, {backstage.min.x, backstage.max.y});
    side({backstage.min.x, backstage.max.y}, {backstage.min.x, backstage.min.y});
    side({backstage.max.x, backstage.min.y}, {backstage.max.x, backstage.max.y});
    side({backstage.max.x, backstage.max.y}, {runway.max.x, backstage.max.y});
    side({runway.max.x, runway.min.y}, {runway.max.x, runway.max.y});
    side({runway.max.x, front.min.y}, {front.max.x, front.min.y});
    side({front.max.x, front.min.y}, {front.max.x, front.max.y});
    // Bulbs along the stage front, where the audience's end sees them.
    for (float x = front.min.x + 0.3f; x < front.max.x; x += 0.45f)
      parts[lamp].Append(Flat(Ball({x, -0.12f, front.max.y + 0.09f}, 0.045f, colours.bulb, 3, 6)));
    // Steps down from the exit's end.
    for (int step = 0; step < 2; ++step) {
      float y = -0.15f * float(step + 1), x = front.max.x + 0.3f * float(step);
      parts[scenery].Append(Box({x, floor, front.min.y + 0.3f}, {x + 0.3f, y, front.max.y - 0.3f}, colours.frame));
    }
    // Light pools on the walk, where the beams fall.
    std::vector<Vec3> pools{{0, 0.006f, runway.min.y + 1.2f},
                            {0, 0.006f, (runway.min.y + runway.max.y) / 2},
                            {0, 0.006f, runway.max.y - 1.0f},
                            {0, 0.006f, (front.min.y + front.max.y) / 2}};
    for (std::size_t i = 0; i < pools.size(); ++i) {
      Color tint = i % 2 ? colours.glowCool : colours.glow;
      parts[glow].Append(Flat(Disc(pools[i], 0.62f, Color(Vec3(tint), 0.16f), kUp, 20)));
      parts[glow].Append(Flat(Disc(pools[i] + Vec3(0, 0.002f, 0), 0.36f, Color(Vec3(tint), 0.14f), kUp, 16)));
    }

    // The hall: floor, walls hung with drapes, and the frame round the backdrop.
    parts[scenery].Append(
        Box({-hallHalf, floor - 0.1f, hallBack - 0.2f}, {hallHalf, floor, hallFront}, colours.hallFloor));
    for (float sign = -1; sign <= 1; sign += 2) {
      float x = sign * hallHalf;
      Vec3 a{x, 0, hallFront}, b{x, 0, hallBack};
      if (sign > 0) std::swap(a, b);
      parts[scenery].Append(Pleats(a, b, floor, hallHeight, 0.28f, int((hallFront - hallBack) / 0.9f), colours.drape,
                                   colours.drapeHollow));
      // The frame's pillars, from the opening to the walls.
      parts[scenery].Append(Box({sign > 0 ? openingHalf : -hallHalf, floor, hallBack - 0.3f},
                                {sign > 0 ? hallHalf : -openingHalf, hallHeight, hallBack + 0.05f}, colours.frame));
      parts[scenery].Append(Box({sign * openingHalf - 0.12f, floor, hallBack + 0.05f},
                                {sign * openingHalf + 0.12f, openingTop, hallBack + 0.15f}, colours.gold));
      for (float y = floor + 0.4f; y < openingTop; y += 0.42f)
        parts[lamp].Append(Flat(Ball({sign * (openingHalf + 0.25f), y, hallBack + 0.1f}, 0.06f, colours.bulb, 3, 6)));
      // Wall lamps between the drapes.
      for (float z = hallBack + 3; z < hallFront - 1; z += 4) {
        Vec3 at{x - sign * 0.35f, 3.4f, z};
        parts[scenery].Append(Block(at + Vec3(0, -0.25f, 0), {0.12f, 0.5f, 0.12f}, colours.gold));
        parts[lamp].Append(Flat(Ball(at + Vec3(0, 0.12f, 0), 0.2f, colours.bulb, 4, 8)));
        parts[glow].Append(Flat(Disc(at + Vec3(0, 0.12f, 0) - Vec3(sign * 0.05f, 0, 0), 0.5f,
                                     Color(Vec3(colours.glow), 0.18f), Vec3(-sign, 0, 0), 16)));
      }
    }
    parts[scenery].Append(
        Box({-openingHalf, openingTop, hallBack - 0.3f}, {openingHalf, hallHeight, hallBack + 0.05f}, colours.frame));
    parts[scenery].Append(Box({-openingHalf - 0.12f, openingTop - 0.1f, hallBack + 0.05f},
                              {openingHalf + 0.12f, openingTop + 0.12f, hallBack + 0.15f}, colours.gold));
    for (float x = -openingHalf + 0.3f; x < openingHalf; x += 0.45f)
      parts[lamp].Append(Flat(Ball({x, openingTop + 0.3f, hallBack + 0.1f}, 0.06f, colours.bulb, 3, 6)));
    // The show's sign, over the opening; the camera looks along -z, so its right is -x.
    parts[lettering].Append(
        Card({0, openingTop + 1.05f, hallBack + 0.08f}, {-5.2f, 0, 0}, {0, 1.3f, 0}, kWhite, kSignPicture));
    // The star on the floor at the pose spot, read the right way up from the audience's end.
    Vec3 pose = root["spots"]["performPos"].Vector3();
    parts[lettering].Append(Flat(Card(pose + Vec3(0, 0.006f, 0), {-1.3f, 0, 0}, {0, 0, -1.3f}, kWhite, kStarPicture)));

    // Lights: two rails over the walk with cans that throw beams onto the light pools.
    std::vector<Truss> trusses{{{-2.6f, 5.4f, hallBack + 0.6f}, {-2.6f, 5.4f, front.max.y}},
                               {{2.6f, 5.4f, hallBack + 0.6f}, {2.6f, 5.4f, front.max.y}},
                               {{-2.6f, 5.4f, front.max.y}, {2.6f, 5.4f, front.max.y}}};
    for (const Truss& truss : trusses) {
      Vec3 min = glm::min(truss.from, truss.to) - Vec3(0.14f), max = glm::max(truss.from, truss.to) + Vec3(0.14f);
      parts[scenery].Append(Box(min, max, colours.truss, true));
    }
    for (std::size_t i = 0; i < pools.size(); ++i) {
      for (float sign = -1; sign <= 1; sign += 2) {
        Vec3 can{sign * 2.6f, 5.1f, pools[i].z - 0.6f};
        Vec3 beam = pools[i] + Vec3(sign * 0.2f, 0, 0) - can;
        Vec3 axis = glm::normalize(beam);
        parts[scenery].Append(Frustum(can - axis * 0.3f, axis * 0.3f, 0.1f, 0.16f, colours.truss, 10));
        parts[lamp].Append(Flat(Disc(can, 0.15f, colours.bulb, axis, 10)));
        Color tint = (i + (sign > 0)) % 2 ? colours.glowCool : colours.glow;
        parts[glow].Append(Flat(Frustum(can, beam, 0.14f, 0.55f, Color(Vec3(tint), 0.055f), 14)));
      }
    }

    // The audience: tiers rising away from the runway on both sides, a bench on each, a doll on each seat.
    Field audience = root["audience"];
    int tiers = audience["tiers"].Integer(1, 6), seats = audience["seats"].Integer(1, 12);
    float firstSeat = audience["firstSeat"].Number(), spacing = audience["seatSpacing"].Number(0.6f, 2),
          nearest = audience["nearest"].Number(half + 0.3f, hallHalf), depth = audience["tierDepth"].Number(0.5f, 2),
          rise = audience["rise"].Number(0, 1), seatHeight = audience["seatHeight"].Number(0.3f, 0.6f);
    Scatter random(std::uint32_t(root["seed"].Integer(0, 2147483647)));
    float zLow = firstSeat - 0.55f, zHigh = firstSeat + spacing * float(seats - 1) + 0.55f;
    RoomModel::Parts crowd;
    for (float sign = -1; sign <= 1; sign += 2)
      for (int tier = 0; tier < tiers; ++tier) {
        float inner = nearest + depth * float(tier) - 0.5f, y = floor + rise * float(tier);
        Color riser = tier % 2 ? colours.riserCool : colours.riser;
        float outer = tier + 1 == tiers ? hallHalf : inner + depth;
        if (tier > 0)
          parts[scenery].Append(
              Box({sign > 0 ? inner : -outer, floor, zLow}, {sign > 0 ? outer : -inner, y, zHigh}, riser));
        float benchX = sign * (nearest + depth * float(tier) - 0.05f);
        parts[scenery].Append(
            Box({benchX - 0.2f, y, zLow + 0.1f}, {benchX + 0.2f, y + seatHeight - 0.04f, zHigh - 0.1f}, colours.bench));
        for (int seat = 0; seat < seats; ++seat) {
          float z = firstSeat + spacing * float(seat);
          // Turned a little towards the pose spot at the runway's end.
          float yaw = sign < 0 ? 90 - 12 : -90 + 12;
          Spectator doll = RandomSpectator(random, {benchX - sign * 0.02f, y + seatHeight, z}, yaw);
          parts[scenery].Append(Block({benchX, y + seatHeight - 0.02f, z}, {0.36f, 0.05f, 0.42f},
                                      tier % 2 ? colours.glow : colours.skirt));
          AddSpectator(crowd[scenery], crowd[faces], doll);
        }
      }
    // Behind the last row, on the top tier: flowering trees in pots, and towers of lights aimed at the runway.
    float upper = floor + rise * float(tiers - 1), behind = nearest + depth * float(tiers - 1) + 0.9f;
    constexpr std::array kBlossoms{Rgb(0xFF9ECB), Rgb(0xCDB6FF), Rgb(0xB6F0CC)};
    for (float sign = -1; sign <= 1; sign += 2) {
      for (int i = 0; i < 3; ++i) {
        Vec3 pot{sign * behind, upper, glm::mix(zLow + 0.6f, zHigh - 0.6f, float(i) / 2)};
        parts[scenery].Append(Drum(pot, 0.32f, 0.45f, colours.frame, 10));
        parts[scenery].Append(Drum(pot + Vec3(0, 0.45f, 0), 0.34f, 0.06f, colours.gold, 10));
        parts[scenery].Append(Tree(pot + Vec3(0, 0.45f, 0), 1.7f, kBlossoms[std::size_t(i)], Rgb(0x9C6A40)));
      }
      for (float z : {zLow + 1.8f, zHigh - 1.8f}) {
        Vec3 base{sign * (behind + 1.6f), upper, z};
        parts[scenery].Append(Box(base - Vec3(0.3f, 0, 0.3f), base + Vec3(0.3f, 0.2f, 0.3f), colours.truss));
        parts[scenery].Append(Drum(base, 0.07f, 3.6f, colours.truss, 6));
        Vec3 head = base + Vec3(0, 3.6f, 0);
        parts[scenery].Append(Box(head - Vec3(0.06f, 0, 0.5f), head + Vec3(0.06f, 0.1f, 0.5f), colours.truss));
        for (float along : {-0.35f, 0.35f}) {
          Vec3 can = head + Vec3(-sign * 0.15f, -0.1f, along);
          Vec3 axis = glm::normalize(Vec3(0, 0.4f, pools[1].z + along * 4) - can);
          parts[scenery].Append(Frustum(can - axis * 0.25f, axis * 0.25f, 0.09f, 0.14f, colours.truss, 8));
          parts[lamp].Append(Flat(Disc(can, 0.13f, colours.bulb, axis, 8)));
          parts[glow].Append(Flat(Disc(can + axis * 0.02f, 0.3f, Color(Vec3(colours.glow), 0.35f), axis, 10)));
        }
      }
    }
    room.MeshNode("hall", parts, top);
    room.MeshNode("audience", crowd, top);

    // The spots the game reads, and the camera holder's two poses.
    Field spots = root["spots"];
    for (const char* name : {"startCatwalkPos", "performPos", "endCatwalkPos"})
      room.Node(name, top, {.position = spots[name].Vector3()});
    Field cameras = root["cameras"];
    for (const char* name : {"preStageCamHolder", "stageCamHolder"}) room.PosedNode(name, top, cameras[name]);
    return room.model;
  });
}

const bool registered = RegisterRoomGenerator("stage", MakeStage);

}  // namespace

}  // namespace sashay::bake::show
