#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace sashay {

// r, g, b and a in 0..1, as they appear on screen (sRGB), and not premultiplied.
using Color = Vec4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
  return {(hex >> 16 & 255) / 255.f, (hex >> 8 & 255) / 255.f, (hex & 255) / 255.f, alpha};
}

inline Color Premultiplied(Color color) { return {Vec3(color) * color.a, color.a}; }

// Reads "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

// Something whose opacity tweens and animations can drive.
class Fadeable {
 public:
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~Fadeable() = default;
};

// A Fadeable whose opacity is that of its colour.
class Tinted : public Fadeable {
 public:
  Color color = kWhite;

  float Alpha() const final { return color.a; }
  void SetAlpha(float alpha) final { color.a = alpha; }

 protected:
  ~Tinted() = default;
};

}  // namespace sashay
