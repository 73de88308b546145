#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace sashay {

// Looks along its object's forward axis. Plain data and arithmetic: it works without a renderer, which draws
// every running camera each frame by `depth`, those with a target first.
//
// Screen points are pixels of the camera's surface (its target, else the window) from the bottom left, with
// the depth in front of the camera as z. A touch's canvas position times Screen::PixelsPerUnit() is one.
// Viewport points run from 0 to 1 across the camera's viewport.
class Camera : public Listed<Camera> {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  bool isOrthographic = false;
  float fieldOfView = 50;      // Vertical, in degrees.
  float orthographicSize = 5;  // Half the height seen.
  float nearClip = 0.1f, farClip = 200;
  std::optional<Color> clearColor = Color(1.0f, 0.86f, 0.93f, 1);  // None keeps what was drawn before.
  bool clearsDepth = true;
  std::uint32_t cullingMask = ~0u;  // The object layers it sees.
  float depth = 0;                  // Lower draws first.
  TexturePtr target;                // Draws into this texture instead of the window.
  Area viewport{{0, 0}, {1, 1}};    // The part of the surface, as fractions of it.

  // The first running camera tagged kMainTag, or none.
  static Camera* Main();

  // The size of the surface it draws on: its target, else the window (Screen, when one runs).
  Int2 SurfacePixels() const;
  Area ViewportPixels() const;
  float Aspect() const;

  Mat4 View() const;
  Mat4 Projection() const;
  Mat4 ViewProjection() const { return Projection() * View(); }

  Ray ScreenPointToRay(Vec2 pixel) const;
  Ray ViewportPointToRay(Vec2 point) const;
  Vec3 WorldToScreenPoint(Vec3 point) const;
  Vec3 WorldToViewportPoint(Vec3 point) const;
};

// The key light: shines along its object's forward axis. The toon ramp follows the first running one; with
// none, a light from above the viewer's left shoulder.
class Light : public Listed<Light> {
 public:
  Color color = kWhite;
  float intensity = 1;

  Vec3 Direction() const { return Owner().Forward(); }
};

}  // namespace sashay
