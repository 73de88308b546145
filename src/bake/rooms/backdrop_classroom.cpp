// The classroom: a blackboard with chalk drawings under an alphabet banner, windows onto a blue sky, a clock,
// posters, the teacher's desk with a globe and an apple, and rows of little desks and chairs on a wooden floor.

#include <cmath>
#include <numbers>

#include "bake/rooms/backdrop.h"

namespace sashay::bake::show {
namespace {

// Paints the wall pictures into a single 512 by 384 image and then builds the room around them.
// The painters work in pixels, while MakeClassroom cuts their work out again through the area
// constants, so moving a drawing means changing both. Desk, Chair and Globe return shapes with
// their feet at a given base, and MakeClassroom sets them out and adds them to the scene's parts.
// Most heights are taken from scene.ground, but the ceiling is a fixed height.
constexpr double kPi = std::numbers::pi;

// The picture: the board across the top, the banner under it, then the clock and three posters.
constexpr float kHigh = 384;
// Left, top, right and bottom as fractions of the image. The banner takes pixel rows 192 to 256,
// or 0.5 to 0.667, and the four squares below are 128 pixels a side. kHigh is a float, so these
// divisions keep their fractions.
constexpr Vec4 kBoard{0, 0, 1, 192 / kHigh}, kBanner{0, 192 / kHigh, 1, 256 / kHigh};
constexpr Vec4 kClock{0, 256 / kHigh, 0.25f, 1}, kMap{0.25f, 256 / kHigh, 0.5f, 1};
constexpr Vec4 kNotes{0.5f, 256 / kHigh, 0.75f, 1}, kRainbow{0.75f, 256 / kHigh, 1, 1};

// Sets the pen only and draws nothing; the settings hold for the strokes that follow, until the
// next call.
void Chalk(cairo_t* cairo, Color color, double width) {
  SetColour(cairo, color, 0.92);
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
}

void Board(cairo_t* cairo) {
  SetColour(cairo, Rgb(0x2F6E5A));
  cairo_rectangle(cairo, 0, 0, 512, 192);
  cairo_fill(cairo);
  // Smudges of old chalk.
  for (int i = 0; i < 6; ++i) {
    // Centres lie at heights 60, 100 and 140 with a radius of 50, so the smudges end at 190,
    // inside the board's 192 rows. They come before the writing, which stays unveiled.
    SetColour(cairo, kWhite, 0.05);
    cairo_arc(cairo, 40 + i * 90, 60 + (i % 3) * 40, 50, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo, 40);
  SetColour(cairo, kWhite, 0.92);
  cairo_move_to(cairo, 26, 62);
  cairo_show_text(cairo, "A B C");
  cairo_move_to(cairo, 26, 150);
  cairo_show_text(cairo, "1+2=3");
  // A sun, a flower, a heart and a house, each a path of its own: the text left the pen where it ended.
  cairo_new_path(cairo);
  Chalk(cairo, Rgb(0xFFE27A), 5);
  cairo_arc(cairo, 250, 62, 20, 0, 2 * kPi);
  cairo_stroke(cairo);
  for (int ray = 0; ray < 8; ++ray) {
    double a = kPi / 4 * ray;
    // A ray runs from 28 to 40 out from the sun's centre, clear of the disc's outline at 20.
    // Starting each with a move keeps them apart, so one stroke can draw all eight.
    cairo_move_to(cairo, 250 + 28 * std::cos(a), 62 + 28 * std::sin(a));
    cairo_line_to(cairo, 250 + 40 * std::cos(a), 62 + 40 * std::sin(a));
  }
  cairo_stroke(cairo);
  Chalk(cairo, Rgb(0xFF9ECB), 5);
  for (int petal = 0; petal < 6; ++petal) {
    double a = kPi / 3 * petal;
    cairo_arc(cairo, 250 + 16 * std::cos(a), 138 + 16 * std::sin(a), 10, 0, 2 * kPi);
    // Stroked inside the loop because stroking clears the path. Otherwise cairo_arc would draw a
    // line from the end of one petal to the start of the next.
    cairo_stroke(cairo);
  }
  Chalk(cairo, Rgb(0x9EE89A), 5);
  cairo_move_to(cairo, 250, 154);
  cairo_line_to(cairo, 250, 186);
  cairo_stroke(cairo);
  Chalk(cairo, Rgb(0xFF7A9A), 6);
  cairo_move_to(cairo, 360, 80);
  // The heart starts at the notch (360, 80), goes down the left side to the tip at (360, 120), and
  // comes back up the right.
  cairo_curve_to(cairo, 330, 50, 310, 90, 360, 120);
  cairo_curve_to(cairo, 410, 90, 390, 50, 360, 80);
  cairo_stroke(cairo);
  Chalk(cairo, Rgb(0xA8D8FF), 5);
  // The walls span 430 to 486 and the roof 420 to 496, both centred on 458 under the peak. The
  // move after the rectangle starts a separate line, so one stroke draws both.
  cairo_rectangle(cairo, 430, 110, 56, 50);
  cairo_move_to(cairo, 420, 112);
  cairo_line_to(cairo, 458, 76);
  cairo_line_to(cairo, 496, 112);
  cairo_stroke(cairo);
}

void Banner(cairo_t* cairo) {
  const char* letters = "ABCDEFGHIJ";
  constexpr std::array kFlags{Rgb(0xFF6FA8), Rgb(0xFFB347), Rgb(0xFFD24C), Rgb(0x5CC98E), Rgb(0x5AA6F0), Rgb(0x9B7BEA)};
  for (int i = 0; i < 10; ++i) {
    // Flags 46 wide at steps of 50.8: the tenth ends at 4 + 9 * 50.8 + 46 = 507.2, inside the 512.
    // The points stop at 254, just short of the squares beginning at 256.
    double x = 4 + i * 50.8;
    SetColour(cairo, kFlags[std::size_t(i) % kFlags.size()]);
    cairo_move_to(cairo, x, 192);
    cairo_line_to(cairo, x + 46, 192);
    cairo_line_to(cairo, x + 46, 236);
    cairo_line_to(cairo, x + 23, 254);
    cairo_line_to(cairo, x, 236);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    Lettering(cairo, std::string(1, letters[i]), x + 23, 216, 30, kWhite, Rgb(0x4A2160));
  }
}

void Clock(cairo_t* cairo) {
  cairo_arc(cairo, 64, 320, 60, 0, 2 * kPi);
  SetColour(cairo, Rgb(0xFF8CC8));
  cairo_fill(cairo);
  cairo_arc(cairo, 64, 320, 50, 0, 2 * kPi);
  SetColour(cairo, kWhite);
  cairo_fill(cairo);
  SetColour(cairo, Rgb(0x4A2160));
  for (int hour = 0; hour < 12; ++hour) {
    double a = kPi / 6 * hour;
    // Angles start at three o'clock and go round clockwise, as y grows downwards. Hours 0, 3, 6
    // and 9 of the loop get the larger dots, which puts them at the quarters.
    cairo_arc(cairo, 64 + 40 * std::cos(a), 320 + 40 * std::sin(a), hour % 3 ? 2.5 : 4.5, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  cairo_set_line_width(cairo, 5);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  // The long hand points straight up and the short one right and a little down, so the clock reads
  // about four.
  cairo_move_to(cairo, 64, 320);
  cairo_line_to(cairo, 64, 288);
  cairo_move_to(cairo, 64, 320);
  cairo_line_to(cairo, 86, 330);
  cairo_stroke(cairo);
}

// The three posters begin at 132, 260 and 388, 4 pixels inside their squares at 128, 256 and 384.
// That margin becomes part of the card when kMap, kNotes and kRainbow are cut out.
void Posters(cairo_t* cairo) {
  // A map of friendly islands.
  SetColour(cairo, Rgb(0x8CD2FF));
  cairo_rectangle(cairo, 132, 260, 120, 120);
  cairo_fill(cairo);
  SetColour(cairo, Rgb(0x7CD48A));
  for (auto [x, y, r] : {std::tuple{165.0, 300.0, 18.0}, {215.0, 290.0, 22.0}, {200.0, 345.0, 16.0}}) {
    cairo_arc(cairo, x, y, r, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  // Notes pinned to cork.
  SetColour(cairo, Rgb(0xD8A26A));
  cairo_rectangle(cairo, 260, 260, 120, 120);
  cairo_fill(cairo);
  constexpr std::array kNotePaper{Rgb(0xFFF7A8), Rgb(0xFFD6E8), Rgb(0xD6F0FF), Rgb(0xFFFFFF)};
  for (int i = 0; i < 4; ++i) {
    // Two by two: the remainder picks the column and the whole-number division the row, so note 3
    // lands at (324, 324).
    double x = 270 + (i % 2) * 54, y = 270 + (i / 2) * 54;
    SetColour(cairo, kNotePaper[std::size_t(i)]);
    cairo_rectangle(cairo, x, y, 44, 44);
    cairo_fill(cairo);
    SetColour(cairo, Rgb(0xE8384F));
    cairo_arc(cairo, x + 22, y + 4, 4, 0, 2 * kPi);
    cairo_fill(cairo);
  }
  // A rainbow drawn by a child.
  SetColour(cairo, kWhite);
  cairo_rectangle(cairo, 388, 260, 120, 120);
  cairo_fill(cairo);
  constexpr std::array kBands{Rgb(0xFF6F6F), Rgb(0xFFB347), Rgb(0xFFE24C), Rgb(0x5CC98E), Rgb(0x5AA6F0), Rgb(0x9B7BEA)};
  cairo_set_line_width(cairo, 7);
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    SetColour(cairo, kBands[i]);
    // Radii go 48, 41, 34, 27, 20, 13. The step equals the line width of 7, so the bands touch
    // without gaps. From pi to 2 pi is the upper half, as y points down.
    cairo_arc(cairo, 448, 360, 48 - 7.0 * double(i), kPi, 2 * kPi);
    cairo_stroke(cairo);
  }
}

std::string PaintClassroom() {
  Picture picture(512, int(kHigh));
  Board(*picture);
  Banner(*picture);
  Clock(*picture);
  Posters(*picture);
  return picture.Png();
}

// The legs end at 0.95, where the top begins, and the top's upper face is at 1.05; the books laid
// out in MakeClassroom count on that height.
Shape Desk(Vec3 base, Color top, Color legs) {
  Shape shape = Box(base + Vec3(-0.7f, 0.95f, -0.42f), base + Vec3(0.7f, 1.05f, 0.42f), top, true);
  for (float x : {-0.62f, 0.62f})
    for (float z : {-0.34f, 0.34f})
      shape.Append(Box(base + Vec3(x - 0.04f, 0, z - 0.04f), base + Vec3(x + 0.04f, 0.95f, z + 0.04f), legs));
  shape.Append(Box(base + Vec3(-0.66f, 0.72f, -0.38f), base + Vec3(0.66f, 0.8f, 0.38f), Tint(top, -0.1f)));
  return shape;
}

// A chair on the audience's side of its desk, its back to them.
Shape Chair(Vec3 base, Color seat, Color legs) {
  // Put 0.75 behind its desk, the seat begins 0.45 from the desk's middle, just clear of the desk
  // top's edge at 0.42. The back rest is at the +z end.
  Shape shape = Box(base + Vec3(-0.34f, 0.55f, -0.3f), base + Vec3(0.34f, 0.63f, 0.3f), seat, true);
  shape.Append(Box(base + Vec3(-0.34f, 0.63f, 0.24f), base + Vec3(0.34f, 1.25f, 0.32f), seat));
  for (float x : {-0.28f, 0.28f})
    for (float z : {-0.24f, 0.26f})
      shape.Append(Box(base + Vec3(x - 0.03f, 0, z - 0.03f), base + Vec3(x + 0.03f, 0.55f, z + 0.03f), legs));
  return shape;
}

Shape Globe(Vec3 base) {
  Shape shape = Drum(base, 0.22f, 0.06f, Rgb(0xC89A3A), 10);
  // The stem rises to 0.42 while the ball's underside is at 0.62 - 0.32 = 0.30, so the stem ends
  // hidden inside the ball.
  shape.Append(Drum(base, 0.03f, 0.42f, Rgb(0xC89A3A), 5));
  EllipsoidOptions options;
  options.rings = 8;
  options.segments = 12;
  Vec3 center = base + Vec3(0, 0.62f, 0);
  Shape ball = Ellipsoid(center, Vec3(0.32f), options);
  for (Vertex& vertex : ball.vertices) {
    Vec3 d = vertex.position - center;
    // A product of waves over the offset from the centre makes patches of land, the same wherever
    // the globe stands. An offset of (-0.13, 0, 0.29) gives about 0.97 and is land; the same point
    // at +0.13 gives -0.97 and is sea.
    bool isLand = std::sin(d.x * 12) * std::cos(d.z * 10 + d.y * 6) > 0.25f;
    vertex.color = isLand ? Rgb(0x7CD48A) : Rgb(0x5AA6F0);
  }
  shape.Append(ball);
  return shape;
}

}  // namespace

void MakeClassroom(Backdrop& scene, const Field&) {
  float g = scene.ground, front = scene.front;
  auto& parts = scene.parts;
  scene.SetPicture(PaintClassroom());
  // kCeiling is a world height, not one above the ground. The clock's top is at g + 6.15, so the
  // ground must stay below 0.25 for it to fit under 6.4.
  constexpr float kBack = -13, kHalf = 10, kCeiling = 6.4f;
  Color wood = Rgb(0xE9BC8C), woodDark = Rgb(0xD9A674), trim = Rgb(0xFFFFFF);
  // Floor boards running away from the audience.
  constexpr int kBoards = 20;
  for (int i = 0; i < kBoards; ++i) {
    // Twenty boards of width 1, from +x to -x. Their length takes back the 0.3 added at the near
    // end, so they stop exactly at the back wall.
    float x = kHalf - 2 * kHalf * float(i) / kBoards;
    Color color = i % 2 ? wood : woodDark;
    parts[scene.scenery].Append(
        Gradient({x, g, front + 0.3f}, {-2 * kHalf / kBoards, 0, 0}, {0, 0, kBack - front - 0.3f}, color, color, 1));
  }
  // Walls: a mint panel below a rail, butter yellow above; the ceiling with its lights.
  float rail = g + 1.2f;
  parts[scene.flat].Append(
      Gradient({kHalf, g, kBack}, {-2 * kHalf, 0, 0}, {0, rail - g, 0}, Rgb(0xB8E8D2), Rgb(0xC8F0DC), 1));
  parts[scene.flat].Append(
      Gradient({kHalf, rail, kBack}, {-2 * kHalf, 0, 0}, {0, kCeiling - rail, 0}, Rgb(0xFFF2C4), Rgb(0xFFF8E0), 2));
  parts[scene.scenery].Append(Box({-kHalf, rail - 0.05f, kBack}, {kHalf, rail + 0.08f, kBack + 0.1f}, trim));
  // The side walls, facing in.
  float depth = front - 0.5f - kBack;
  parts[scene.flat].Append(
      Gradient({-kHalf, g, kBack}, {0, 0, depth}, {0, kCeiling - g, 0}, Rgb(0xFFE0EA), Rgb(0xFFF0F4), 2));
  // Starts at the near end and runs back, the reverse of the other side wall, so that this one
  // also faces into the room.
  parts[scene.flat].Append(
      Gradient({kHalf, g, kBack + depth}, {0, 0, -depth}, {0, kCeiling - g, 0}, Rgb(0xFFE0EA), Rgb(0xFFF0F4), 2));
  // Laid towards +x, unlike the floor, so that it faces down. The lamps' cards below follow the
  // same direction for the same reason.
  parts[scene.flat].Append(Gradient({-kHalf, kCeiling, front - 0.5f}, {2 * kHalf, 0, 0}, {0, 0, kBack - front + 0.5f},
                                    Rgb(0xFFFBF2), Rgb(0xFFF4E6), 1));
  for (float x : {-4.5f, 4.5f})
    for (float z : {-8.5f, -11.5f})
      parts[scene.glow].Append(Card({x, kCeiling - 0.02f, z}, {1.6f, 0, 0}, {0, 0, -0.5f}, Color(1, 1, 0.92f, 0.8f)));

  // The blackboard in its frame, the banner over it, the clock and the posters.
  Vec3 board{0, g + 2.85f, kBack + 0.06f};
  parts[scene.scenery].Append(
      Box(board + Vec3(-3.75f, -1.45f, -0.05f), board + Vec3(3.75f, 1.45f, 0.04f), Rgb(0xC8884E)));
  // Card sizes keep the proportions of their areas: 7.2 by 2.7 matches 512 by 192, and the
  // banner's 7.6 by 0.95 matches 512 by 64. Changing one side alone would stretch the drawing.
  parts[scene.picture].Append(Card(board + Vec3(0, 0, 0.05f), {-7.2f, 0, 0}, {0, 2.7f, 0}, kWhite, kBoard));
  parts[scene.scenery].Append(Box(board + Vec3(-3.6f, -1.5f, 0), board + Vec3(3.6f, -1.4f, 0.3f), Rgb(0xC8884E)));
  for (int i = 0; i < 4; ++i)
    parts[scene.scenery].Append(Block(board + Vec3(-2.0f + 0.5f * float(i), -1.37f, 0.18f), {0.28f, 0.06f, 0.06f},
                                      i % 2 ? kWhite : Rgb(0xFF9ECB)));
  // Upwards from the ground, the frame ends at 4.3, the banner fills 4.375 to 5.325 and the clock
  // 5.35 to 6.15, so there is hardly any room to move one by itself.
  parts[scene.picture].Append(Card({0, g + 4.85f, kBack + 0.05f}, {-7.6f, 0, 0}, {0, 0.95f, 0}, kWhite, kBanner));
  parts[scene.picture].Append(Card({0, g + 5.75f, kBack + 0.05f}, {-0.8f, 0, 0}, {0, 0.8f, 0}, kWhite, kClock));
  // Posters span 3.95 to 5.15 from the middle, between the board's frame at 3.75 and the curtains'
  // inner edge at 7.3 - 1.9 = 5.4.
  parts[scene.picture].Append(Card({-4.55f, g + 2.3f, kBack + 0.05f}, {-1.2f, 0, 0}, {0, 1.2f, 0}, kWhite, kMap));
  parts[scene.picture].Append(Card({4.55f, g + 2.3f, kBack + 0.05f}, {-1.2f, 0, 0}, {0, 1.2f, 0}, kWhite, kRainbow));
  parts[scene.picture].Append(Card({-4.55f, g + 3.8f, kBack + 0.05f}, {-1.2f, 0, 0}, {0, 1.2f, 0}, kWhite, kNotes));

  // Windows on either side: sky, a cloud, white frames, pink curtains.
  for (float side : {-1.f, 1.f}) {
    Vec3 middle{side * 7.3f, g + 3.1f, kBack + 0.05f};
    parts[scene.flat].Append(
        Gradient(middle + Vec3(1.2f, -1.5f, 0), {-2.4f, 0, 0}, {0, 3.0f, 0}, Rgb(0xCDEFFF), Rgb(0x7CC8FF), 2));
    parts[scene.scenery].Append(Cloud(middle + Vec3(0.2f * side, 0.6f, 0.05f), 1.2f, kWhite, scene.random));
    for (float dx : {-1.25f, 0.f, 1.25f})
      parts[scene.scenery].Append(
          Box(middle + Vec3(dx - 0.07f, -1.55f, 0), middle + Vec3(dx + 0.07f, 1.55f, 0.16f), trim));
    for (float dy : {-1.55f, 0.f, 1.5f})
      parts[scene.scenery].Append(
          Box(middle + Vec3(-1.3f, dy - 0.07f, 0), middle + Vec3(1.3f, dy + 0.07f, 0.16f), trim));
    for (float dx : {-1.55f, 1.55f})
      parts[scene.scenery].Append(Pleats(middle + Vec3(dx - 0.35f, 0, 0.3f), middle + Vec3(dx + 0.35f, 0, 0.3f),
                                         g + 1.35f, g + 4.9f, 0.1f, 3, Rgb(0xFFB6D4), Rgb(0xF28CB8)));
  }

  // The teacher's desk with a globe, an apple and books; a shelf of books; a plant.
  parts[scene.scenery].Append(Box({-1.4f, g, -11.9f}, {1.4f, g + 1.15f, -11.0f}, Rgb(0xC8884E)));
  parts[scene.scenery].Append(Box({-1.5f, g + 1.15f, -12.0f}, {1.5f, g + 1.25f, -10.9f}, Rgb(0xD89A5E)));
  parts[scene.scenery].Append(Globe({-0.8f, g + 1.25f, -11.4f}));
  parts[scene.scenery].Append(Ball({0.6f, g + 1.39f, -11.2f}, 0.14f, Rgb(0xF0384F), 4, 8));
  parts[scene.scenery].Append(Block({0.6f, g + 1.57f, -11.2f}, {0.03f, 0.1f, 0.03f}, Rgb(0x6A4020)));
  constexpr std::array kBooks{Rgb(0xFF6F9F), Rgb(0x5AA6F0), Rgb(0xFFD24C), Rgb(0x5CC98E), Rgb(0x9B7BEA)};
  for (int i = 0; i < 3; ++i)
    parts[scene.scenery].Append(Block({1.05f, g + 1.3f + 0.1f * float(i), -11.5f}, {0.5f, 0.1f, 0.36f},
                                      kBooks[std::size_t(i)], 8.f * float(i)));
  Vec3 shelf{-8.6f, g, -10.4f};
  parts[scene.scenery].Append(Box(shelf + Vec3(-0.6f, 0, -1.2f), shelf + Vec3(0.4f, 2.4f, 1.2f), Rgb(0xC8884E)));
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i < 9; ++i) {
      // Books rise 0.45 to 0.65 and levels are 0.75 apart, so the tallest still fits; the top
      // level ends at 2.3 under the case's 2.4. The case is a solid box, and the books stand out
      // from its face on the room's side.
      float z = -1.05f + 0.23f * float(i), h = 0.45f + 0.1f * float((i + level) % 3);
      Vec3 at = shelf + Vec3(0.45f, 0.15f + 0.75f * float(level), z);
      parts[scene.scenery].Append(Box(at, at + Vec3(0.08f, h, 0.2f), kBooks[std::size_t(i + level) % kBooks.size()]));
    }
  Vec3 pot{8.4f, g, -10.0f};
  parts[scene.scenery].Append(Drum(pot, 0.45f, 0.7f, Rgb(0xFF9E7A), 10));
  parts[scene.scenery].Append(Tree(pot + Vec3(0, 0.7f, 0), 2.2f, Rgb(0x6CD08A), Rgb(0x7C5A34)));

  // Two rows of desks with their chairs, facing the board.
  constexpr std::array kChairs{Rgb(0xFF9ECB), Rgb(0x8CD2FF), Rgb(0xFFD36A),
                               Rgb(0xB6F0CC), Rgb(0xCDB6FF), Rgb(0xFFC4A4)};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3; ++i) {
      // The second row is at -10.4 and its desk tops reach back to -10.82, only 0.08 short of the
      // teacher's desk top at -10.9. Chairs stand on the near side, within the 2.0 between rows.
      Vec3 base{-4.4f + 4.4f * float(i), g, -8.4f - 2.0f * float(row)};
      parts[scene.scenery].Append(Desk(base, Rgb(0xF4D2A4), Rgb(0x8C7AB8)));
      // row * 3 + i runs from 0 to 5 and uses the six colours once. There is no wrapping round, so
      // another row or column needs more entries in kChairs.
      parts[scene.scenery].Append(Chair(base + Vec3(0, 0, 0.75f), kChairs[std::size_t(row * 3 + i)], Rgb(0x8C7AB8)));
      parts[scene.scenery].Append(Block(base + Vec3(0.2f, 1.09f, 0.05f), {0.5f, 0.06f, 0.36f}, kBooks[std::size_t(i)]));
    }
}

}  // namespace sashay::bake::show
