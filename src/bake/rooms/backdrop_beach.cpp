// The beach: sand before a turquoise sea under a summer sky, palms leaning in from both sides, parasols over
// striped towels, a sandcastle, a ball and surfboards, a sail on the horizon.

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/items/shapes.h"
#include "bake/rooms/backdrop.h"

namespace sashay::bake::show {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Shape Palm(Vec3 base, float lean, float height, Scatter& random) {
  TubeOptions options;
  options.segments = 7;
  options.steps = 3;
  Vec3 top = base + Vec3(lean * 0.45f * height, height, 0);
  std::array<Knot, 4> knots{Knot{base, 0.24f}, Knot{base + Vec3(lean * 0.08f * height, height * 0.4f, 0), 0.19f},
                            Knot{base + Vec3(lean * 0.25f * height, height * 0.75f, 0), 0.16f}, Knot{top, 0.14f}};
  Shape shape = Tube(knots, options);
  // Rings of bark, lighter and darker.
  for (Vertex& vertex : shape.vertices)
    vertex.color = int(std::floor((vertex.position.y - base.y) / 0.32f)) % 2 ? Rgb(0xB98556) : Rgb(0x9C6A40);
  constexpr int kFronds = 7;
  for (int i = 0; i < kFronds; ++i) {
    // The jitter is at most a fifth of a step either way, about 10 degrees of 51, so neighbouring
    // fronds stay at least 30 degrees apart and cannot change places.
    float angle = 2 * kPi * (float(i) + Between(random, -0.2f, 0.2f)) / kFronds;
    Vec3 out(std::cos(angle), 0, std::sin(angle));
    // Level and square to the frond's direction, so that the tube's side follows the frond round
    // the trunk.
    Vec3 across = glm::cross(kUp, out);
    TubeOptions leaf;
    leaf.segments = 6;
    leaf.steps = 3;
    leaf.side = across;
    // Shorter towards the audience, so that no frond hangs out over the walk.
    float reach = Between(random, 2.1f, 2.7f) * (out.z > 0.3f ? 0.75f : 1.f);
    // The frond arches up by 0.45, is back at the trunk's top level at 0.8 of its reach and droops
    // 0.9 below it at the tip. With a reach of 2.5 those points lie 1, 2 and 2.5 out.
    std::array<Knot, 4> knots2{Knot{top, 0.06f, 0.15f},
                               Knot{top + out * (reach * 0.4f) + Vec3(0, 0.45f, 0), 0.32f, 0.12f},
                               Knot{top + out * (reach * 0.8f) + Vec3(0, 0, 0), 0.24f, 0.12f},
                               Knot{top + out * reach - Vec3(0, 0.9f, 0), 0.02f, 0.15f}};
    Shape frond = Tube(knots2, leaf);
    frond.Paint(i % 2 ? Rgb(0x4CC46A) : Rgb(0x39A958));
    shape.Append(frond);
  }
  // Three brown balls a third of a turn apart under the fronds. Their centres are 0.22 out and
  // their radius is 0.16, so they press into the trunk and do not float beside it.
  for (int i = 0; i < 3; ++i) {
    float angle = 2 * kPi * float(i) / 3 + 0.4f;
    shape.Append(Ball(top + Vec3(0.22f * std::cos(angle), -0.2f, 0.22f * std::sin(angle)), 0.16f, Rgb(0x7A4E2C), 4, 6));
  }
  return shape;
}

// A towel of stripes lying on the sand, long along `along`.
Shape Towel(Vec3 center, Vec3 along, float width, Color a, Color b) {
  Shape shape;
  // The length of `along` is the towel's length, while `across` is normalized and then scaled to
  // the width. `along` must be neither zero nor vertical, or the cross product vanishes and cannot
  // be normalized.
  Vec3 across = glm::normalize(glm::cross(kUp, along)) * width;
  constexpr int kStripes = 5;
  for (int i = 0; i < kStripes; ++i) {
    Vec3 start = center - along / 2.f + along * (float(i) / kStripes) - across / 2.f;
    // Both ends of the gradient get the same colour, which makes a plain stripe. With an `along`
    // of 1.8 a stripe is 0.36 deep, and five of them begin and end with colour `a`.
    shape.Append(Gradient(start + Vec3(0, 0.02f, 0), across, along / float(kStripes), i % 2 ? b : a, i % 2 ? b : a, 1));
  }
  return shape;
}

Shape BeachBall(Vec3 center, float radius) {
  EllipsoidOptions options;
  options.rings = 8;
  options.segments = 12;
  Shape shape = Ellipsoid(center, Vec3(radius), options);
  constexpr std::array kColours{Rgb(0xFF5C8A), Rgb(0xFFFFFF), Rgb(0x4CB8FF),
                                Rgb(0xFFFFFF), Rgb(0xFFD24C), Rgb(0xFFFFFF)};
  for (Vertex& vertex : shape.vertices) {
    Vec3 d = vertex.position - center;
    float angle = std::atan2(d.z, d.x) + kPi;
    // The angle runs from 0 to a full turn and picks one of six sectors. A vertex towards +x has
    // half a turn, so 3, a white one; a full turn would give 6, which the remainder brings back to
    // 0.
    vertex.color = kColours[std::size_t(angle / (2 * kPi) * 6) % 6];
    // Comes after the sectors, so that white caps cover the narrow ends of the stripes where they
    // meet at the poles.
    if (std::abs(d.y) > radius * 0.85f) vertex.color = kWhite;
  }
  return shape;
}

Shape Sandcastle(Vec3 base, Color sand) {
  Shape shape = Drum(base, 0.75f, 0.45f, sand, 12);
  shape.Append(Drum(base + Vec3(0, 0.45f, 0), 0.5f, 0.35f, Tint(sand, 0.1f), 10));
  for (int i = 0; i < 4; ++i) {
    // The towers stand on the diagonals. Centred 0.62 out with a radius of 0.17, they reach 0.79
    // and bulge past the lower drum's 0.75; their walls end at 0.75, just under the upper drum's
    // top at 0.8.
    float angle = kPi / 4 + kPi / 2 * float(i);
    Vec3 at = base + Vec3(0.62f * std::cos(angle), 0, 0.62f * std::sin(angle));
    shape.Append(Drum(at, 0.17f, 0.75f, Tint(sand, 0.05f), 8));
    std::array<Ring, 2> roof{Ring{at + Vec3(0, 0.75f, 0), 0.21f, 0.21f}, Ring{at + Vec3(0, 1.05f, 0), 0.01f, 0.01f}};
    LoftOptions loft;
    loft.segments = 8;
    Shape cone = Loft(roof, loft);
    cone.Paint(Tint(sand, -0.08f));
    shape.Append(cone);
  }
  // The mast starts on the upper drum's top, 0.45 plus 0.35 above the base, so it must move if
  // either height changes.
  Vec3 mast = base + Vec3(0, 0.8f, 0);
  shape.Append(Drum(mast, 0.02f, 0.6f, Rgb(0xFFFFFF), 4));
  std::array<Vec3, 3> flag{mast + Vec3(0, 0.6f, 0), mast + Vec3(0, 0.42f, 0), mast + Vec3(-0.3f, 0.52f, 0)};
  Shape pennant = Fill(flag, true);
  pennant.Paint(Rgb(0xFF5C8A));
  shape.Append(pennant);
  return shape;
}

Shape Surfboard(Vec3 base, float tilt, Color color, Color stripe) {
  EllipsoidOptions options;
  options.rings = 8;
  options.segments = 10;
  // Built upright about the origin, so that the stripe can be chosen by x before the board is
  // tilted. Its lower tip is at 1.1 less 1.15, which sinks it 0.05 below the base.
  Shape board = Ellipsoid({0, 1.1f, 0}, {0.32f, 1.15f, 0.06f}, options);
  board.Paint(color);
  for (Vertex& vertex : board.vertices)
    if (std::abs(vertex.position.x) < 0.07f) vertex.color = stripe;
  // Tilted first and then moved, so the board leans about its foot; the other order would swing it
  // round the scene's origin.
  return Moved(board, glm::translate(Mat4(1), base) * glm::mat4_cast(FromEuler({0, 0, tilt})));
}

Shape Starfish(Vec3 center, float radius, Color color) {
  std::vector<Vec3> outline;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between tip and notch, making five arms: a radius of 0.28 has its
    // notches at about 0.12. The angle runs backwards so that the outline goes counterclockwise
    // seen from above and faces up.
    float angle = -kPi * float(i) / 5, r = i % 2 ? radius * 0.42f : radius;
    outline.push_back(center + Vec3(r * std::cos(angle), 0.03f, r * std::sin(angle)));
  }
  Shape shape = Fill(outline, false);
  shape.Paint(color);
  return shape;
}

