/*
 * Turns a camera's pose and lens values into matrices, and converts points between the world, the
 * viewport and screen pixels. Screen conversions build on the viewport ones, which use the view
 * and projection matrices; the aspect comes from the viewport's pixel size, so results follow the
 * current surface.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/render/renderer.h"

namespace sashay {

Camera* Camera::Main() {
  Camera* main = nullptr;
  ForEachRunning([&](Camera& camera) {
    if (!main && camera.Owner().tag == kMainTag) main = &camera;
  });
  return main;
}

Int2 Camera::SurfacePixels() const {
  if (target) return target->Size();
  if (Screen::Find()) return Screen::Pixels();
  if (Renderer::Find()) return Renderer::Get().WindowPixels();
  return Int2(Screen::kReferenceSize);
}

Area Camera::ViewportPixels() const {
  const Vec2 surface(SurfacePixels());
  // Rounding edges rather than sizes makes neighbouring viewports meet: on a width of 101, a
  // shared edge at 0.5 rounds to the same pixel for both.
  return {glm::round(viewport.min * surface), glm::round(viewport.max * surface)};
}

float Camera::Aspect() const {
  const Vec2 size = ViewportPixels().Size();
  return size.y > 0 ? size.x / size.y : 1;
}

Mat4 Camera::View() const {
  // The inverse of the object's pose without its scale, so that a scaled parent does not squash the picture.
  const Object& object = Owner();
  const Mat4 rotation = glm::mat4_cast(glm::conjugate(object.Rotation()));
  // This multiplies the rotation by the translation, so a point is first moved relative to the
  // camera and then turned.
  return glm::translate(rotation, -object.Position());
}

Mat4 Camera::Projection() const {
  if (isOrthographic) {
    const float height = orthographicSize, width = height * Aspect();
    return glm::orthoLH_NO(-width, width, -height, height, nearClip, farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  const Vec4 clip = ViewProjection() * Vec4(point, 1);
  const Vec3 viewPoint = View() * Vec4(point, 1);
  // Keeps the division finite for points level with the camera, where w is zero in perspective.
  const Vec2 ndc = Vec2(clip) / (std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f);
  return {ndc * 0.5f + 0.5f, viewPoint.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const Vec3 viewportPoint = WorldToViewportPoint(point);
  const Area pixels = ViewportPixels();
  return {pixels.At(Vec2(viewportPoint)), viewportPoint.z};
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
  const Mat4 inverse = glm::inverse(ViewProjection());
  const Vec2 ndc = point * 2.f - 1.f;
  // Depths -1 and 1 are the near and far planes in these projections, so the ray starts on the
  // near plane.
  const Vec4 nearPoint = inverse * Vec4(ndc, -1, 1), farPoint = inverse * Vec4(ndc, 1, 1);
  const Vec3 from = Vec3(nearPoint) / nearPoint.w, to = Vec3(farPoint) / farPoint.w;
  return {from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
  const Area pixels = ViewportPixels();
  return ViewportPointToRay((pixel - pixels.min) / glm::max(pixels.Size(), Vec2(1)));
}

}  // namespace sashay
