#pragma once

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace sashay {

// A textured rectangle in the world, in its object's x-y plane facing along -z, or turned to face the camera.
// Drawn with the transparent things.
class SpriteRenderer : public Listed<SpriteRenderer>, public Tinted {
 public:
  TexturePtr texture;  // None draws the colour alone.
  Vec2 size{1, 1};     // World units, before the object's scale.
  Vec2 pivot{0.5f, 0.5f};
  bool facesCamera = false;
  Material::Blend blend = Material::Blend::Transparent;
  int sortOffset = 0;  // Added to the transparent queue: higher draws later, whatever the distance.
  // Drawn before the rest of its queue, in no order of distance, as the shadows are: flat marks on the floor, which
  // then draw together.
  bool liesOnFloor = false;
};

// A soft dark ellipse on the ground under its object, which stands on the ground: the shadow of a figure.
class BlobShadow : public Listed<BlobShadow> {
 public:
  Vec2 size{0.55f, 0.45f};  // Across x and z, turning with the object's yaw.
  float opacity = 0.35f;
  float lift = 0.004f;  // Above the object's origin, so that the floor does not hide it.
};

}  // namespace sashay
