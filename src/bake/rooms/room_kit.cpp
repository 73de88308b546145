/*
 * Places shapes, makes painted ellipsoids and owns the cairo objects behind a picture.
 */
#include "bake/rooms/room_kit.h"

namespace sashay::bake::rooms {

Mat4 Place(Vec3 at, float yaw) { return Pose{at, FromEuler({0, yaw, 0})}.Matrix(); }

Mat4 Place(float x, float z, float yaw) { return Place(Vec3(x, 0, z), yaw); }

Shape Ball(Vec3 center, Vec3 radii, Color color, int rings, int segments) {
  EllipsoidOptions options;
  options.rings = rings;
  options.segments = segments;
  Shape shape = Ellipsoid(center, radii, options);
  shape.Paint(color);
  return shape;
}

// The surface is declared before the context, so it exists when cairo_create needs it and is
// released after it.
Picture::Picture(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy),
      cairo_(cairo_create(surface_.get()), &cairo_destroy) {}

std::string Picture::Png() const { return PngOf(surface_.get()); }

}  // namespace sashay::bake::rooms
