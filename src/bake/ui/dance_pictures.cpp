// The dance show's pictures: a tile for each of the seven songs (the theme tiles' look, with the song's own
// motif and colours, so that the roulette and the result tell them apart at a glance), the reaction bubble that a
// face pops out of, the middle face of the bubbles (the best and worst are the rating's "fun2" and "sad1"), and
// the three verdict faces that float over a dancer: star-struck, happy, and in tears.

#include <cmath>
#include <numbers>

#include "bake/ui/ui_pictures.h"

namespace sashay::bake::ui {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLine = 1.6;
constexpr Color kFaceYellow = Rgb(0xFFD24A), kFaceRim = Rgb(0x9A7A2A), kCheek = Rgb(0xFF8F7A);

// Everything is drawn in a box of 100 units.
void Units(Surface& surface) { cairo_scale(*surface, surface.Width() / 100.0, surface.Height() / 100.0); }

// The white card. The picture inside is inset 3 units further with a corner radius 3 smaller (18
// to 15), so the border keeps an even width around the corners.
const auto kTile = [](cairo_t* c) { RoundRect(c, 3, 3, 94, 94, 18); };

// Describes a song tile; nothing is drawn until the returned function is called. The sky needs at
// least three colours, from top to bottom. The motif draws in the 100-unit box, clipped to the
// inner picture, over the rays and under the note.
Picture Song(std::string name, std::initializer_list<Color> sky, std::function<void(Surface&)> motif) {
  // The array behind an initializer_list is gone by the time the picture is painted, so the lambda
  // must own a copy.
  std::vector<Color> colours(sky);
  return {std::move(name), 384, 384, Vec4(0), [colours, motif = std::move(motif)](Surface& surface) {
            cairo_t* cairo = *surface;
            Units(surface);
            SoftShadow(surface, kTile, 8, 0, 1.2, Alpha(kInk, 0.3f));
            kTile(cairo);
            Fill(cairo, kWhite);
            cairo_save(cairo);
            RoundRect(cairo, 6, 6, 88, 88, 15);
            cairo_clip(cairo);
            Gradient(cairo, 0, 6, 0, 94, {colours[0], colours[1], colours[2]});
            cairo_paint(cairo);
            // Rays from behind the motif, and a note in the corner: every song tile is a song.
            for (int ray = 0; ray < 12; ++ray) {
              // Twelve wedges, one every 30 degrees and each 15 wide, so lit and unlit parts
              // alternate evenly; ray 3 covers 90 to 105 degrees. At 80 units from the centre
              // their outer edges lie beyond the clip, whose corners are less than 64 away.
              double a0 = kPi * ray / 6, a1 = a0 + kPi / 12;
              cairo_move_to(cairo, 50, 52);
              cairo_line_to(cairo, 50 + 80 * std::cos(a0), 52 + 80 * std::sin(a0));
              cairo_line_to(cairo, 50 + 80 * std::cos(a1), 52 + 80 * std::sin(a1));
              cairo_close_path(cairo);
            }
            Fill(cairo, Alpha(kWhite, 0.14f));
            motif(surface);
            // Lifts the clip, so the note is drawn over the motif and free of the inner picture's
            // edge.
            cairo_restore(cairo);
            const Path note = [](cairo_t* c) {
              Oval(c, 80, 84, 4.2, 1.25, 1, -0.4);
              // The stem runs from y 66 down to the height of the head's centre. The flag leaves
              // the stem's top and comes back to its right edge, 83.4 + 1.8 = 85.2.
              cairo_rectangle(c, 83.4, 66, 1.8, 18);
              cairo_move_to(c, 83.4, 66);
              cairo_curve_to(c, 88, 68, 92, 70, 89, 77);
              cairo_curve_to(c, 90, 72, 87, 71, 85.2, 71);
              cairo_close_path(c);
            };
            FillAndRim(cairo, note, kWhite, kInk, 1.2);
          }};
}

// Each triple is a sparkle's x, y and size in the 100-unit box.
void Sparkles(cairo_t* cairo, std::initializer_list<std::array<double, 3>> where, Color colour) {
  for (auto [x, y, size] : where) {
    Sparkle(cairo, x, y, size);
    Fill(cairo, colour);
  }
}

// 1, chic pop: a glossy heart with a shine.
void Heart1(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path heart = [](cairo_t* c) { Heart(c, 50, 50, 58); };
  SoftShadow(surface, heart, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, heart, kPink, kLine, 22, 50);
  Sparkles(cairo, {{24, 22, 10}, {78, 28, 8}, {70, 80, 7}}, kWhite);
}

// 2, street hip-hop: a boombox.
void Boombox(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path body = [](cairo_t* c) { RoundRect(c, 16, 34, 68, 40, 7); };
  SoftShadow(surface, body, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, body, Rgb(0x5C6BF0), kLine, 34, 46);
  // The handle stands on the body's top edge at y 34. With control points at 20 the curve peaks
  // three quarters of the way there, at 23.5.
  cairo_move_to(cairo, 30, 34);
  cairo_curve_to(cairo, 30, 20, 70, 20, 70, 34);
  Stroke(cairo, kInk, 3.2);
  for (double x : {33.0, 67.0}) {
    FillAndRim(
        cairo, [x](cairo_t* c) { Circle(c, x, 55, 12); }, Rgb(0x2B2F6E), kInk, kLine);
    FillAndRim(
        cairo, [x](cairo_t* c) { Circle(c, x, 55, 5); }, Rgb(0xFFD24A), kInk, 1);
  }
  FillAndRim(
      cairo, [](cairo_t* c) { RoundRect(c, 43, 40, 14, 8, 2); }, Rgb(0x8FF0E0), kInk, 1);
}

// 3, retro disco: a mirror ball.
void DiscoBall(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path ball = [](cairo_t* c) { Circle(c, 50, 54, 28); };
  SoftShadow(surface, ball, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, ball, Rgb(0xD8D2F4), kLine, 26, 50);
  cairo_save(cairo);
  ball(cairo);
  // The tiles and grid lines below are laid out over a square and rely on this clip to become
  // round. Eight cells of 7.2 make 57.6, a little more than the ball's 56, so the last ones run
  // over its edge.
  cairo_clip(cairo);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      // Keeps the tiles where column and row leave the same remainder by 4: columns 0 and 4 in row
      // 0, 1 and 5 in row 1. The coloured tiles thus form diagonals, with the two colours in
      // alternate rows.
      if ((row * 3 + column * 5) % 4) continue;
      cairo_rectangle(cairo, 22 + column * 7.2, 26 + row * 7.2, 6, 6);
      Fill(cairo, Alpha(row % 2 ? Rgb(0xFF9ED8) : Rgb(0x8FD8FF), 0.9f));
    }
  for (int k = 1; k < 8; ++k) {
    cairo_move_to(cairo, 22, 26 + k * 7.2);
    cairo_line_to(cairo, 78, 26 + k * 7.2);
    cairo_move_to(cairo, 22 + k * 7.2, 26);
    cairo_line_to(cairo, 22 + k * 7.2, 82);
  }
  Stroke(cairo, Alpha(Rgb(0x8E7CC8), 0.7f), 0.8);
  cairo_restore(cairo);
  // The string lies outside the ball, so it has to wait until the clip is lifted; it ends at the
  // ball's top, 54 - 28 = 26.
  cairo_move_to(cairo, 50, 6);
  cairo_line_to(cairo, 50, 26);
  Stroke(cairo, kInk, 1.6);
  Sparkles(cairo, {{30, 34, 9}, {76, 22, 8}, {20, 78, 6}}, kWhite);
}

