// The dream world: candy hills and a rainbow on a floor of cloud under a violet sky of stars, giant lollipops,
// and three kinds of moving things that the game sets going: drifting clouds, a Ferris wheel that turns about
// its hub, and a sky train running round a ring of track.

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "bake/items/shapes.h"
#include "bake/rooms/backdrop.h"

namespace sashay::bake::show {
namespace {

// Paints a sky and a lollipop swirl, sets out the scenery that stands still, and hands the moving
// things to scene.props. FerrisWheel and SkyTrain build in the scene's own coordinates around a
// given centre, and MakeDreamWorld passes that same centre on with the finished parts, so the two
// must agree. What stays fixed, such as the wheel's legs and the train's track, goes into
// scene.parts instead. Floor, gumdrops, stars and clouds take turns at scene.random, so their
// order affects how they come out.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec4 kSky{0, 0, 1, 384 / 512.f}, kSwirl{0, 384 / 512.f, 0.25f, 1};
constexpr std::array kCandy{Rgb(0xFF8CC8), Rgb(0x8CE8D0), Rgb(0xFFE27A), Rgb(0x9CC8FF), Rgb(0xCDB0FF), Rgb(0xFFB890)};

std::string PaintDreamWorld() {
  constexpr double kTurn = 2 * std::numbers::pi;
  Picture picture(512, 512);
  cairo_t* cairo = *picture;
  SetGradient(cairo, cairo_pattern_create_linear(0, 0, 0, 384),
              {{0, 0.52, 0.46, 0.93}, {0.5, 0.9, 0.64, 0.94}, {0.85, 1, 0.82, 0.88}, {1, 1, 0.89, 0.8}});
  cairo_rectangle(cairo, 0, 0, 512, 384);
  cairo_fill(cairo);
  // The sky has a generator of its own with a fixed seed, so changing the number of stars doesn't
  // disturb the placing of things drawn from scene.random.
  Scatter random(3);
  for (int i = 0; i < 70; ++i) {
    double x = Between(random, 6, 506), y = Between(random, 6, 230), r = Between(random, 0.8f, 2.4f);
    // Stars fade towards the horizon, from an opacity of about 0.99 at y = 6 down to 0.6 at y =
    // 230.
    SetColour(cairo, kWhite, 0.6 + 0.4 * (1 - y / 230));
    if (i % 7 == 0) {
      StarPath(cairo, x, y, r * 3, r, 4);
    } else {
      cairo_arc(cairo, x, y, r, 0, kTurn);
    }
    cairo_fill(cairo);
  }
  // A crescent moon: a disc with a bite of sky taken out of it.
  cairo_push_group(cairo);
  SetColour(cairo, Rgb(0xFFF2B0));
  cairo_arc(cairo, 420, 70, 34, 0, kTurn);
  cairo_fill(cairo);
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cairo, 436, 60, 30, 0, kTurn);
  cairo_fill(cairo);
  cairo_pop_group_to_source(cairo);
  cairo_paint(cairo);
  // The lollipop's swirl.
  cairo_save(cairo);
  cairo_translate(cairo, 64, 448);
  SetColour(cairo, kWhite);
  cairo_arc(cairo, 0, 0, 62, 0, kTurn);
  cairo_fill(cairo);
  for (int arm = 0; arm < 3; ++arm) {
    SetColour(cairo, arm % 2 ? Rgb(0x9C7CF0) : Rgb(0xFF6FB8));
    cairo_move_to(cairo, 0, 0);
    // Traces an arm from the centre out to radius 60 over 1.6 turns. The bit over 1 allows for
    // rounding in the repeated 0.02, so that the outermost point isn't lost.
    for (double t = 0; t <= 1.0001; t += 0.02) {
      double a = kTurn * (arm / 3.0 + t * 1.6), r = 60 * t;
      cairo_line_to(cairo, r * std::cos(a), r * std::sin(a));
    }
    for (double t = 1; t >= -0.0001; t -= 0.02) {
      // The way back follows the same spiral 0.12 of a turn further round, which gives the arm its
      // breadth. Arms start a third of a turn apart, so about 0.21 of a turn stays white between
      // them.
      double a = kTurn * (arm / 3.0 + 0.12 + t * 1.6), r = 60 * t;
      cairo_line_to(cairo, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cairo);
    cairo_fill(cairo);
  }
  cairo_restore(cairo);
  return picture.Png();
}

// A ring of points about `center` in the plane of `a` and `b`.
std::vector<Vec3> Circle(Vec3 center, Vec3 a, Vec3 b, float radius, int count) {
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) {
    // Starts at `a` and goes round towards `b`. The first point isn't repeated at the end, so the
    // steps are even and the points can also serve as places for cars and bulbs.
    float angle = 2 * kPi * float(i) / float(count);
    points.push_back(center + radius * (a * std::cos(angle) + b * std::sin(angle)));
  }
  return points;
}

// The turning part of the wheel about its hub, in the plane facing the audience.
RoomModel::Parts FerrisWheel(const Backdrop& scene, Vec3 hub, float radius) {
  RoomModel::Parts parts;
  constexpr int kCars = 12;
  for (float side : {-0.3f, 0.3f}) {
    Vec3 at = hub + Vec3(0, 0, side);
    Shape rim = Loop(Circle(at, kRight, kUp, radius, 40), 0.07f, 1, 5);
    rim.Paint(Rgb(0xFF8CC8));
    parts[scene.scenery].Append(rim);
    Shape inner = Loop(Circle(at, kRight, kUp, radius * 0.45f, 24), 0.05f, 1, 4);
    inner.Paint(Rgb(0xFFFFFF));
    parts[scene.scenery].Append(inner);
    // Spokes use the same count and radius as the cars, so a car sits at the end of every spoke,
    // midway between the two rims.
    for (Vec3 end : Circle(at, kRight, kUp, radius, kCars)) parts[scene.scenery].Append(Rod(at, end, 0.035f, kWhite));
  }
  // The drum is made upright about its own middle, from -0.45 to 0.45, then tipped by 90 degrees
  // to lie along the axle and only then moved to the hub.
  parts[scene.scenery].Append(Moved(Drum({0, -0.45f, 0}, 0.32f, 0.9f, Rgb(0xFFD36A), 10, true),
                                    glm::translate(Mat4(1), hub) * glm::mat4_cast(FromEuler({90, 0, 0}))));
  std::vector<Vec3> cars = Circle(hub, kRight, kUp, radius, kCars);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    Color color = kCandy[i % kCandy.size()];
    parts[scene.scenery].Append(Ball(cars[i], 0.36f, color, 5, 8));
    parts[scene.scenery].Append(Ball(cars[i] + Vec3(0, 0, 0.3f), 0.16f, Tint(color, 0.6f), 3, 6));
  }
  for (Vec3 bulb : Circle(hub + Vec3(0, 0, 0.36f), kRight, kUp, radius, 24))
    parts[scene.flat].Append(Ball(bulb, 0.06f, Rgb(0xFFF6C8), 3, 5));
  return parts;
}