Shape Sailboat(Vec3 base) {
  Shape shape = Block(base + Vec3(0, 0.12f, 0), {1.4f, 0.25f, 0.4f}, Rgb(0xFF7A8E));
  // The two sails share a foot at 0.3 above the base and leave a gap of 0.1 between their upright
  // edges, the larger spreading towards -x and the smaller towards +x.
  std::array<Vec3, 3> sail{base + Vec3(0.05f, 1.6f, 0), base + Vec3(0.05f, 0.3f, 0), base + Vec3(-0.75f, 0.3f, 0)};
  Shape cloth = Fill(sail, true);
  cloth.Paint(kWhite);
  shape.Append(cloth);
  std::array<Vec3, 3> jib{base + Vec3(0.15f, 1.3f, 0), base + Vec3(0.15f, 0.3f, 0), base + Vec3(0.65f, 0.3f, 0)};
  Shape small = Fill(jib, true);
  small.Paint(Rgb(0xFFD24C));
  shape.Append(small);
  return shape;
}

// `span` is the sideways reach of one wing, so a gull of 0.28 is 0.56 across, its tips raised by
// 0.3 of that reach.
Shape Gull(Vec3 center, float span) {
  TubeOptions options;
  options.segments = 4;
  options.steps = 3;
  std::array<Knot, 3> wing{Knot{center + Vec3(span, span * 0.3f, 0), 0.03f}, Knot{center, 0.05f},
                           Knot{center + Vec3(-span, span * 0.3f, 0), 0.03f}};
  Shape shape = Tube(wing, options);
  shape.Paint(kWhite);
  return shape;
}