// 4, space synth: a ringed planet among stars.
void Planet(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path planet = [](cairo_t* c) { Circle(c, 50, 52, 22); };
  SoftShadow(surface, planet, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, planet, Rgb(0xFF9A6A), kLine, 30, 48);
  cairo_save(cairo);
  cairo_translate(cairo, 50, 52);
  cairo_rotate(cairo, -0.35);
  cairo_scale(cairo, 1, 0.3);
  // The y axis points down, so 0 to pi is the lower half of the ellipse, the part that passes in
  // front of the planet. The scale flattens it to 11.4 units deep, and the negative turn lifts its
  // right end.
  cairo_arc(cairo, 0, 0, 38, 0, kPi);
  // Restoring before the stroke keeps the path but drops the squash; otherwise the pen would be
  // flattened too and the ring's line would vary in width.
  cairo_restore(cairo);
  Stroke(cairo, Rgb(0xFFE07A), 4);
  Sparkles(cairo, {{20, 20, 8}, {80, 26, 10}, {24, 80, 6}, {78, 76, 7}}, Rgb(0xFFF4C0));
}

// 5, cute bubblegum: a swirl lollipop and bubbles.
void Lollipop(Surface& surface) {
  cairo_t* cairo = *surface;
  // The stick goes first so that the candy, whose lower edge is at 68, covers its top 10 units.
  cairo_move_to(cairo, 50, 58);
  cairo_line_to(cairo, 50, 92);
  Stroke(cairo, kWhite, 5);
  const Path candy = [](cairo_t* c) { Circle(c, 50, 42, 26); };
  SoftShadow(surface, candy, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, candy, Rgb(0xFF7FC0), kLine, 18, 40);
  // A spiral of two and a half turns. The last step is t = 15.6, where the radius is about 24.6,
  // still inside the candy's 26. The first point moves rather than draws, so no line leads in from
  // elsewhere.
  for (double t = 0; t < 5 * kPi; t += 0.2) {
    double r = 2 + t * 1.45;
    (t == 0 ? cairo_move_to : cairo_line_to)(cairo, 50 + r * std::cos(t), 42 + r * std::sin(t));
  }
  Stroke(cairo, kWhite, 3);
  for (auto [x, y, r] : {std::array{20.0, 26.0, 6.0}, {82, 64, 7}, {18, 70, 4}}) {
    Circle(cairo, x, y, r);
    Stroke(cairo, Alpha(kWhite, 0.9f), 1.5);
  }
}

