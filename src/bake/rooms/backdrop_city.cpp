// The city: a street of little shops (awnings, signs, lit windows, flower boxes), lamps and trees along a tiled
// pavement, and a skyline of towers against a sunset.

#include <cmath>
#include <numbers>

#include "bake/items/shapes.h"
#include "bake/rooms/backdrop.h"

namespace sashay::bake::show {
namespace {

// Paints one 512 by 512 picture of shop signs and window displays, then builds the street and
// hangs cut-outs of that picture on its shops. kShopList drives both halves: PaintCity letters a
// band by an entry's index, and MakeCity finds the band again through SignArea and the display
// through WindowArea, so painted pixels and areas must stay in step. Shapes are sorted into the
// scene's scenery, flat, picture and glow parts. Sheets facing the audience are laid from +x to
// -x. Clouds and skyline share scene.random, so one more or one fewer draw changes whatever is
// drawn after it.
struct Shop {
  const char* name;
  Color wall, awning, sign, ink;
  int window;  // Which display the window shows.
};

constexpr int kShops = 5;
// An entry's place in the list sets its sign band and its place in the street, counted from +x.
// The last number is the `kind` given to Display, 0 to 3; the cafe and the bakery share display 0.
constexpr std::array<Shop, kShops> kShopList{
    Shop{"FLOWERS", Rgb(0xBDEFD8), Rgb(0x5CC98E), Rgb(0xFFFFFF), Rgb(0x2E8A5A), 1},
    Shop{"CAFE", Rgb(0xFFD6E4), Rgb(0xFF6F9F), Rgb(0xFFF4D8), Rgb(0x9A3A5C), 0},
    Shop{"BOUTIQUE", Rgb(0xE2D4FF), Rgb(0x9B7BEA), Rgb(0xFFFFFF), Rgb(0x6A3FC8), 2},
    Shop{"BAKERY", Rgb(0xFFEBB8), Rgb(0xFFB347), Rgb(0xFFFFFF), Rgb(0xB06A1E), 0},
    Shop{"BOOKS", Rgb(0xCDE6FF), Rgb(0x5AA6F0), Rgb(0xFFF8E8), Rgb(0x2C5FA8), 3}};

// The picture: the shops' signs in the left half, one to a band, and their window displays along the bottom.
Vec4 SignArea(int shop) { return {0, float(shop) * 64 / 512.f, 0.5f, float(shop + 1) * 64 / 512.f}; }
// Areas are left, top, right and bottom as fractions of the picture. Kind 3 gives 0.75, 0.625, 1,
// 1, which is pixels 384 to 512 across and 320 to 512 down. The five sign bands end at 5 * 64 =
// 320, just where the displays begin, so a sixth band would run into them.
Vec4 WindowArea(int kind) { return {float(kind) * 0.25f, 320 / 512.f, float(kind + 1) * 0.25f, 1}; }

// Paints one display into the 128 by 192 cell whose left edge is x0. Nothing is clipped here, so
// the goods stay in their cell only through their own numbers: the last book ends at 8 + 7 * 14 +
// 11 = 117. Back, goods and pane go on in that order because later paint covers earlier.
void Display(cairo_t* cairo, int kind, double x0) {
  constexpr double kPi = std::numbers::pi;
  double y0 = 320, w = 128, h = 192;
  SetGradient(cairo, cairo_pattern_create_linear(0, y0, 0, y0 + h), {{0, 1, 0.97, 0.82}, {1, 1, 0.86, 0.66}});
  cairo_rectangle(cairo, x0, y0, w, h);
  cairo_fill(cairo);
  // A shelf along the bottom.
  SetColour(cairo, Rgb(0xC89A6A));
  // The shelf's top is 40 above the cell's bottom. Cakes (68 - 28) and flowerpots (62 - 22) are
  // measured to stand on that same line, so they move with it only if their numbers are changed
  // too.
  cairo_rectangle(cairo, x0, y0 + h - 40, w, 12);
  cairo_fill(cairo);
  switch (kind) {
    case 0:  // Cakes and cups.
      for (int i = 0; i < 3; ++i) {
        double cx = x0 + 24 + i * 40;
        SetColour(cairo, i % 2 ? Rgb(0xFF8AB8) : Rgb(0xFFD27A));
        cairo_rectangle(cairo, cx - 14, y0 + h - 68, 28, 28);
        cairo_fill(cairo);
        SetColour(cairo, kWhite);
        cairo_rectangle(cairo, cx - 14, y0 + h - 72, 28, 8);
        cairo_fill(cairo);
        SetColour(cairo, Rgb(0xE8384F));
        cairo_arc(cairo, cx, y0 + h - 78, 5, 0, 2 * kPi);
        cairo_fill(cairo);
      }
      break;
    case 1:  // Flowers in pots.
      for (int i = 0; i < 3; ++i) {
        double cx = x0 + 24 + i * 40;
        SetColour(cairo, Rgb(0xD8804C));
        cairo_rectangle(cairo, cx - 11, y0 + h - 62, 22, 22);
        cairo_fill(cairo);
        SetColour(cairo, Rgb(0x4CB86A));
        cairo_rectangle(cairo, cx - 2, y0 + h - 90, 4, 28);
        cairo_fill(cairo);
        for (int petal = 0; petal < 5; ++petal) {
          // Five petals 72 degrees apart, 9 from the middle and 7 in radius, so neighbours overlap
          // and a small hole stays open at the centre.
          double a = 2 * kPi * petal / 5;
          SetColour(cairo, i == 1 ? Rgb(0xFFD24C) : Rgb(0xFF6FA8));
          cairo_arc(cairo, cx + 9 * std::cos(a), y0 + h - 98 + 9 * std::sin(a), 7, 0, 2 * kPi);
          cairo_fill(cairo);
        }
      }
      break;
    case 2:  // Dresses on stands.
      for (int i = 0; i < 2; ++i) {
        double cx = x0 + 36 + i * 56;
        SetColour(cairo, i ? Rgb(0x9B7BEA) : Rgb(0xFF6FA8));
        cairo_move_to(cairo, cx - 10, y0 + 50);
        cairo_line_to(cairo, cx + 10, y0 + 50);
        cairo_line_to(cairo, cx + 26, y0 + 140);
        cairo_line_to(cairo, cx - 26, y0 + 140);
        cairo_close_path(cairo);
        cairo_fill(cairo);
        cairo_arc(cairo, cx, y0 + 42, 9, 0, 2 * kPi);
        SetColour(cairo, Rgb(0xE8C8B0));
        cairo_fill(cairo);
      }
      break;
    default:  // Rows of books.
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i) {
          static constexpr std::array kSpines{Rgb(0xFF6F9F), Rgb(0x5AA6F0), Rgb(0xFFD24C), Rgb(0x5CC98E),
                                              Rgb(0x9B7BEA)};
          // The second row starts three colours further on (index 3, not 0), so books above one
          // another differ in colour.
          SetColour(cairo, kSpines[std::size_t(i + row * 3) % kSpines.size()]);
          cairo_rectangle(cairo, x0 + 8 + i * 14, y0 + 40 + row * 70, 11, 50 - (i % 3) * 6);
          cairo_fill(cairo);
        }
      break;
  }
  // Panes and a glint.
  SetColour(cairo, kWhite, 0.8);
  cairo_set_line_width(cairo, 6);
  cairo_move_to(cairo, x0 + w / 2, y0);
  cairo_line_to(cairo, x0 + w / 2, y0 + h);
  cairo_stroke(cairo);
  SetColour(cairo, kWhite, 0.35);
  cairo_move_to(cairo, x0 + 10, y0 + 60);
  cairo_line_to(cairo, x0 + 50, y0 + 10);
  cairo_line_to(cairo, x0 + 66, y0 + 10);
  cairo_line_to(cairo, x0 + 26, y0 + 60);
  cairo_close_path(cairo);
  cairo_fill(cairo);
}

std::string PaintCity() {
  Picture picture(512, 512);
  cairo_t* cairo = *picture;
  for (int shop = 0; shop < kShops; ++shop) {
    const Shop& s = kShopList[std::size_t(shop)];
    double y = shop * 64;
    // The 6 wide outline is centred on this path and reaches 3 beyond it. With the inset of 4 that
    // leaves one pixel to the edge of the band, so a thicker outline would spill into the
    // neighbouring sign.
    RoundedPath(cairo, 4, y + 4, 248, 56, 22);
    SetColour(cairo, s.sign);
    // Keeps the path, so that the stroke below can outline the same shape; a plain fill would
    // clear it.
    cairo_fill_preserve(cairo);
    SetColour(cairo, s.awning);
    cairo_set_line_width(cairo, 6);
    cairo_stroke(cairo);
    Lettering(cairo, s.name, 128, y + 33, 34, s.ink, s.sign);
  }
  for (int kind = 0; kind < 4; ++kind) Display(*picture, kind, kind * 128);
  return picture.Png();
}

// An awning of stripes sloping out from the wall at `top`, `width` wide, over the window.
Shape Awning(Vec3 top, float width, Color a, Color b) {
  Shape shape;
  constexpr int kStripes = 8;
  // One stripe's slope: it drops 0.55 while coming 0.8 forward. For the shops' awnings, 3.5 wide,
  // a stripe is 0.4375 across and the first starts 1.75 to the -x side of `top`.
  Vec3 out(0, -0.55f, 0.8f), stripe(width / kStripes, 0, 0);
  for (int i = 0; i < kStripes; ++i) {
    // Laid from -x to +x, so that the sheet faces up and out.
    Vec3 start = top + Vec3(-width / 2, 0, 0) + stripe * float(i);
    Color color = i % 2 ? b : a;
    shape.Append(Gradient(start, stripe, out, color, color, 1));
    // Its scalloped hem.
    shape.Append(Disc(start + out + stripe / 2.f + Vec3(0, 0, 0.01f), width / kStripes / 2, color, kForward, 8));
  }
  // The sheet's underside, seen from below.
  shape.Append(Gradient(top + Vec3(width / 2, 0, 0), {-width, 0, 0}, out, Tint(a, -0.3f), Tint(a, -0.3f), 1));
  return shape;
}

// The arm reaches 0.5 towards +x from the post. MakeCity relies on that reach when it places the
// bulb, which is not part of this shape.
Shape Lamp(Vec3 base, Color post) {
  Shape shape = Drum(base, 0.08f, 0.3f, post, 8);
  shape.Append(Drum(base, 0.045f, 3.2f, post, 6));
  TubeOptions options;
  options.segments = 5;
  options.steps = 3;
  std::array<Knot, 3> arm{Knot{base + Vec3(0, 3.1f, 0), 0.04f}, Knot{base + Vec3(0.2f, 3.45f, 0), 0.04f},
                          Knot{base + Vec3(0.5f, 3.3f, 0), 0.035f}};
  shape.Append(Tube(arm, options));
  // The tube is given no colour when it is made, so the arm gets its colour here; the two drums
  // merely receive the one they already have.
  shape.Paint(post);
  shape.Append(Frustum(base + Vec3(0.5f, 3.3f, 0), {0, -0.25f, 0}, 0.08f, 0.2f, post, 8));
  return shape;
}

// Lit and dark windows in rows across a tower's face.
void Windows(Shape& lit, Vec3 corner, float width, float height, Scatter& random) {
  // Whole cells are counted first and then stretched to fill the face: 2.0 by 4.0 gives 3 columns
  // of 0.67 and 5 rows of 0.8. The floor of one keeps a very small face from dividing by zero.
  int columns = std::max(1, int(width / 0.55f)), rows = std::max(1, int(height / 0.7f));
  float w = width / float(columns), h = height / float(rows);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // About three cells in ten stay dark and use one draw; a lit cell uses a second for its
      // colour. How far the generator moves on therefore depends on its own results, and the next
      // tower's size with it.
      if (Between(random, 0, 1) < 0.3f) continue;
      Color color = Between(random, 0, 1) < 0.6f ? Rgb(0xFFF0B0) : Rgb(0xD8E8FF);
      Vec3 at = corner + Vec3(-w * (float(column) + 0.5f), h * (float(row) + 0.5f), 0);
      lit.Append(Card(at, {-w * 0.5f, 0, 0}, {0, h * 0.55f, 0}, color));
    }
}

}  // namespace

