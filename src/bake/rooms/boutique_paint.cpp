// The boutique's pictures, painted with cairo: the shop floor with every department's rug, the waiting room's
// floor, and one atlas of all the signs.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include <cairo.h>
#include <fmt/core.h>

#include "bake/rooms/boutique.h"
#include "bake/rooms/room_kit.h"

namespace sashay::bake::boutique {

namespace {

using rooms::Picture;

constexpr double kPi = std::numbers::pi;

// Adds the outline to the path and leaves filling or stroking to the caller. Cairo joins each arc
// to the one before with a straight line, so the four sides need no calls of their own. The new
// sub-path keeps a line from running in from whatever was drawn before. The radius should be at
// most half the shorter side, or the corners cross.
void RoundedRect(cairo_t* cairo, double x0, double y0, double x1, double y1, double r) {
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x1 - r, y0 + r, r, -kPi / 2, 0);
  cairo_arc(cairo, x1 - r, y1 - r, r, 0, kPi / 2);
  cairo_arc(cairo, x0 + r, y1 - r, r, kPi / 2, kPi);
  cairo_arc(cairo, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cairo);
}

// Runs from the bottom tip up the left side to the notch and back down the right, y growing
// downwards. At size 20 the tip lies 9 pixels below the given point and the notch 3.5 above it.
// Path only, so many hearts can share one fill.
void Heart(cairo_t* cairo, double x, double y, double size) {
  double s = size / 2;
  cairo_move_to(cairo, x, y + s * 0.9);
  cairo_curve_to(cairo, x - s * 1.4, y - s * 0.1, x - s * 0.7, y - s * 1.1, x, y - s * 0.35);
  cairo_curve_to(cairo, x + s * 0.7, y - s * 1.1, x + s * 1.4, y - s * 0.1, x, y + s * 0.9);
  cairo_close_path(cairo);
}

// Corners alternate between the outer radius, size / 2, and `inner` times that. Five points give
// ten corners 36 degrees apart, the first straight up because of the quarter turn taken off.
void Star(cairo_t* cairo, double x, double y, double size, int points, double inner) {
  for (int i = 0; i < points * 2; ++i) {
    double angle = kPi * double(i) / double(points) - kPi / 2, r = (i % 2 ? inner : 1) * size / 2;
    (i ? cairo_line_to : cairo_move_to)(cairo, x + r * std::cos(angle), y + r * std::sin(angle));
  }
  cairo_close_path(cairo);
}

// Only adds to the current path, which lets the sign painter place two icons and fill them
// together. The shapes are scaled by s, half the size, about the point (x, y).
void Icon(cairo_t* cairo, const std::string& icon, double x, double y, double size) {
  double s = size / 2;
  if (icon == "heart") {
    Heart(cairo, x, y, size);
  } else if (icon == "star") {
    Star(cairo, x, y, size, 5, 0.45);
  } else if (icon == "sparkle") {
    Star(cairo, x, y, size, 4, 0.3);
    // The small star reaches 1.15 s to the right and 1.1 s up, a little outside the nominal size,
    // so an icon needs some room around it.
    Star(cairo, x + s * 0.8, y - s * 0.75, size * 0.35, 4, 0.35);
  } else if (icon == "crown") {
    cairo_move_to(cairo, x - s, y + s * 0.6);
    for (auto [px, py] : {std::pair{-s, -s * 0.5}, {-s * 0.5, 0.}, {0., -s * 0.8}, {s * 0.5, 0.}, {s, -s * 0.5}})
      cairo_line_to(cairo, x + px, y + py);
    cairo_line_to(cairo, x + s, y + s * 0.6);
    cairo_close_path(cairo);
  } else if (icon == "bow") {
    cairo_move_to(cairo, x, y);
    cairo_line_to(cairo, x - s, y - s * 0.6);
    cairo_line_to(cairo, x - s, y + s * 0.6);
    cairo_close_path(cairo);
    cairo_move_to(cairo, x, y);
    cairo_line_to(cairo, x + s, y - s * 0.6);
    cairo_line_to(cairo, x + s, y + s * 0.6);
    cairo_close_path(cairo);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, s * 0.28, 0, 2 * kPi);
  } else if (icon == "flower") {
    for (int i = 0; i < 5; ++i) {
      double angle = 2 * kPi * i / 5 - kPi / 2;
      cairo_new_sub_path(cairo);
      // The petals overlap their neighbours, and as they all wind the same way cairo's default
      // rule keeps the overlaps filled. Each stops 0.08 s short of the centre, which leaves a
      // small open eye there.
      cairo_arc(cairo, x + s * 0.5 * std::cos(angle), y + s * 0.5 * std::sin(angle), s * 0.42, 0, 2 * kPi);
    }
  } else if (icon == "drop") {
    cairo_move_to(cairo, x, y - s);
    cairo_curve_to(cairo, x + s * 0.3, y - s * 0.4, x + s * 0.75, y, x + s * 0.75, y + s * 0.3);
    // With y downwards, angles from 0 to pi pass under the centre, so this is the round belly. It
    // begins where the first curve ends and ends where the next begins.
    cairo_arc(cairo, x, y + s * 0.3, s * 0.75, 0, kPi);
    cairo_curve_to(cairo, x - s * 0.75, y, x - s * 0.3, y - s * 0.4, x, y - s);
    cairo_close_path(cairo);
  } else {
    // A misspelt icon in the plan stops the bake here. A new icon needs its own branch above and
    // its name in this message.
    throw std::invalid_argument(
        fmt::format("no sign icon \"{}\"; known: heart, star, sparkle, crown, bow, flower, drop", icon));
  }
}