// 6, latin: two maracas under a setting sun.
void Maracas(Surface& surface) {
  cairo_t* cairo = *surface;
  // The sun's centre is near the bottom of the tile and its disc reaches to y 116; the tile's clip
  // cuts it off at 94 like a horizon.
  Circle(cairo, 50, 86, 30);
  Fill(cairo, Alpha(Rgb(0xFFE07A), 0.8f));
  for (auto [x, turn, colour] : {std::tuple{36.0, -0.45, Rgb(0x3DBE9A)}, {64.0, 0.45, Rgb(0xF5359B)}}) {
    cairo_save(cairo);
    // Each maraca is drawn upright around its own origin, then turned about 26 degrees outward.
    // The heads lean apart and the handles cross near the middle: the left one ends at about x
    // 52.5, the right one at 47.5.
    cairo_translate(cairo, x, 50);
    cairo_rotate(cairo, turn);
    FillAndRim(
        cairo, [](cairo_t* c) { RoundRect(c, -3, 8, 6, 30, 3); }, Rgb(0xC98A4A), kInk, 1.2);
    // Drawn after the handle, so that it covers the handle's upper end.
    const Path head = [](cairo_t* c) { Oval(c, 0, -6, 15, 0.85, 1.1); };
    FlatShape(cairo, head, colour, kLine, -22, -8);
    for (double y : {-12.0, -4.0}) {
      cairo_move_to(cairo, -10, y);
      cairo_curve_to(cairo, -4, y + 3, 4, y + 3, 10, y);
    }
    Stroke(cairo, kWhite, 2);
    cairo_restore(cairo);
  }
}

