#pragma once

// Pictures of items, drawn by the game's own renderer in a hidden OpenGL ES context: an item's icon, and a
// contact sheet of a category with each item worn by the figure and labelled with its type name. Other pictures
// of the figure (a pack's outfit, an effect's sheet) dress it and draw it through the same studio. One studio
// lives on one thread, the one that made it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bake/items/registry.h"
#include "engine/assets/image.h"

namespace sashay {
class Object;
}

namespace sashay::bake {

struct SheetItem {
  std::string type;
  std::string glb;  // The wearable's file.
};

// One item a dressed figure wears.
struct WornItem {
  const ItemCategory* category = nullptr;
  std::string glb;   // The wearable's file.
  std::string what;  // For messages: "shirt Shirt7".
};

class ItemStudio {
 public:
  // Throws std::runtime_error when no GL context can be made, or the figure's file cannot be read.
  explicit ItemStudio(const std::string& figureGlb);
  ItemStudio(const ItemStudio&) = delete;
  ItemStudio& operator=(const ItemStudio&) = delete;
  ~ItemStudio();

  // A square PNG picture, transparent around the item, seen from the front and a little turned; an item with
  // nothing to show of its own (a material on the figure's layers) is shown worn.
  std::string Icon(const ItemCategory& category, const std::string& glb, std::string_view what, int pixels);
  // A PNG picture of a grid of the models alone, drawn as icons are, each under its label.
  std::string Gallery(const ItemCategory& category, std::span<const SheetItem> items);
  // A PNG picture of a grid of figures, each wearing one of `items` under its label.
  std::string Sheet(const ItemCategory& category, std::span<const SheetItem> items);

  // The figure standing at `at`, turned `turn` degrees about its upright axis, dressed as the game wears items:
  // models under their holders, materials on the figure's layers, the skin in tone `skinTone` and the hair tinted
  // `hairColor` when one is given. It stands in the studio's scene until a Draw that is given it. Throws
  // std::runtime_error for a tone the figure lacks, or an item that does not fit it.
  Object& Dress(std::span<const WornItem> items, int skinTone, std::optional<Color> hairColor, Vec3 at = Vec3(0),
                float turn = 0);
  // A camera in the studio's scene at `eye`, looking at `target`.
  static Object& AddCamera(std::string name, Vec3 target, Vec3 eye, float fieldOfView, float nearClip = 0.02f,
                           float farClip = 20);
  // Draws what stands in the scene through the cameras into a picture of `size`, then destroys the cameras and
  // `objects`, and frees them and the models they hold.
  Image Draw(Int2 size, std::vector<Object*> cameras, std::vector<Object*> objects);

 private:
  Image Portrait(const ItemCategory& category, const std::string& glb, std::string_view what, int pixels,
                 Color background);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sashay::bake