// Maps the floor's metres to the picture's pixels: north at the top, as the floor's texture lies.
struct Map {
  // Corners of the floor shown, in metres; the y of these vectors holds the game's z.
  Vec2 min, max;
  double ppm;  // Pixels per metre.

  double X(float x) const { return (x - min.x) * ppm; }
  // The flip makes the larger z the smaller pixel row: with max.y 10 and 100 pixels per metre, z
  // 10 gives row 0 and z 8 gives row 200. That is why the rugs take their y0 from rect.max.y.
  double Y(float z) const { return (max.y - z) * ppm; }
  double M(float metres) const { return metres * ppm; }
};

// Harlequin tiles of two creams with fine grout, a metre and a quarter across.
void Tiles(cairo_t* cairo, const Map& map, Color tile, Color line) {
  SetColour(cairo, tile);
  cairo_paint(cairo);
  double step = map.M(1.25f);
  Color other = glm::mix(tile, line, 0.45f);
  // Rounding down loses the part tile at the far edge, and the loops stop before the count, so two
  // are added. A width of 20.5 steps gives 22, and columns -1 to 21 cover it.
  int across = int(map.X(map.max.x) / step) + 2, down = int(map.Y(map.min.y) / step) + 2;
  for (int i = -1; i < across; ++i)
    for (int j = -1; j < down; ++j) {
      // Keeps alternate cells, as on a chessboard. For negative sums the remainder is -1, which
      // still counts as odd, so the pattern runs unbroken through row and column -1.
      if ((i + j) % 2) continue;
      double cx = (i + 0.5) * step, cy = (j + 0.5) * step;
      cairo_move_to(cairo, cx, cy - step / 2);
      cairo_line_to(cairo, cx + step / 2, cy);
      cairo_line_to(cairo, cx, cy + step / 2);
      cairo_line_to(cairo, cx - step / 2, cy);
      cairo_close_path(cairo);
    }
  SetColour(cairo, other, 0.5f);
  cairo_fill(cairo);
  SetColour(cairo, line);
  cairo_set_line_width(cairo, 1.5);
  for (int i = -1; i < across; ++i) {
    cairo_move_to(cairo, i * step, 0);
    cairo_line_to(cairo, i * step, down * step);
  }
  for (int j = -1; j < down; ++j) {
    cairo_move_to(cairo, 0, j * step);
    cairo_line_to(cairo, across * step, j * step);
  }
  cairo_stroke(cairo);
}

