#pragma once

// The pictures of outfit packs, titles and effects: particle sprites and badges painted with cairo, and
// figures dressed in a whole outfit drawn by the game's renderer in a hidden OpenGL ES context. A studio lives
// on one thread, the one that made it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bake/items/item_pictures.h"
#include "bake/items/registry.h"
#include "engine/core/color.h"

namespace sashay::bake {

// The shapes a particle can show.
const std::vector<std::string_view>& SpriteShapes();
// A square PNG of the shape in near-white with soft shading on a clear ground, so that the particle's colour
// tints it. Throws std::invalid_argument for a shape not in SpriteShapes().
std::string PaintSprite(std::string_view shape, int pixels);
// A rosette in `color` with a ribbon across it that carries `text`.
std::string PaintTitleBadge(std::string_view text, Color color, int pixels);
// A few of the shape's sprites, in `colors` by turns, on a soft disc.
std::string PaintEffectBadge(std::string_view shape, std::span<const Color> colors, int pixels);

// What one pack puts on the figure.
struct Outfit {
  std::vector<WornItem> pieces;
  int skinTone = 0;
  std::optional<Color> hairColor;  // Tints the hair; none keeps its own colours.
  Color backdrop{1, 0.86f, 0.93f, 1};
};

class PackStudio {
 public:
  // Throws std::runtime_error when no GL context can be made or the figure's file cannot be read.
  explicit PackStudio(const std::string& figureGlb);
  PackStudio(const PackStudio&) = delete;
  PackStudio& operator=(const PackStudio&) = delete;
  ~PackStudio();

  // A square PNG: the figure wearing the outfit, a little turned, on a soft disc of its backdrop colour.
  std::string OutfitIcon(const Outfit& outfit, int pixels);
  // A PNG of the figure wearing each effect (placed above its head when `isTop`, else at its feet), after the
  // effect has played for `seconds`, side by side.
  struct Worn {
    std::string glb;
    bool isTop = false;
  };
  std::string EffectSheet(std::span<const Worn> effects, const Outfit& outfit, float seconds);

  // Where the sheet puts an effect, from the figure's feet: above the head when it is worn on top, else behind.
  static constexpr Vec3 kTopHold{0, 1.78f, 0}, kBackHold{0, 0.02f, -0.08f};

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sashay::bake