// Heights are added to scene.ground, while widths and depths are fixed numbers. The exception is
// the pavement, whose near edge follows scene.front.
void MakeCity(Backdrop& scene, const Field&) {
  float g = scene.ground, front = scene.front;
  auto& parts = scene.parts;
  scene.SetPicture(PaintCity());
  constexpr float kBack = -18, kHalf = 13, kShopFront = -9.6f, kRoof = 4.8f;
  // A sunset behind a skyline of lilac and blue towers with lit windows.
  parts[scene.flat].Append(Gradient({kHalf, g, kBack}, {-2 * kHalf, 0, 0}, {0, 3, 0}, Rgb(0xFFD2BE), Rgb(0xFFB6D2), 2));
  parts[scene.flat].Append(
      Gradient({kHalf, g + 3, kBack}, {-2 * kHalf, 0, 0}, {0, 6, 0}, Rgb(0xFFB6D2), Rgb(0xA6B4FF), 4));
  parts[scene.flat].Append(Disc({3, g + 3.2f, kBack + 0.1f}, 1.4f, Rgb(0xFFE9A8), kForward, 24));
  // Only the first entry names std::tuple. It settles the list's element type, and the bare braces
  // after it are converted to that.
  for (auto [x, y, size] : {std::tuple{-6.5f, 7.2f, 3.0f}, {7.5f, 6.4f, 2.6f}})
    parts[scene.scenery].Append(Cloud({x, g + y, kBack + 0.8f}, size, Rgb(0xFFF2F8), scene.random));
  constexpr std::array kTowers{Rgb(0xB9A8EC), Rgb(0x9FB6F2), Rgb(0xC8B2F2), Rgb(0xA9C4F4), Rgb(0xD2B8EE)};
  float x = kHalf;
  // Towers are set from +x to -x until the row passes -kHalf. A step is at least 1.6 - 0.2 = 1.4
  // wide, so the loop ends; the last tower may stick out beyond the edge.
  for (int i = 0; x > -kHalf; ++i) {
    float width = Between(scene.random, 1.6f, 2.8f), height = Between(scene.random, 3.5f, 8.5f);
    // Fronts lie between -16.5 and -15.3, so with a depth of 1.2 the furthest back is at -17.7,
    // still in front of the sky at -18 and the sun at -17.9.
    float z = kBack + 1.5f + Between(scene.random, 0, 1.2f);
    Color color = kTowers[std::size_t(i) % kTowers.size()];
    parts[scene.scenery].Append(Box({x - width, g, z - 1.2f}, {x, g + height, z}, color));
    if (i % 3 == 1) parts[scene.scenery].Append(Drum({x - width / 2, g + height, z - 0.6f}, 0.03f, 1.4f, color, 4));
    if (i % 4 == 2)
      parts[scene.scenery].Append(Ball({x - width / 2, g + height, z - 0.6f}, width * 0.42f, color, 4, 10));
    Windows(parts[scene.flat], {x - 0.15f, g + 0.6f, z + 0.01f}, width - 0.3f, height - 1.0f, scene.random);
    x -= width + Between(scene.random, -0.2f, 0.3f);
  }

  // The shops, side by side, each with its sign, awning, window display, door and an upper floor.
  float shopWidth = 3.8f, gap = 0.35f, left = (shopWidth * kShops + gap * (kShops - 1)) / 2;
  for (int i = 0; i < kShops; ++i) {
    const Shop& shop = kShopList[std::size_t(i)];
    float right = left - (shopWidth + gap) * float(i), middle = right - shopWidth / 2;
    parts[scene.scenery].Append(
        Box({right - shopWidth, g, kShopFront - 1.4f}, {right, g + kRoof, kShopFront}, shop.wall));
    parts[scene.scenery].Append(Box({right - shopWidth - 0.1f, g + kRoof, kShopFront - 1.5f},
                                    {right + 0.1f, g + kRoof + 0.22f, kShopFront + 0.12f}, Tint(shop.awning, 0.35f)));
    parts[scene.scenery].Append(
        Box({right - shopWidth, g + 2.85f, kShopFront}, {right, g + 3.0f, kShopFront + 0.1f}, Tint(shop.wall, -0.12f)));
    // Centred at 3.31 and 0.56 high, the sign fills 3.03 to 3.59, between the ledge that ends at
    // 3.0 and the flower boxes that begin at 3.70.
    parts[scene.picture].Append(
        Card({middle, g + 3.31f, kShopFront + 0.03f}, {-2.4f, 0, 0}, {0, 0.56f, 0}, kWhite, SignArea(i)));
    parts[scene.scenery].Append(Awning({middle, g + 2.75f, kShopFront + 0.02f}, shopWidth - 0.3f, shop.awning, kWhite));
    // The window to the viewer's right of the door, and the door.
    parts[scene.picture].Append(Card({middle - 0.45f, g + 1.3f, kShopFront + 0.02f}, {-2.0f, 0, 0}, {0, 1.9f, 0},
                                     kWhite, WindowArea(shop.window)));
    parts[scene.scenery].Append(
        Box({middle - 1.5f, g + 0.2f, kShopFront}, {middle + 0.6f, g + 0.35f, kShopFront + 0.25f}, Rgb(0xFFFFFF)));
    parts[scene.scenery].Append(Box({middle + 0.7f, g, kShopFront - 0.05f},
                                    {middle + 1.55f, g + 2.3f, kShopFront + 0.06f}, Tint(shop.awning, -0.2f)));
    parts[scene.flat].Append(Disc({middle + 0.85f, g + 1.15f, kShopFront + 0.08f}, 0.05f, Rgb(0xFFD36A), kForward, 6));
    // Upper floor: two windows with flower boxes.
    for (float side : {-0.9f, 0.9f}) {
      // The middle of the upper window. The frame comes forward to 0.06 from here and the glass
      // lies at 0.07, so the glass shows as a sheet with the frame as a rim around it.
      Vec3 at{middle + side, g + 4.18f, kShopFront + 0.02f};
      parts[scene.scenery].Append(Box(at + Vec3(-0.38f, -0.34f, -0.02f), at + Vec3(0.38f, 0.34f, 0.06f), kWhite));
      parts[scene.flat].Append(
          Gradient(at + Vec3(0.3f, -0.27f, 0.07f), {-0.6f, 0, 0}, {0, 0.54f, 0}, Rgb(0xFFE9A8), Rgb(0xC8DCFF), 1));
      parts[scene.scenery].Append(
          Box(at + Vec3(-0.43f, -0.48f, 0), at + Vec3(0.43f, -0.34f, 0.3f), Tint(shop.awning, -0.1f)));
      for (int flower = 0; flower < 4; ++flower)
        parts[scene.scenery].Append(Ball(at + Vec3(-0.33f + 0.22f * float(flower), -0.3f, 0.18f), 0.09f,
                                         flower % 2 ? Rgb(0xFF6FA8) : Rgb(0xFFD24C), 3, 6));
    }
  }

  // The pavement in pale tiles, a kerb, lamps and trees in planters, and bunting from lamp to lamp.
  constexpr int kColumns = 13, kRows = 3;
  // Negative while `front` is nearer the audience than the shops, and the tiles need that sign to
  // face up. With a front of -5 it is -1.63, and three rows run from -4.7 to the shop fronts at
  // -9.6.
  float rowDepth = (kShopFront - front - 0.3f) / kRows;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      float x0 = kHalf - 2 * kHalf * float(column) / kColumns;
      Color color = (row + column) % 2 ? Rgb(0xF4E4F0) : Rgb(0xE6D8F2);
      parts[scene.scenery].Append(Gradient({x0, g, front + 0.3f + rowDepth * float(row)}, {-2 * kHalf / kColumns, 0, 0},
                                           {0, 0, rowDepth}, color, color, 1));
    }
  Color post = Rgb(0x6C58A8);
  // Sorted by x, because the bunting joins each lamp to the next one in this list.
  std::vector<Vec3> lamps{{-7.6f, g, -8.2f}, {-2.4f, g, -8.2f}, {2.4f, g, -8.2f}, {7.6f, g, -8.2f}};
  for (Vec3 base : lamps) {
    // Lamps on the +x side are turned half round, so that the arms reach towards the middle of the
    // street. The bulb's offset of 0.5 below must change sign by the same test.
    float turn = base.x > 0 ? 180 : 0;
    parts[scene.scenery].Append(Moved(Lamp({0, 0, 0}, post), Place(base, turn)));
    Vec3 head = base + Vec3(base.x > 0 ? -0.5f : 0.5f, 3.02f, 0);
    parts[scene.flat].Append(Ball(head, 0.15f, Rgb(0xFFF6C8), 3, 8));
    parts[scene.glow].Append(Disc(head + Vec3(0, 0, 0.2f), 0.34f, Color(1, 0.85f, 0.5f, 0.2f), kForward, 16));
  }
  for (std::size_t i = 0; i + 1 < lamps.size(); ++i) {
    Vec3 a = lamps[i] + Vec3(0, 3.05f, 0.05f), b = lamps[i + 1] + Vec3(0, 3.05f, 0.05f);
    constexpr int kFlags = 9;
    constexpr std::array kFlagColours{Rgb(0xFF6FA8), Rgb(0xFFD24C), Rgb(0x5AA6F0), Rgb(0x5CC98E), Rgb(0x9B7BEA)};
    for (int flag = 0; flag < kFlags; ++flag) {
      // A flag covers the middle eight tenths of its ninth of the string, which leaves a gap
      // between neighbours.
      float t0 = (float(flag) + 0.1f) / kFlags, t1 = (float(flag) + 0.9f) / kFlags, tm = (t0 + t1) / 2;
      // 4t(1 - t) is 0 at both lamps and 1 halfway, so the string dips 0.6 at its middle. The
      // middle flag's tip hangs another 0.38 lower, 0.98 beneath the lamps' tying points.
      auto sag = [&](float t) { return glm::mix(a, b, t) - Vec3(0, 0.6f * 4 * t * (1 - t), 0); };
      std::array<Vec3, 3> corners{sag(t0), sag(t1), sag(tm) - Vec3(0, 0.38f, 0)};
      Shape pennant = Fill(corners, true);
      pennant.Paint(kFlagColours[std::size_t(flag) % kFlagColours.size()]);
      parts[scene.flat].Append(pennant);
    }
  }
  for (float side : {-1.f, 1.f}) {
    Vec3 base{side * 5.0f, g, -8.8f};
    parts[scene.scenery].Append(Box(base + Vec3(-0.5f, 0, -0.5f), base + Vec3(0.5f, 0.6f, 0.5f), Rgb(0xFFFFFF)));
    parts[scene.scenery].Append(Tree(base + Vec3(0, 0.6f, 0), 2.6f, Rgb(0x6CD08A), Rgb(0x9C6A40)));
    // 5.0 + 6.2 puts this tree at 11.2 on either side, beyond the row of shops, which ends at
    // 10.2. It stands on the ground, not in a planter.
    parts[scene.scenery].Append(Tree(base + Vec3(side * 6.2f, 0, -0.3f), 3.4f, Rgb(0x58C27C), Rgb(0x9C6A40)));
  }
  // A bench in the middle of the street.
  parts[scene.scenery].Append(Box({-1.2f, g + 0.45f, -8.6f}, {1.2f, g + 0.55f, -8.1f}, Rgb(0xFF9FC8)));
  parts[scene.scenery].Append(Box({-1.2f, g + 0.55f, -8.65f}, {1.2f, g + 1.05f, -8.55f}, Rgb(0xFF9FC8)));
  for (float side : {-1.f, 1.f})
    parts[scene.scenery].Append(Box({side * 1.0f - 0.06f, g, -8.6f}, {side * 1.0f + 0.06f, g + 0.45f, -8.1f}, post));
}

}  // namespace sashay::bake::show