// A round rug with a scalloped border in the accent and a ring of little hearts.
void RoundRug(cairo_t* cairo, const Map& map, Vec2 centre, float radius, Color colour, Color accent) {
  double x = map.X(centre.x), y = map.Y(centre.y), r = map.M(radius);
  // The count grows with the radius, which holds the spacing near 0.7 m: a radius of 4.2 gives 37
  // scallops about 0.71 m apart. Each is 0.44 m wide and sticks out 0.22 m beyond the given
  // radius.
  int scallops = int(radius * 9);
  for (int i = 0; i < scallops; ++i) {
    double angle = 2 * kPi * i / scallops;
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + r * std::cos(angle), y + r * std::sin(angle), map.M(0.22f), 0, 2 * kPi);
  }
  SetColour(cairo, accent);
  cairo_fill(cairo);
  // No new sub-path is needed for this arc or the single ones below, since each fill or stroke
  // before them has emptied the path. The layers go from the outside in, each covering the middle
  // of the last.
  cairo_arc(cairo, x, y, r, 0, 2 * kPi);
  SetColour(cairo, accent);
  cairo_fill(cairo);
  cairo_arc(cairo, x, y, r - map.M(0.14f), 0, 2 * kPi);
  SetColour(cairo, colour);
  cairo_fill(cairo);
  cairo_set_line_width(cairo, map.M(0.04f));
  cairo_arc(cairo, x, y, r - map.M(0.32f), 0, 2 * kPi);
  SetColour(cairo, kWhite, 0.9f);
  cairo_stroke(cairo);
  int hearts = int(radius * 6);
  for (int i = 0; i < hearts; ++i) {
    // The half step sets the hearts between the even divisions of the circle. They stay upright
    // all the way round instead of turning with the ring.
    double angle = 2 * kPi * (i + 0.5) / hearts;
    Heart(cairo, x + (r - map.M(0.55f)) * std::cos(angle), y + (r - map.M(0.55f)) * std::sin(angle), map.M(0.16f));
  }
  SetColour(cairo, accent, 0.55f);
  cairo_fill(cairo);
}

// A long rug with rounded corners, a border in the accent, a white inner line and a scatter of dots.
void LongRug(cairo_t* cairo, const Map& map, Rect rect, Color colour, Color accent) {
  double x0 = map.X(rect.min.x), x1 = map.X(rect.max.x), y0 = map.Y(rect.max.y), y1 = map.Y(rect.min.y);
  RoundedRect(cairo, x0, y0, x1, y1, map.M(0.35f));
  SetColour(cairo, accent);
  cairo_fill(cairo);
  double inset = map.M(0.12f);
  RoundedRect(cairo, x0 + inset, y0 + inset, x1 - inset, y1 - inset, map.M(0.25f));
  SetColour(cairo, colour);
  cairo_fill(cairo);
  // The second inset is measured from the rug's outer edge again, not from the first. The corner
  // radius shrinks with each inset so that the bands follow one another round the corners.
  inset = map.M(0.26f);
  RoundedRect(cairo, x0 + inset, y0 + inset, x1 - inset, y1 - inset, map.M(0.15f));
  cairo_set_line_width(cairo, map.M(0.035f));
  SetColour(cairo, kWhite, 0.9f);
  cairo_stroke(cairo);
  double step = map.M(0.5f);
  // Dots start half a metre in and stop more than 0.3 m short of the far edge, inside the white
  // line at 0.26. A side of 2 m gets dots at 0.5, 1.0 and 1.5.
  for (double y = y0 + step; y < y1 - step * 0.6; y += step)
    for (double x = x0 + step; x < x1 - step * 0.6; x += step) {
      cairo_new_sub_path(cairo);
      cairo_arc(cairo, x, y, map.M(0.035f), 0, 2 * kPi);
    }
  SetColour(cairo, accent, 0.35f);
  cairo_fill(cairo);
}

