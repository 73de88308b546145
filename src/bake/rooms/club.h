#pragma once

// The dance club's parts that its generator (club.cpp) puts together: the light rigs that the show turns and
// switches. Every light is an object whose origin is its lamp and whose beam runs along its +z, so that turning
// the object to look at a point aims the beam there, and switching it off puts the beam and the lamp's glow out
// while the lamp's housing (on its holder) stays.

#include "bake/rooms/stage_kit.h"

namespace sashay::bake::show {

struct ClubMaterials {
  int scenery, lamp, glow, picture;
};

// A beam `length` long along +z from the origin, widening from `startRadius` to `endRadius` and fading out.
Shape Beam(float length, float startRadius, float endRadius, Color color, int sides = 14);

// The rigs, read from the recipe's "lights": the ring of direction lights (LightHoder, LightDirection0...), the
// arrow lights on the floor (LightArrow, LightArrow0...) and the disco ball with its effect beams (LightFXHoder,
// LightFX0...), all under `parent`.
void AddClubLights(RoomModel& room, const ClubMaterials& materials, int parent, const Field& lights, Color truss);

}  // namespace sashay::bake::show