// 7, rock: a lightning bolt over a star.
void Bolt(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path star = [](cairo_t* c) { Star(c, 50, 52, 36, 16, 5); };
  SoftShadow(surface, star, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FlatShape(cairo, star, Rgb(0xFFD24A), kLine, 18, 50);
  // The upper blade reaches down to 56 and the lower one starts at 44; this overlap makes the
  // zigzag.
  const Path bolt = [](cairo_t* c) {
    cairo_move_to(c, 56, 22);
    cairo_line_to(c, 36, 56);
    cairo_line_to(c, 49, 56);
    cairo_line_to(c, 42, 82);
    cairo_line_to(c, 66, 44);
    cairo_line_to(c, 53, 44);
    cairo_close_path(c);
  };
  FlatShape(cairo, bolt, Rgb(0xF0304A), kLine, 22, 50);
}

// The faces, on the rating faces' disc.
void FaceDisc(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path disc = [](cairo_t* c) { Circle(c, 50, 50, 44); };
  SoftShadow(surface, disc, 4, 0, 1.5, Alpha(kInk, 0.3f));
  // The light's centre is up and to the left of the disc's, which makes the flat disc look round.
  Radial(cairo, 44, 34, 60, {Tint(kFaceYellow, 0.35f), kFaceYellow, Shade(kFaceYellow, 0.9f)});
  disc(cairo);
  cairo_fill(cairo);
  // cairo_fill consumes the path, so the disc is laid again for its rim.
  disc(cairo);
  Stroke(cairo, kFaceRim, 3.4);
}

// Must follow FaceDisc, which would paint over it. The crying face does without.
void Cheeks(cairo_t* cairo) {
  for (double x : {26.0, 74.0}) {
    Oval(cairo, x, 60, 8, 1, 0.6);
    Fill(cairo, Alpha(kCheek, 0.55f));
  }
}

void DotEyes(cairo_t* cairo, double y) {
  for (double x : {35.0, 65.0}) {
    Oval(cairo, x, y, 6, 0.8, 1.1);
    Fill(cairo, kInk);
    // The glint sits up and to the right in both eyes, not mirrored, as if from a single light.
    Circle(cairo, x + 1.6, y - 2.6, 1.8);
    Fill(cairo, kWhite);
  }
}

// The bubbles' middle face: calm, a level mouth.
void Neutral(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo);
  DotEyes(cairo, 44);
  cairo_move_to(cairo, 38, 68);
  cairo_line_to(cairo, 62, 68);
  Stroke(cairo, kInk, 4);
}

// The best verdict: stars for eyes and a wide smile.
void StarStruck(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo);
  for (double x : {34.0, 66.0})
    FlatShape(
        cairo, [x](cairo_t* c) { Star(c, x, 42, 13, 6, 5, 1); }, kPink, 1.6, 30, 40);
  const Path mouth = [](cairo_t* c) {
    // Closing the path draws the straight upper lip at y 58; the curve below it reaches down to
    // 79. The tongue is painted afterwards, on top of the mouth.
    cairo_move_to(c, 28, 58);
    cairo_curve_to(c, 34, 86, 66, 86, 72, 58);
    cairo_close_path(c);
  };
  FillAndRim(cairo, mouth, Rgb(0xC93A5A), kInk, 2.6);
  Oval(cairo, 50, 74, 9, 1, 0.5);
  Fill(cairo, Rgb(0xFF8FA8));
}

// The middle verdict: a warm closed-mouth smile.
void Smile(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  Cheeks(cairo);
  for (double x : {35.0, 65.0}) {
    // With y pointing down, angles around 1.5 pi are the top of a circle, so the eyes are arches;
    // the mouth's arc around 0.5 pi is the bottom, a smile. Each eye is stroked by itself because
    // cairo_arc would join the second to the first with a line.
    cairo_arc(cairo, x, 46, 7, kPi * 1.1, kPi * 1.9);
    Stroke(cairo, kInk, 4);
  }
  cairo_arc(cairo, 50, 56, 16, kPi * 0.15, kPi * 0.85);
  Stroke(cairo, kInk, 4);
}