// What a row's or a gondola's rug covers: every shelf, and its marker with room to stand around it.
Rect RugOf(const std::vector<Spot>& spots) {
  // Starts inside out so that the first corner sets both ends; with no spots it would be returned
  // that way, so the list must not be empty.
  Rect rect{Vec2(1e9f), Vec2(-1e9f)};
  for (const Spot& spot : spots) {
    Vec2 ahead = Facing(spot.yaw), side{ahead.y, -ahead.x};
    // For a spot at the origin facing +z, the corners span x from -0.7 to 0.7 and z from -0.3 to
    // kMarkerAhead + 0.75. The result is aligned to the axes, so a slanting row gets a rug wide
    // enough to hold it all.
    for (Vec2 corner : {spot.at - ahead * 0.3f + side * 0.7f, spot.at - ahead * 0.3f - side * 0.7f,
                        spot.at + ahead * (kMarkerAhead + 0.75f) + side * 0.7f,
                        spot.at + ahead * (kMarkerAhead + 0.75f) - side * 0.7f}) {
      rect.min = glm::min(rect.min, corner);
      rect.max = glm::max(rect.max, corner);
    }
  }
  return rect;
}

void Runner(cairo_t* cairo, const Map& map, Rect rect, Color colour, Color accent) {
  double x0 = map.X(rect.min.x), x1 = map.X(rect.max.x), y0 = map.Y(rect.max.y), y1 = map.Y(rect.min.y);
  cairo_rectangle(cairo, x0, y0, x1 - x0, y1 - y0);
  SetColour(cairo, accent);
  cairo_fill(cairo);
  double inset = map.M(0.1f);
  // Inset at the long sides only, so the accent border does not close off the two ends.
  cairo_rectangle(cairo, x0 + inset, y0, x1 - x0 - 2 * inset, y1 - y0);
  SetColour(cairo, colour);
  cairo_fill(cairo);
  for (double y = y0 + map.M(0.6f); y < y1; y += map.M(1.2f)) Heart(cairo, (x0 + x1) / 2, y, map.M(0.45f));
  SetColour(cairo, kWhite, 0.8f);
  cairo_fill(cairo);
}

}  // namespace

std::string PaintShopFloor(const Plan& plan) {
  const Rect& s = plan.shop;
  float d = plan.wallDepth;
  Map map{{s.min.x - d, plan.doorZ}, {s.max.x + d, s.max.y + d}, 0};
  // The fixed width sets the scale, and the height below follows from it, so pixels stay square.
  // The map is made with a scale of 0 and must get its real one before M, X or Y is used. A floor
  // 20 m wide and 15 m deep gives 102.4 pixels per metre and 1536 rows.
  map.ppm = 2048.0 / (map.max.x - map.min.x);
  Picture canvas(2048, int(std::lround(map.M(map.max.y - map.min.y))));
  cairo_t* cairo = *canvas;
  Tiles(cairo, map, plan.palette.tile, plan.palette.tileLine);
  // The runner leads from the door up the middle of the shop; the departments' rugs lie over it.
  Runner(cairo, map, {{-1.2f, plan.doorZ}, {1.2f, s.max.y - 2.2f}}, Rgb(0xFFB8D6), Rgb(0xF58CBD));
  for (const Department& department : plan.departments) {
    std::vector<Spot> spots = Spots(department.run, department.count);
    if (department.run.kind == Run::Kind::Ring)
      RoundRug(cairo, map, department.run.centre, department.run.radius + kMarkerAhead + 0.8f, department.colour,
               department.accent);
    else
      LongRug(cairo, map, RugOf(spots), department.colour, department.accent);
  }
  for (const SeatRow* row : {&plan.hairSeats, &plan.capsules}) {
    // The seats are spread evenly between these two ends with one facing, so a rectangle around
    // the ends holds those between as well.
    std::vector<Spot> spots{{row->from, row->facing}, {row->to, row->facing}};
    LongRug(cairo, map, RugOf(spots), row->colour, row->accent);
  }
  return canvas.Png();
}

