#pragma once

// Pictures of items, drawn by the game's own renderer in a hidden OpenGL ES context: an item's icon, and a
// contact sheet of a category with each item worn by the figure and labelled with its type name. One studio
// lives on one thread, the one that made it.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "bake/items/registry.h"
#include "engine/assets/image.h"

namespace sashay::bake {

struct SheetItem {
  std::string type;
  std::string glb;  // The wearable's file.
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

 private:
  Image Portrait(const ItemCategory& category, const std::string& glb, std::string_view what, int pixels,
                 Color background);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sashay::bake