// The train's cars on the arc of its track, the engine first in the way it runs (towards lower angles, from +x
// round through the audience's side); angles in degrees from +z towards +x.
RoomModel::Parts SkyTrain(const Backdrop& scene, Vec3 center, float radius, float engineAngle) {
  RoomModel::Parts parts;
  constexpr int kCars = 4;
  constexpr float kSpacing = 17;
  for (int car = 0; car < kCars; ++car) {
    // With an engine angle of 38 the cars stand at 38, 55, 72 and 89 degrees. At radius 5 that
    // puts them 1.48 apart, slightly less than a body's length of 1.56, so their ends just meet.
    float angle = glm::radians(engineAngle + kSpacing * float(car));
    Vec3 at = center + radius * Vec3(std::sin(angle), 0, std::cos(angle));
    // Lengthwise along the track, the front (-z, where the engine's lamp is) the way it runs.
    float yaw = glm::degrees(angle) + 90;
    Color color = kCandy[std::size_t(car + 1) % kCandy.size()];
    Shape body = Ellipsoid({0, 0.45f, 0}, {0.42f, 0.42f, 0.78f}, {.rings = 6, .segments = 10});
    body.Paint(color);
    // The white band has to be painted before anything is appended: the engine's lamp is centred
    // at height 0.5 and would be caught by the same test.
    for (Vertex& vertex : body.vertices)
      if (std::abs(vertex.position.y - 0.5f) < 0.11f) vertex.color = kWhite;
    for (float z : {-0.4f, 0.4f})
      for (float x : {-0.3f, 0.3f})
        body.Append(Moved(Drum({0, -0.05f, 0}, 0.14f, 0.1f, Rgb(0x6C58A8), 8, true),
                          glm::translate(Mat4(1), Vec3(x, 0.08f, z)) * glm::mat4_cast(FromEuler({0, 0, 90}))));
    if (car == 0) {
      body.Append(Drum({0, 0.75f, -0.35f}, 0.1f, 0.35f, Rgb(0xFFD36A), 8));
      body.Append(Ball({0, 0.5f, -0.78f}, 0.18f, Rgb(0xFFF6C8), 3, 6));
    }
    parts[scene.scenery].Append(Moved(std::move(body), Place(at, yaw)));
  }
  return parts;
}