std::string PaintWaitFloor(const Plan& plan) {
  const Rect& w = plan.waitingRoom;
  float d = plan.wallDepth;
  // The north edge is doorZ, where the shop floor's picture begins, so the two floors meet there
  // without overlapping.
  Map map{{w.min.x - d, w.min.y - d}, {w.max.x + d, plan.doorZ}, 0};
  map.ppm = 1024.0 / (map.max.x - map.min.x);
  Picture canvas(1024, int(std::lround(map.M(map.max.y - map.min.y))));
  cairo_t* cairo = *canvas;
  // Warm boards, with a big round rug about the start point.
  SetColour(cairo, plan.palette.waitFloor);
  cairo_paint(cairo);
  SetColour(cairo, glm::mix(plan.palette.waitFloor, plan.palette.wood, 0.5f));
  cairo_set_line_width(cairo, 2);
  double board = map.M(0.3f);
  for (double y = 0; y < map.M(map.max.y - map.min.y); y += board) {
    cairo_move_to(cairo, 0, y);
    cairo_line_to(cairo, 1024, y);
    // Shifts the joints from board to board. Each row moves on by 0.81 m within a length of 1.8 m,
    // so they start at 0, 0.81, 1.62, then 0.63.
    for (double x = std::fmod(y * 2.7, map.M(1.8f)); x < 1024; x += map.M(1.8f)) {
      cairo_move_to(cairo, x, y);
      cairo_line_to(cairo, x, y + board);
    }
  }
  cairo_stroke(cairo);
  // The centre lies 3 m to the side of the start point, which is still 1.2 m inside the rug's
  // radius. The runner comes after it and so lies on top where they cross.
  RoundRug(cairo, map, {plan.initPos.x - 3, plan.initPos.z}, 4.2f, Rgb(0xE6DAFF), Rgb(0xA98BF5));
  Runner(cairo, map, {{-1.2f, plan.initPos.z + 1}, {1.2f, plan.doorZ}}, Rgb(0xFFB8D6), Rgb(0xF58CBD));
  return canvas.Png();
}

