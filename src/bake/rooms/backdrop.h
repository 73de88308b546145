#pragma once

// The catwalk's backdrops. The game sets each under the stage zone with a scale, a turn and a position of its
// own; each scene here is made where it appears on screen, in the zone's frame behind the walk, and the bake
// turns it into the model that the game's placement brings back there.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {

// A scene as it is being made, in the stage zone's frame: the walk's top is y 0, the audience looks along -z,
// and the scene stands behind `front`, on its ground at y `ground`, a little under the walk so that it goes on
// from it.
struct Backdrop {
  // A part that the game moves: its node's origin, and its shapes where they appear at the start.
  struct Prop {
    std::string name;
    Json extras;
    Vec3 origin{0};
    RoomModel::Parts parts;
  };

  RoomModel room;
  // Toon-shaded scenery; painted flats that keep their colour under any light; pictures; additive glows.
  int scenery = -1, flat = -1, picture = -1, glow = -1;
  RoomModel::Parts parts;
  std::vector<Prop> props;
  float ground = 0, front = 0;
  Scatter random;

  // The scene's own picture, for the `picture` material; set once.
  void SetPicture(std::string png);
};

void MakeBeach(Backdrop& scene, const Field& root);
void MakeCity(Backdrop& scene, const Field& root);
void MakeClassroom(Backdrop& scene, const Field& root);
void MakeDreamWorld(Backdrop& scene, const Field& root);
void MakeNoel(Backdrop& scene, const Field& root);

// Shapes that several scenes share.
// A fluffy cloud of a few balls about `center`, `size` across.
Shape Cloud(Vec3 center, float size, Color color, Scatter& random);
// A round tree: a trunk and a few balls of leaves.
Shape Tree(Vec3 base, float height, Color leaves, Color trunk);
// The ground a scene stands on: a sheet of `columns` by `rows` cells across the whole width (x from `half` to
// -half), from just behind the walk's back edge at `front` back to `back`. `point` gives each corner's rise above
// y `ground` and its colour, row by row from the front (t from 0 to 1); the first row runs under the walk's edge,
// and should stay flat there.
Shape Ground(float ground, float front, float back, float half, int columns, int rows,
             const std::function<std::pair<float, Color>(float x, int row, float t)>& point);

}  // namespace sashay::bake::show