// The worst verdict: screwed-up eyes and streams of tears.
void Sobbing(Surface& surface) {
  cairo_t* cairo = *surface;
  FaceDisc(surface);
  // One set of coordinates serves both halves, mirrored about x 50: the eyes come out as ">" on
  // the left and "<" on the right.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cairo, 50 + side * 24, 38);
    cairo_line_to(cairo, 50 + side * 12, 44);
    cairo_line_to(cairo, 50 + side * 24, 49);
    Stroke(cairo, kInk, 3.6);
    const Path stream = [side](cairo_t* c) {
      // The stream starts 6 units wide just under the eye and ends 8 wide at y 92, past the rim of
      // the face, which at its outer side ends near y 84.
      cairo_move_to(c, 50 + side * 14, 50);
      cairo_curve_to(c, 50 + side * 14, 70, 50 + side * 24, 84, 50 + side * 28, 92);
      cairo_line_to(c, 50 + side * 20, 92);
      cairo_curve_to(c, 50 + side * 14, 80, 50 + side * 8, 66, 50 + side * 8, 50);
      cairo_close_path(c);
    };
    FillAndRim(cairo, stream, Rgb(0x8FD3FF), Rgb(0x3A8FD0), 1.2);
  }
  const Path mouth = [](cairo_t* c) {
    // The flat edge is at the bottom and the curve rises to y 62, so the mouth turns down.
    cairo_move_to(c, 36, 74);
    cairo_curve_to(c, 40, 58, 60, 58, 64, 74);
    cairo_close_path(c);
  };
  FillAndRim(cairo, mouth, Rgb(0xC93A5A), kInk, 2.6);
}

// The bubble a face sits in: round, white and glossy, with a pink rim and a tail pointing down at the dancer.
void Bubble(Surface& surface) {
  cairo_t* cairo = *surface;
  const Path shape = [](cairo_t* c) {
    // Without a new sub-path, cairo_arc would draw a line from any point left over from before.
    cairo_new_sub_path(c);
    // Runs over the top and leaves a gap at the bottom, between about (36, 79.3) and (64, 79.3).
    // The line to (50, 96) and the closing line turn that gap into the tail.
    cairo_arc(c, 50, 44, 38, kPi * 0.62, kPi * 2.38);
    cairo_line_to(c, 50, 96);
    cairo_close_path(c);
  };
  SoftShadow(surface, shape, 4, 0, 1.5, Alpha(kInk, 0.35f));
  FillAndRim(cairo, shape, kWhite, kPink, 4.5);
  Oval(cairo, 34, 24, 10, 1.3, 0.6, -0.5);
  Fill(cairo, Alpha(Rgb(0xFFD6EC), 0.9f));
}

// Like Song but without the tile: the painter is a plain function working in 100 units, so one
// drawing fits any size. At 240 pixels the face disc's radius of 44 comes to 105.6.
Picture Drawn(std::string name, int size, void (*paint)(Surface&)) {
  return {std::move(name), size, size, Vec4(0), [paint](Surface& surface) {
            Units(surface);
            paint(surface);
          }};
}

}  // namespace

// Builds descriptions only; each picture is painted when its function is called. The names are
// what tells the pictures apart, and a song's three colours run from the top of its tile to the
// bottom.
std::vector<Picture> DancePictures() {
  return {
      Song("song_1", {Rgb(0xFFD1EA), Rgb(0xFF9ED2), Rgb(0xF26BB5)}, Heart1),
      Song("song_2", {Rgb(0x9FE4FF), Rgb(0x6FA8F5), Rgb(0x5A5FD8)}, Boombox),
      Song("song_3", {Rgb(0xD9B8FF), Rgb(0xA77CF2), Rgb(0x6E4FC8)}, DiscoBall),
      Song("song_4", {Rgb(0x6A5ACD), Rgb(0x3E2F8F), Rgb(0x1E1A4E)}, Planet),
      Song("song_5", {Rgb(0xC8F7E8), Rgb(0x9FE8D6), Rgb(0xFFB3D9)}, Lollipop),
      Song("song_6", {Rgb(0xFFE3A0), Rgb(0xFFB070), Rgb(0xF2705A)}, Maracas),
      Song("song_7", {Rgb(0x4A2A6E), Rgb(0x8A2C8C), Rgb(0xF0304A)}, Bolt),
      Drawn("emo_bubble", 160, Bubble),
      Drawn("emo_neutral", 160, Neutral),
      Drawn("verdict_best", 240, StarStruck),
      Drawn("verdict_good", 240, Smile),
      Drawn("verdict_sad", 240, Sobbing),
  };
}

}  // namespace sashay::bake::ui
