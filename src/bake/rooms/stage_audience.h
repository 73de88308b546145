#pragma once

// The show's audience: seated toy dolls in pastel clothes, a few faces and hairdos, some clapping, some waving,
// some holding up a camera. Few faces each, so that rows of them stay within the hall's budget.

#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {

struct Spectator {
  enum class Pose { Lap, Clap, Wave, Camera };

  Vec3 seat{0};   // The middle of the seat's top, where the doll sits.
  float yaw = 0;  // Degrees: 0 faces +z.
  Pose pose = Pose::Lap;
  Color skin, hair, top, bottom, shoes;
  int hairdo = 0;  // Of kHairdos.
  int face = 0;    // Column of the faces' picture.
};

inline constexpr int kHairdos = 4, kSpectatorFaces = 4;

// Eyes, brows, blush and a smile on clear ground, one face to a column.
std::string PaintSpectatorFaces();

// Adds the doll's body to `body` (vertex coloured) and its face card, with the picture's column, to `face`.
void AddSpectator(Shape& body, Shape& face, const Spectator& spectator);

// A doll of the crowd drawn from the palettes: skin, hair and clothes.
Spectator RandomSpectator(Scatter& random, Vec3 seat, float yaw);

}  // namespace sashay::bake::show