Shape Hill(Vec3 base, Vec3 radii, Color color, Color stripe) {
  Shape shape = Ellipsoid(base, radii, {.rings = 8, .segments = 16});
  for (Vertex& vertex : shape.vertices) {
    float height = (vertex.position.y - base.y) / radii.y;
    // Bands a fifth of the hill's height, made wavy by the sine of x. At x = 0, height 0.5 gives 2
    // and the plain colour, 0.7 gives 3 and the stripe. Below the middle the remainder can be -1,
    // which also counts as a stripe.
    vertex.color = int(std::floor(height * 5 + 0.5f * std::sin(vertex.position.x))) % 2 ? stripe : color;
  }
  return shape;
}

Shape CandyCane(Vec3 base, float height, float turn) {
  TubeOptions options;
  options.segments = 8;
  options.steps = 4;
  std::array<Knot, 5> knots{
      Knot{base, 0.16f}, Knot{base + Vec3(0, height * 0.75f, 0), 0.16f}, Knot{base + Vec3(0.15f, height, 0), 0.16f},
      Knot{base + Vec3(0.55f, height * 0.98f, 0), 0.16f}, Knot{base + Vec3(0.7f, height * 0.82f, 0), 0.16f}};
  Shape cane = Tube(knots, options);
  // Adding x to y makes the stripes slant. They are coloured before the cane is turned, so `turn`
  // doesn't alter the pattern.
  for (Vertex& vertex : cane.vertices)
    vertex.color = int(std::floor((vertex.position.y + vertex.position.x) * 3.2f)) % 2 ? Rgb(0xFF5C8A) : kWhite;
  // Read from the right: bring the foot to the origin, turn, and put it back. Turning without the
  // first step would swing the cane about the scene's origin.
  return Moved(std::move(cane), glm::translate(Mat4(1), base) * glm::mat4_cast(FromEuler({0, turn, 0})) *
                                    glm::translate(Mat4(1), -base));
}

}  // namespace

