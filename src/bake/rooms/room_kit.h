#pragma once

// What every room's kit builds on, whichever room it makes: placing a shape by a turn about y, a painted ball, and
// a cairo picture that becomes a PNG file (painted with bake/cairo_kit.h).

#include <memory>
#include <string>

#include <cairo.h>

#include "bake/cairo_kit.h"
#include "bake/geometry.h"

namespace sashay::bake::rooms {

// Where a thing made about the origin goes: there, turned `yaw` degrees about y.
Mat4 Place(Vec3 at, float yaw = 0);
// The same on the floor, at height 0.
Mat4 Place(float x, float z, float yaw = 0);

// An ellipsoid of one colour.
Shape Ball(Vec3 center, Vec3 radii, Color color, int rings, int segments);

// A picture to paint with cairo, becoming a PNG file.
class Picture {
 public:
  Picture(int width, int height);
  cairo_t* operator*() const { return cairo_.get(); }
  // Throws std::runtime_error when cairo cannot encode it.
  std::string Png() const;

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo_;
};

}  // namespace sashay::bake::rooms