// A striped parasol: its pole from `base`, its canopy of `gores` panels in two colours, lined below.
Shape Parasol(Vec3 base, float height, float radius, Color a, Color b, int gores) {
  Shape shape = Drum(base, 0.05f, height, Rgb(0xFFFFFF), 6);
  Vec3 apex = base + Vec3(0, height + 0.05f, 0);
  // The rim hangs this far below the apex: a parasol 2.4 high with radius 1.35 has its rim about
  // 1.98 above the base.
  float droop = radius * 0.35f;
  for (int i = 0; i < gores; ++i) {
    float a0 = 2 * std::numbers::pi_v<float> * float(i) / float(gores);
    float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / float(gores);
    Vec3 p0 = apex + Vec3(radius * std::cos(a0), -droop, radius * std::sin(a0));
    Vec3 p1 = apex + Vec3(radius * std::cos(a1), -droop, radius * std::sin(a1));
    // An even number of gores keeps the colours alternating all the way round; with an odd one the
    // last and the first panel would both take `a`.
    Color color = i % 2 ? b : a;
    // Taken before the panel's six vertices are added: the first three are the top, the next three
    // the lining. Panels share no vertices, so colours and normals break sharply at the seams.
    auto first = std::uint32_t(shape.vertices.size());
    Vec3 up = glm::normalize(glm::cross(p0 - apex, p1 - apex));
    if (up.y < 0) up = -up;
    // The top, and the lining beneath, a little deeper in colour.
    for (Vec3 p : {apex, p0, p1}) shape.vertices.push_back({.position = p, .normal = up, .color = color});
    for (Vec3 p : {apex, p0, p1})
      shape.vertices.push_back({.position = p - Vec3(0, 0.01f, 0), .normal = -up, .color = Tint(color, -0.2f)});
    // Since `up` may have been flipped, the winding is tested against it again. The lining's
    // triangle runs the opposite way round to the top's, so that it faces down.
    bool isUp = glm::dot(glm::cross(p0 - apex, p1 - apex), up) > 0;
    if (isUp)
      shape.indices.insert(shape.indices.end(), {first, first + 1, first + 2, first + 3, first + 5, first + 4});
    else
      shape.indices.insert(shape.indices.end(), {first, first + 2, first + 1, first + 3, first + 4, first + 5});
  }
  return shape;
}

}  // namespace

