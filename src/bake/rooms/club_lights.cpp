// The club's light rigs: a ring truss of moving heads over the dance floor, arrow lights standing on the floor
// that shoot up, and a mirror ball whose thin beams the show spins and scatters. See club.h for how a light is
// made so that the show can aim it.

#include <cmath>
#include <numbers>

#include <fmt/core.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bake/rooms/club.h"

namespace sashay::bake::show {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr Color kHousing = Rgb(0x3A2F5E);

// The lamp's glow and lens at the origin, facing +z, with its beam: what goes out when the light is switched off.
Shape Lamp(float lens, float length, float startRadius, float endRadius, Color colour) {
  Shape shape = Ball({0, 0, 0}, lens, Color(Vec3(colour), 0.85f), 5, 10);
  shape.Append(Beam(length, startRadius, endRadius, Color(Vec3(colour), 0.34f)));
  // A hotter core, narrower and shorter, so that the beam reads as light and not as a cone of glass.
  shape.Append(Beam(length * 0.7f, startRadius * 0.5f, endRadius * 0.35f, Color(Vec3(Tint(colour, 0.5f)), 0.3f)));
  return Flat(shape);
}

// A ring of truss: two hoops joined by struts, about the origin in the x-z plane.
Shape RingTruss(float radius, Color colour) {
  Shape shape;
  constexpr int kSegments = 28;
  constexpr float kHalf = 0.11f;
  auto at = [&](int i, float y, float r) {
    float a = kTurn * float(i) / kSegments;
    return Vec3(r * std::cos(a), y, r * std::sin(a));
  };
  for (int i = 0; i < kSegments; ++i) {
    for (float y : {-kHalf, kHalf})
      for (float r : {radius - kHalf, radius + kHalf})
        shape.Append(Rod(at(i, y, r), at(i + 1, y, r), 0.025f, colour, 5));
    shape.Append(Rod(at(i, -kHalf, radius - kHalf), at(i + 1, kHalf, radius - kHalf), 0.014f, colour, 3));
    shape.Append(Rod(at(i, -kHalf, radius + kHalf), at(i + 1, kHalf, radius + kHalf), 0.014f, colour, 3));
    shape.Append(Rod(at(i, kHalf, radius - kHalf), at(i, kHalf, radius + kHalf), 0.014f, colour, 3));
  }
  return shape;
}

}  // namespace

Shape Beam(float length, float startRadius, float endRadius, Color color, int sides) {
  Shape shape;
  constexpr std::array kRows{0.f, 0.08f, 0.22f, 0.42f, 0.68f, 1.f};
  for (float t : kRows) {
    // Brightest at the lamp, gone at the far end.
    Color ring(Vec3(color), color.a * std::pow(1 - t, 1.6f));
    float radius = glm::mix(startRadius, endRadius, t);
    for (int i = 0; i <= sides; ++i) {
      float a = kTurn * float(i) / float(sides);
      Vec3 out{std::cos(a), std::sin(a), 0};
      shape.vertices.push_back({.position = out * radius + Vec3(0, 0, t * length), .normal = out, .color = ring});
    }
  }
  const auto row = std::uint32_t(sides + 1);
  for (std::uint32_t r = 0; r + 1 < kRows.size(); ++r)
    for (std::uint32_t i = 0; i < std::uint32_t(sides); ++i) {
      std::uint32_t a = r * row + i, b = a + 1, c = a + row, d = c + 1;
      shape.indices.insert(shape.indices.end(), {a, c, b, b, c, d});
    }
  return shape;
}

