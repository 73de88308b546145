#pragma once

// What every picture that the bake paints with cairo shares, whatever it is a picture of.

#include <array>
#include <initializer_list>
#include <string>

#include <cairo.h>

#include "engine/core/color.h"

namespace sashay::bake {

// The surface's pixels as a PNG file. Throws std::runtime_error when cairo cannot encode them.
std::string PngOf(cairo_surface_t* surface);

// The colour, its opacity scaled by `alpha`, as the source.
void SetColour(cairo_t* cairo, Color color, double alpha = 1);

// The gradient as the source, through colour stops of offset, red, green and blue; it takes the pattern over.
void SetGradient(cairo_t* cairo, cairo_pattern_t* gradient, std::initializer_list<std::array<double, 4>> stops);

// A rectangle from (x, y) whose corners are quarter circles of `radius`, as a sub-path of its own.
void RoundedPath(cairo_t* cairo, double x, double y, double width, double height, double radius);

}  // namespace sashay::bake