void MakeBeach(Backdrop& scene, const Field&) {
  float g = scene.ground, front = scene.front;
  auto& parts = scene.parts;
  constexpr float kBack = -17, kShore = -10.6f, kHalf = 13;
  // The sky, with the far sea painted along its foot so that the horizon lies at the audience's eye.
  float horizon = g + 1.25f;
  parts[scene.flat].Append(Gradient({kHalf, g - 0.1f, kBack}, {-2 * kHalf, 0, 0}, {0, horizon - g + 0.1f, 0},
                                    Rgb(0x3FB0DC), Rgb(0x2C93CC), 2));
  parts[scene.flat].Append(
      Gradient({kHalf, horizon, kBack}, {-2 * kHalf, 0, 0}, {0, 2.4f, 0}, Rgb(0xFFE8EE), Rgb(0xBDE6FF), 3));
  // Starts at the height and in the colour where the strip below ends, so that no seam shows. The
  // sky's top comes to 9.65 above the ground: 1.25 of sea, 2.4 of haze and 6 of blue.
  parts[scene.flat].Append(
      Gradient({kHalf, horizon + 2.4f, kBack}, {-2 * kHalf, 0, 0}, {0, 6, 0}, Rgb(0xBDE6FF), Rgb(0x72BDF6), 4));
  Vec3 sun{-4.5f, horizon + 4.6f, kBack + 0.1f};
  parts[scene.flat].Append(Disc(sun, 1.15f, Rgb(0xFFE57A), kForward, 24));
  // The backdrop is layered by small steps in z, the sun 0.1 before the sky and its glow 0.05
  // before the sun, since surfaces in one plane would flicker through each other.
  parts[scene.glow].Append(Disc(sun + Vec3(0, 0, 0.05f), 2.1f, Color(1, 0.93f, 0.6f, 0.35f), kForward, 24));
  for (auto [x, y, size] : {std::tuple{6.5f, 5.6f, 3.2f}, {1.5f, 6.6f, 2.4f}, {-9.5f, 4.8f, 2.8f}, {9.8f, 3.4f, 2.2f}})
    parts[scene.scenery].Append(Cloud({x, g + y, kBack + 0.6f}, size, kWhite, scene.random));
  for (auto [x, y] : {std::pair{2.5f, 4.6f}, {3.4f, 5.1f}, {-1.8f, 5.4f}})
    parts[scene.flat].Append(Gull({x, g + y, kBack + 0.8f}, 0.28f));

  // The near sea, shallow by the shore, and foam along its edge.
  parts[scene.flat].Append(Gradient({kHalf, g - 0.03f, kShore}, {-2 * kHalf, 0, 0}, {0, 0, kBack - kShore},
                                    Rgb(0x8CE8E4), Rgb(0x3FB6DE), 4));
  for (int line = 0; line < 3; ++line) {
    std::vector<Knot> foam;
    // The lines lie about z -10.75, -12.45 and -14.15, thinner the farther out they are; adding
    // the line's number to the sine keeps their waves from running in step.
    float z = kShore - 0.15f - 1.7f * float(line);
    for (float x = kHalf; x >= -kHalf; x -= 1.3f)
      foam.push_back({{x, g + 0.0f, z + 0.18f * std::sin(x * 1.7f + float(line))}, 0.09f - 0.02f * float(line), 0.3f});
    TubeOptions options;
    options.segments = 4;
    options.steps = 2;
    Shape stroke = Tube(foam, options);
    stroke.Paint(Color(1, 1, 1, 1));
    parts[scene.flat].Append(stroke);
  }
  parts[scene.flat].Append(Sailboat({3.5f, g, kBack + 1.2f}));

  // Sand in soft dunes, wet and darker at the water.
  constexpr int kRows = 6;
  parts[scene.scenery].Append(Ground(g, front, kShore + 0.4f, kHalf, 16, kRows, [&](float x, int row, float t) {
    // The first and the last row stay flat, under the walk's edge and at the water. Between them
    // the waves shrink with distance: row 3 of 6 has t 0.5, so it rises by at most 0.22 times 0.7,
    // about 0.15.
    float rise = (row == 0 || row == kRows ? 0 : 0.22f) * (0.5f + 0.5f * std::sin(x * 0.6f + float(row) * 1.3f)) *
                 (1 - t * 0.6f);
    // The wet row draws nothing from the generator, while the other corners draw once. The clouds
    // draw before the sand and the palms after it, so reordering these steps changes the look of a
    // given seed.
    Color color = row == kRows ? Rgb(0xE9C38A) : glm::mix(Rgb(0xFFE6B0), Rgb(0xFBD699), Between(scene.random, 0, 1));
    return std::pair{rise, color};
  }));

  // Palms leaning in from the sides, parasols over towels, and the toys of a beach day.
  parts[scene.scenery].Append(Palm({-8.2f, g, -9.4f}, 0.35f, 5.6f, scene.random));
  parts[scene.scenery].Append(Palm({-6.0f, g, -12.2f}, 0.18f, 4.6f, scene.random));
  parts[scene.scenery].Append(Palm({8.0f, g, -9.2f}, -0.32f, 5.8f, scene.random));
  parts[scene.scenery].Append(Palm({9.6f, g, -12.0f}, -0.2f, 4.4f, scene.random));
  parts[scene.scenery].Append(Parasol({-3.2f, g, -8.6f}, 2.4f, 1.35f, Rgb(0xFF6FA8), kWhite, 10));
  parts[scene.scenery].Append(Parasol({3.6f, g, -9.6f}, 2.3f, 1.3f, Rgb(0x4CB8FF), kWhite, 10));
  parts[scene.scenery].Append(Parasol({6.6f, g, -7.8f}, 2.1f, 1.1f, Rgb(0xFFC83C), Rgb(0xFF8A5C), 8));
  // The heights of things on the sand are set by hand and do not follow the dunes, so a change to
  // the sand's rise means checking these offsets too.
  parts[scene.flat].Append(Towel({-3.0f, g + 0.12f, -8.0f}, {0, 0, 1.8f}, 0.9f, Rgb(0xFF8AC0), kWhite));
  parts[scene.flat].Append(Towel({3.9f, g + 0.1f, -9.0f}, {0.4f, 0, 1.7f}, 0.9f, Rgb(0x7CD4FF), Rgb(0xFFF2A0)));
  // The centre is 0.38 up for a radius of 0.36, which leaves the ball's lowest point 0.02 above
  // ground level.
  parts[scene.scenery].Append(BeachBall({1.2f, g + 0.38f, -7.7f}, 0.36f));
  parts[scene.scenery].Append(Sandcastle({-5.4f, g + 0.05f, -7.4f}, Rgb(0xF6D08E)));
  parts[scene.scenery].Append(Surfboard({5.3f, g, -10.4f}, -8, Rgb(0xFF7A8E), kWhite));
  parts[scene.scenery].Append(Surfboard({-1.2f, g, -11.2f}, 6, Rgb(0x66D6C2), Rgb(0xFFE27A)));
  for (auto [x, z, r] : {std::tuple{-1.5f, -7.2f, 0.28f}, {2.6f, -7.0f, 0.22f}, {-7.0f, -7.0f, 0.25f}})
    parts[scene.flat].Append(Starfish({x, g + 0.15f, z}, r, Rgb(0xFF8A6A)));
}

}  // namespace sashay::bake::show
