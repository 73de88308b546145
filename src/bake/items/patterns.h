#pragma once

// Cloth, leather and straw patterns painted with cairo, tiling seamlessly, for any item's material.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace sashay::bake {

struct ItemLine;

// A square PNG tile of the pattern in the colours: the first is the ground, the others its figures. "plain"
// paints nothing and gives an empty text. Throws std::invalid_argument naming the known patterns.
std::string PaintPattern(std::string_view pattern, std::span<const Color> colours, int size = 128);
std::vector<std::string_view> PatternNames();

// The line's pattern painted in `colours`, or in its palette; a pattern that PaintPattern refuses fails the line's
// "pattern" field with its reason.
std::string PaintLinePattern(const ItemLine& item, std::span<const Color> colours);
std::string PaintLinePattern(const ItemLine& item);

}  // namespace sashay::bake