void AddClubLights(RoomModel& room, const ClubMaterials& materials, int parent, const Field& lights, Color truss) {
  // The ring of moving heads. The holder spins about y during the dance; its lights hang below the ring.
  Field ring = lights["ring"];
  Vec3 centre = ring["centre"].Vector3();
  float radius = ring["radius"].Number(0.5f, 6), drop = ring["drop"].Number(0.1f, 1),
        length = lights["beamLength"].Number(1, 20);
  std::vector<Field> heads = lights["directions"].Items();
  if (heads.size() < 4) lights["directions"].Fail("expected at least the four lights that the intro aims");
  RoomModel::Parts holderParts;
  holderParts[materials.scenery] = RingTruss(radius, truss);
  std::vector<Vec3> lamps;
  for (const Field& head : heads) {
    float a = glm::radians(head["angle"].Number(0, 360));
    Vec3 lamp{radius * std::cos(a), -drop, radius * std::sin(a)};
    lamps.push_back(lamp);
    holderParts[materials.scenery].Append(Rod(lamp + Vec3(0, drop - 0.11f, 0), lamp, 0.03f, truss, 5));
    holderParts[materials.scenery].Append(Ball(lamp, 0.15f, kHousing, 5, 10));
  }
  for (int k = 0; k < 4; ++k) {
    float a = kTurn * (float(k) + 0.5f) / 4;
    Vec3 top{radius * std::cos(a), 0.1f, radius * std::sin(a)};
    holderParts[materials.scenery].Append(Rod(top, top + Vec3(0, ring["cable"].Number(0, 5), 0), 0.012f, truss, 3));
  }
  int holder = room.MeshNode("LightHoder", holderParts, parent, {.position = centre});
  for (std::size_t i = 0; i < heads.size(); ++i) {
    Color colour = heads[i]["colour"].Colour();
    // At rest each points down at the middle of the floor; the show aims them.
    Vec3 world = centre + lamps[i];
    RoomModel::Parts parts;
    parts[materials.glow] = Lamp(0.16f, length, 0.09f, 0.85f, colour);
    room.MeshNode(fmt::format("LightDirection{}", i), parts, holder,
                  {.position = lamps[i], .rotation = LookRotation(glm::normalize(Vec3(0, 0, 0.4f) - world))});
  }

  // Arrow lights: squat cans on the floor, pointing up; the show leans them between 20 and 160 degrees up.
  RoomModel::Parts bases;
  std::vector<Field> arrows = lights["arrows"].Items();
  int arrowGroup = -1;
  for (const Field& arrow : arrows) {
    Vec3 at = arrow["at"].Vector3();
    bases[materials.scenery].Append(Drum(at, 0.2f, 0.12f, kHousing, 12));
    bases[materials.scenery].Append(Drum(at + Vec3(0, 0.12f, 0), 0.05f, 0.08f, truss, 6));
    bases[materials.scenery].Append(Ball(at + Vec3(0, 0.3f, 0), 0.12f, kHousing, 5, 10));
  }
  if (!arrows.empty()) {
    arrowGroup = room.MeshNode("LightArrow", bases, parent);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      RoomModel::Parts parts;
      parts[materials.glow] = Lamp(0.13f, 6, 0.06f, 0.55f, arrows[i]["colour"].Colour());
      room.MeshNode(
          fmt::format("LightArrow{}", i), parts, arrowGroup,
          {.position = arrows[i]["at"].Vector3() + Vec3(0, 0.3f, 0), .rotation = FromEuler({-70, float(i) * 45, 0})});
    }
  }

  // The mirror ball on its rod, spun by the show, and its thin beams, which it turns about its own forward: each
  // beam leans down off the light's forward, so that the turn swings it round.
  Field disco = lights["disco"];
  Vec3 ball = disco["centre"].Vector3();
  float ballRadius = disco["radius"].Number(0.1f, 1);
  RoomModel::Parts ballParts;
  Shape mirror = Ball({0, 0, 0}, ballRadius, kWhite, 10, 18);
  Scatter random(std::uint32_t(disco["seed"].Integer(0, 1 << 30)));
  constexpr std::array kGlints{Rgb(0xFFFFFF), Rgb(0xDCD4F6), Rgb(0xFFD6F0), Rgb(0xC8ECFF), Rgb(0xB4A8D8)};
  for (Vertex& vertex : mirror.vertices) vertex.color = kGlints[std::size_t(Between(random, 0, 4.99f))];
  ballParts[materials.lamp] = mirror;
  ballParts[materials.scenery] = Rod({0, ballRadius, 0}, {0, disco["rod"].Number(0, 3), 0}, 0.015f, truss, 4);
  int fxHolder = room.MeshNode("LightFXHoder", ballParts, parent, {.position = ball});
  std::vector<Field> beams = disco["beams"].Items();
  float fxLength = disco["beamLength"].Number(1, 12), lean = disco["lean"].Number(0, 80);
  for (std::size_t i = 0; i < beams.size(); ++i) {
    Color colour = beams[i].Colour();
    Mat4 leaning = glm::mat4_cast(FromEuler({lean, 0, 0}));
    Shape shape = Ball({0, 0, ballRadius}, 0.05f, Color(Vec3(Tint(colour, 0.4f)), 0.95f), 3, 6);
    shape.Append(
        Moved(Beam(fxLength, 0.02f, 0.2f, Color(Vec3(colour), 0.42f), 8), glm::translate(Mat4(1), {0, 0, ballRadius})));
    RoomModel::Parts parts;
    parts[materials.glow] = Flat(Moved(std::move(shape), leaning));
    room.MeshNode(fmt::format("LightFX{}", i), parts, fxHolder,
                  {.rotation = FromEuler({0, float(i) * 360 / float(beams.size()), float(i) * 50})});
  }
}

}  // namespace sashay::bake::show