void MakeDreamWorld(Backdrop& scene, const Field&) {
  float g = scene.ground, front = scene.front;
  auto& parts = scene.parts;
  scene.SetPicture(PaintDreamWorld());
  constexpr float kBack = -18, kHalf = 13.5f;
  // The card reaches from g - 0.25 to g + 10.25, so its lower edge is hidden beneath the floor.
  parts[scene.picture].Append(Card({0, g + 5, kBack}, {-2 * kHalf, 0, 0}, {0, 10.5f, 0}, kWhite, kSky));

  // A floor of cloud, rolling.
  parts[scene.scenery].Append(Ground(g, front, kBack + 1, kHalf, 18, 8, [&](float x, int row, float) {
    // Rises between 0 and 0.25. Row 0 is kept level, so that edge of the floor stays at the
    // ground's height.
    float rise = 0.25f * (0.5f + 0.5f * std::sin(x * 1.1f + float(row) * 2.1f)) * (row == 0 ? 0.f : 1.f);
    return std::pair{rise, glm::mix(Rgb(0xFFF2FA), Rgb(0xF2E2FF), Between(scene.random, 0, 1))};
  }));

  // Candy hills and a rainbow behind them.
  parts[scene.scenery].Append(Hill({-9.5f, g - 0.3f, -14.5f}, {4.2f, 2.8f, 2.2f}, Rgb(0xFFB0D8), Rgb(0xFFD8EC)));
  parts[scene.scenery].Append(Hill({9.0f, g - 0.3f, -15.2f}, {5.0f, 3.3f, 2.4f}, Rgb(0x9CECD4), Rgb(0xD0F8EC)));
  parts[scene.scenery].Append(Hill({1.5f, g - 0.3f, -16.4f}, {6.2f, 2.3f, 1.6f}, Rgb(0xCDB0FF), Rgb(0xE6D8FF)));
  constexpr std::array kBands{Rgb(0xFF7A8E), Rgb(0xFFB870), Rgb(0xFFE27A), Rgb(0x8CE8A0), Rgb(0x8CC8FF), Rgb(0xB89CFF)};
  for (std::size_t band = 0; band < kBands.size(); ++band) {
    // Bands shrink from 6.6 to 5.0 in steps of 0.32, with red outermost. Their ends lie 0.2 below
    // the ground.
    float radius = 6.6f - 0.32f * float(band);
    std::vector<Knot> arc;
    for (int i = 0; i <= 12; ++i) {
      float angle = kPi * float(i) / 12;
      arc.push_back({{2.5f + radius * std::cos(angle), g - 0.2f + radius * std::sin(angle), -17.2f}, 0.05f, 3.4f});
    }
    TubeOptions options;
    options.segments = 5;
    options.steps = 2;
    // Thin towards the audience, broad across the arc.
    options.side = kForward;
    Shape stripe = Tube(arc, options);
    stripe.Paint(kBands[band]);
    parts[scene.flat].Append(stripe);
  }

  // Lollipops and candy canes at the sides, gumdrops strewn about.
  for (float side : {-1.f, 1.f}) {
    Vec3 base{side * 6.6f, g, -9.6f};
    parts[scene.scenery].Append(Drum(base, 0.07f, 2.4f, kWhite, 6));
    parts[scene.picture].Append(Card(base + Vec3(0, 3.1f, 0.08f), {-1.7f, 0, 0}, {0, 1.7f, 0}, kWhite, kSwirl));
    // A second card laid the other way, so that the swirl can be seen from behind too. Both discs
    // reach down to about 2.28, and the stick, ending at 2.4, runs into them.
    parts[scene.picture].Append(Card(base + Vec3(0, 3.1f, 0.02f), {1.7f, 0, 0}, {0, 1.7f, 0}, kWhite, kSwirl));
    // The cane's hook points to +x, so 200 on one side and -20 on the other both lean it towards
    // the middle.
    parts[scene.scenery].Append(CandyCane({side * 4.4f, g, -11.2f}, 2.6f, side > 0 ? 200 : -20));
  }
  for (int i = 0; i < 9; ++i) {
    // The braces fix the order of the draws, x before z; as arguments in round brackets they could
    // be made in either order.
    Vec3 at{Between(scene.random, -10, 10), g + 0.1f, Between(scene.random, -11, -7.5f)};
    // Keeps the middle clear: anything within 1.8 goes 3.6 towards +x, so -1 becomes 2.6 and the
    // result is at least 1.8.
    if (std::abs(at.x) < 1.8f) at.x += 3.6f;
    Shape drop = Ellipsoid(at, {0.32f, 0.36f, 0.32f}, {.rings = 5, .segments = 8});
    drop.Paint(kCandy[std::size_t(i) % kCandy.size()]);
    parts[scene.scenery].Append(drop);
  }
  for (int i = 0; i < 8; ++i) {
    Vec3 at{Between(scene.random, -11, 11), g + Between(scene.random, 5.5f, 9), -16.5f};
    std::vector<Vec3> star;
    for (int k = 0; k < 10; ++k) {
      // Ten corners 36 degrees apart, alternating between 0.32 and 0.13 and starting straight up,
      // make a five-pointed star.
      float a = kPi * float(k) / 5 + kPi / 2, r = k % 2 ? 0.13f : 0.32f;
      star.push_back(at + Vec3(r * std::cos(a), r * std::sin(a), 0));
    }
    Shape shape = Fill(star, false);
    shape.Paint(Rgb(0xFFF2A0));
    parts[scene.flat].Append(shape);
    parts[scene.glow].Append(Disc(at + Vec3(0, 0, -0.02f), 0.6f, Color(1, 0.95f, 0.6f, 0.25f), kForward, 12));
  }

  // The Ferris wheel: its legs stand still, the wheel itself turns about its hub.
  Vec3 hub{-5.6f, g + 3.9f, -12.6f};
  float wheelRadius = 2.9f;
  // The legs stand at 0.62 with a thickness of 0.12, so they begin at 0.50, outside the turning
  // parts, which reach 0.46 at the cars' small balls. A wider wheel needs its legs moved out as
  // well.
  for (float side : {-0.62f, 0.62f})
    for (float spread : {-2.0f, 2.0f})
      parts[scene.scenery].Append(
          Rod(hub + Vec3(spread, g - hub.y - 0.2f, side), hub + Vec3(0, 0, side), 0.12f, Rgb(0xB89CFF)));
  parts[scene.scenery].Append(Moved(Drum({0, -0.7f, 0}, 0.12f, 1.4f, Rgb(0xB89CFF), 8, true),
                                    glm::translate(Mat4(1), hub) * glm::mat4_cast(FromEuler({90, 0, 0}))));
  scene.props.push_back({"ferrisWheel", {{"prop", "ferrisWheel"}}, hub, FerrisWheel(scene, hub, wheelRadius)});

  // The sky train's track, held up by clouds, and the train that runs round it.
  Vec3 center{3.4f, g + 4.7f, -14.2f};
  float trackRadius = 5.0f;
  Shape track = Loop(Circle(center - Vec3(0, 0.05f, 0), kRight, kForward, trackRadius, 48), 0.09f, 0.6f, 5);
  track.Paint(Rgb(0xFFFFFF));
  parts[scene.scenery].Append(track);
  for (int i = 0; i < 6; ++i) {
    // Half a step of offset puts the clouds at 30, 90, 150 degrees and so on, measured from +z
    // towards +x as in SkyTrain.
    float angle = 2 * kPi * (float(i) + 0.5f) / 6;
    Vec3 at = center + trackRadius * Vec3(std::sin(angle), 0, std::cos(angle)) - Vec3(0, 0.45f, 0);
    parts[scene.scenery].Append(Cloud(at, 1.3f, Rgb(0xFFF4FB), scene.random));
  }
  scene.props.push_back({"skyTrain", {{"prop", "skyTrain"}}, center, SkyTrain(scene, center, trackRadius, 38)});

  // Clouds that drift.
  int count = 0;
  for (auto [x, y, z, size] : {std::tuple{-9.0f, 7.4f, -15.5f, 3.0f},
                               {8.8f, 8.2f, -16.0f, 3.4f},
                               {0.0f, 8.9f, -16.8f, 2.6f},
                               {-2.2f, 3.4f, -11.5f, 1.8f},
                               {10.4f, 3.9f, -12.2f, 2.2f}}) {
    Vec3 at{x, g + y, z};
    RoomModel::Parts cloud;
    cloud[scene.scenery] = Cloud(at, size, Rgb(0xFFF8FC), scene.random);
    // Names are numbered cloud1 to cloud5, while the "prop" value is the same for all five. The
    // cloud is built at `at`, and `at` goes along with it as its point.
    scene.props.push_back({"cloud" + std::to_string(++count), {{"prop", "cloud"}}, at, std::move(cloud)});
  }
}

}  // namespace sashay::bake::show
