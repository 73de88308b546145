#pragma once

// Pictures the bake paints with cairo and stores as PNG files: the face layer and the hair's strands.

#include <string>

#include "engine/core/color.h"

namespace sashay::bake {

// How the eyes look open; each kind closes in its own way for the blink.
enum class EyeShape {
  Almond,  // Flatter above, rounder below, with a winged lash line.
  Round,   // Big and round, wide awake.
  Sleepy,  // Half-lidded.
  Cat,     // Tilted up at the outer corner, with a slit pupil.
  Star,    // Sparkling, a star in each iris.
  Heart,   // A heart for each iris.
  Happy,   // Closed in smiling arcs.
  Laugh,   // Squeezed shut with laughter, tears at the corners.
};
enum class BrowShape { Soft, Raised, Angry, Worried };
enum class MouthShape { Smile, Laugh, Pout, Tongue, Oh, Cat, Grin, Shy };
enum class Sticker { None, Star, Heart };

struct FaceStyle {
  int size = 512;  // Pixels square, covering the head's width from the front.
  Color iris{0.36f, 0.56f, 0.86f, 1}, irisDeep{0.13f, 0.2f, 0.45f, 1};
  Color irisLow{0, 0, 0, 0};  // The foot of the iris's gradient; clear for a paler iris colour.
  Color lash{0.2f, 0.1f, 0.16f, 1}, brow{0.45f, 0.28f, 0.22f, 1};
  Color blush{1.f, 0.45f, 0.52f, 0.55f}, mouth{0.78f, 0.3f, 0.36f, 1};
  EyeShape eyes = EyeShape::Almond;
  bool isWinking = false;  // The eye on the picture's right stays shut, in the open face too.
  int lashes = 0;          // Long lashes fanned over each upper lid.
  BrowShape brows = BrowShape::Soft;
  MouthShape lips = MouthShape::Smile;
  // Make-up, each left off while its colour is clear.
  Color eyeshadow{0, 0, 0, 0}, lipstick{0, 0, 0, 0}, kohl{0, 0, 0, 0};
  Color accent{1.f, 0.78f, 0.3f, 1};  // Of the stickers, the glitter and the face paint.
  Sticker sticker = Sticker::None;    // On the figure's left cheek.
  bool hasFreckles = false, hasBeautyMark = false, hasGlitter = false, hasTears = false;
  bool hasSportPaint = false, hasSnowflakes = false;
  // In fractions of the picture: eye centres left and right of the middle, below it; eye size.
  float eyeApart = 0.185f, eyeY = 0.63f, eyeWidth = 0.2f, eyeHeight = 0.23f;
  float mouthY = 0.8f, mouthWidth = 0.07f;
};

// The face as a transparent layer over any skin: eyes with a gradient iris and two highlights, a winged lash
// line, brows, blush and a small smile, or whatever else the style asks. Closed eyes are drawn as suits their
// kind, for the blink. The left of the picture is the figure's right, as one sees it from the front. Soft
// marks (blush, brows, eyeshadow, freckles) are never lighter than the darkest skin, so that they tint a skin
// and never pale it.
std::string PaintFace(const FaceStyle& style, bool isClosed);

// Near-white strands, so that the hair takes any colour: u runs round the head, v from the crown out.
std::string PaintHairStrands(int size);

}  // namespace sashay::bake