// Collects the words first, since their number sets the picture's height, then paints one cell for
// each. A word's place in words_ is also its cell number, which Uv relies on, so both lists must
// grow together.
Signs::Signs(const Plan& plan) {
  struct Entry {
    std::string word, icon;
    Color accent;
    bool isTitle;
  };
  std::vector<Entry> entries;
  auto add = [&](Entry entry) {
    // A repeated word keeps the icon, accent and lettering of its first use; later ones are
    // dropped.
    if (std::find(words_.begin(), words_.end(), entry.word) != words_.end()) return;
    words_.push_back(entry.word);
    entries.push_back(std::move(entry));
  };
  for (const Department& department : plan.departments)
    add({department.sign, department.icon, department.accent, false});
  add({plan.hairSeats.sign, "sparkle", plan.hairSeats.accent, false});
  add({plan.capsules.sign, "drop", plan.capsules.accent, false});
  for (const Banner& banner : plan.banners) add({banner.word, banner.icon, banner.accent, true});
  add({"WELCOME", "heart", Rgb(0xF5359B), true});
  add({"BOUTIQUE", "crown", Rgb(0x8257F0), true});

  constexpr int kWidth = 512, kHeight = 128, kColumns = 4;
  // Rounds up, so nine signs take three rows.
  int rows = (int(entries.size()) + kColumns - 1) / kColumns;
  Picture canvas(kWidth * kColumns, kHeight * rows);
  cairo_t* cairo = *canvas;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    // The divisions are on whole numbers, before the conversion: sign 6 falls in column 2, row 1,
    // at pixel (1024, 128).
    double x0 = double(i % kColumns) * kWidth, y0 = double(i / kColumns) * kHeight;
    RoundedRect(cairo, x0 + 2, y0 + 2, x0 + kWidth - 2, y0 + kHeight - 2, 30);
    SetColour(cairo, Rgb(0xFFFCF7));
    cairo_fill(cairo);
    RoundedRect(cairo, x0 + 12, y0 + 12, x0 + kWidth - 12, y0 + kHeight - 12, 22);
    cairo_set_line_width(cairo, 4);
    SetColour(cairo, entry.accent, 0.6f);
    cairo_stroke(cairo);
    Icon(cairo, entry.icon, x0 + 58, y0 + kHeight / 2.0, 52);
    Icon(cairo, entry.icon, x0 + kWidth - 58, y0 + kHeight / 2.0, 52);
    SetColour(cairo, entry.accent);
    cairo_fill(cairo);

    if (entry.isTitle)
      cairo_select_font_face(cairo, "Lobster Two", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    else
      cairo_select_font_face(cairo, "M PLUS 2", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The word is measured at a trial size and then scaled by the tighter of two limits. A title
    // 400 wide and 75 high gets min(312 / 400, 92 / 75) = 0.78, so size 78. The 200 pixels held
    // back keep the letters and their outline clear of the icons.
    cairo_set_font_size(cairo, 100);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, entry.word.c_str(), &extents);
    double fit = std::min((kWidth - 200) / extents.width, (entry.isTitle ? 92 : 76) / extents.height);
    cairo_set_font_size(cairo, 100 * fit);
    cairo_text_extents(cairo, entry.word.c_str(), &extents);
    // The bearings are the offset from the pen's origin to the ink, so taking them off centres the
    // visible letters and not the origin.
    cairo_move_to(cairo, x0 + (kWidth - extents.width) / 2 - extents.x_bearing,
                  y0 + (kHeight - extents.height) / 2 - extents.y_bearing);
    cairo_text_path(cairo, entry.word.c_str());
    SetColour(cairo, kWhite);
    cairo_set_line_width(cairo, 10);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill that follows. That fill covers the inner half of the 10-pixel
    // line and leaves a white edge 5 pixels wide around the letters.
    cairo_stroke_preserve(cairo);
    SetColour(cairo, entry.accent);
    cairo_fill(cairo);
  }
  png_ = canvas.Png();
  rows_ = rows;
}

// Finds the word's cell as left, top, right and bottom fractions of the atlas. The word must match
// exactly, and one that was never added throws. With three rows, sign 6 starts at u 0.5 and v 1/3.
Vec4 Signs::Uv(const std::string& word) const {
  auto found = std::find(words_.begin(), words_.end(), word);
  if (found == words_.end()) throw std::logic_error(fmt::format("the boutique has no sign \"{}\"", word));
  auto i = std::size_t(found - words_.begin());
  constexpr float kColumns = 4;
  // The 4 here must stay equal to the column count used when painting, or words would show the
  // wrong cells.
  float u = float(i % 4) / kColumns, v = float(i / 4) / float(rows_);
  // Half a pixel in, so that no neighbour bleeds in at the edge.
  return {u + 0.001f, v + 0.004f, u + 1 / kColumns - 0.001f, v + 1 / float(rows_) - 0.004f};
}

void AddSign(Group& group, const Signs& signs, const std::string& word, const Mat4& at, float width, Color frame) {
  // The same four to one shape as a cell of the atlas, so the lettering is not stretched.
  float height = width / 4;
  // The card faces -z as made; turned about, it faces +z in front of its board.
  Mat4 turned = at * Place(Vec3(0), 180);
  // The half turn brings -0.012 round to 12 mm in front of the board at 0, which keeps the two
  // surfaces from flickering through each other.
  group.Add(Finish::Signs, Card({-width / 2, -height / 2}, {width / 2, height / 2}, -0.012f, signs.Uv(word)), turned);
  // The board shows from the front alone, as the sign does: seen from behind a wall that the camera has passed,
  // nothing of it is left floating.
  float rim = width * 0.03f;
  group.Add(Finish::Paint,
            Card({-width / 2 - rim, -height / 2 - rim}, {width / 2 + rim, height / 2 + rim}, 0, {0, 0, 1, 1}, frame),
            turned);
}

}  // namespace sashay::bake::boutique
