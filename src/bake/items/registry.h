#pragma once

// The item generators, by category and silhouette, and what they are handed and give back.
//
// To add a category (say "wing"):
//   1. Write content/recipes/items/wing.json: one item a line, in the enumeration's order, starting with None:
//        {"type": "None"}
//        {"type": "Wing1", "silhouette": "feather", "measures": {"span": 0.42}, "palette": ["#BFE3FF", "#FFFFFF"],
//         "pattern": "plain", "trims": ["sparkle"], "styles": ["dreamy", "party"], "currency": "COIN", "price": 150}
//      "styles" name rows of content/recipes/items/styles.json, which give the scores; "scores" may set a theme's
//      score outright ({"Beach": 5}), and "files" ships an artist's model instead (docs/content.md). Every member
//      of the enumeration needs exactly one line.
//   2. Write src/bake/items/wing.cpp that registers one generator per silhouette, at file scope:
//        const ItemGenerators kWing("wing", {{"feather", Feather}, {"butterfly", Butterfly}});
//      A generator reads its measures through `item.Measure(...)` (so that a bad value names file, item and
//      field), scales its ring and segment counts by `item.Segments(n)` (it is called again with less detail
//      for the shelf model), and returns the item's pieces with their materials:
//        - model mode: in the holder's space (the holder's origin is the `at` of figure.json's holder);
//        - advanced mode: in the figure's bind space, bound with `rig.Bind(shape, bones)`; the pipeline gives the
//          file a copy of the figure's skeleton and the Item's animator mark;
//        - material mode: no pieces; `mate` names the material (often painted with cairo) that the figure's
//          layer takes.
//   Nothing else changes: the wearable, the shelf model, the icon, the sheet and both catalog files follow.
//   The category's wear mode and holder come from kItemCategories below; a line may ask for another mode
//   ("wear": "AdvancedType") where the category allows it.
//
// Generators run on worker threads, all at once: they must read only their arguments.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bake/glb_writer.h"
#include "bake/recipe.h"
#include "bake/skeleton.h"
#include "catalog/item_types.h"

namespace sashay::bake {

enum class Wear { Model, Material, Advanced };

// What tells one category's bake from another's.
struct ItemCategory {
  ItemType itemType;
  std::string_view name;    // Of the recipe, the catalog and the folders: "glass".
  std::string_view holder;  // Where a model-mode item sits, as figure.json names it.
  std::string_view advancedHolder;
  Wear wear;              // Unless a line says otherwise.
  bool allowsOtherWears;  // Tops and bottoms may be worn in all three modes.
  int scoreMax;           // Dresses score twice as high.
  // How a contact sheet frames one figure: the height it looks at and from how far.
  float sheetTargetY, sheetDistance;
  // Whether its shelf model shows it on a head form, for what is worn on the head.
  bool isShownOnHead;
};

extern const std::array<ItemCategory, 11> kItemCategories;
// Throws RecipeError naming `where` when no category has that name.
const ItemCategory& FindItemCategory(std::string_view name, const Field& where);

// The dressable figure as the items see it: its bones in the bind pose and its holders.
class FigureRig {
 public:
  explicit FigureRig(const BakedModel& figure);

  // Gives each vertex the two nearest of `bones` (the figure's bone names) with weights, as the body's own
  // meshes are bound, so that a garment moves with the skin beneath it.
  void Bind(Shape& shape, std::span<const std::string_view> bones) const;
  // Where a holder's origin lies in the bind pose. Throws std::invalid_argument for an unknown one.
  Vec3 Holder(std::string_view name) const;
  const BakedModel& Figure() const { return figure_; }
  // The figure's bone nodes, in the order of its skin's joints.
  const std::vector<int>& Joints() const { return figure_.joints; }

 private:
  const BakedModel& figure_;
  std::map<std::string, Vec3, std::less<>> holders_;
  Skeleton skeleton_;  // The figure's bones again, in joint order, so that a bone's index is its joint.
};

// One line of a category's recipe. `line` is the whole line, whose Field names the file, the line and the item.
struct ItemLine {
  explicit ItemLine(Field whole) : line(std::move(whole)) {}

  const ItemCategory* category = nullptr;
  std::string type;  // As in the enumeration: "Glass3".
  std::string silhouette;
  std::vector<Color> palette;  // At least one colour.
  std::string pattern = "plain";
  std::vector<std::string> trims;
  Wear wear = Wear::Model;
  // 1 for the wearable; less for the shelf model, which must be light. Generators scale their counts by it.
  float detail = 1;
  // How closely a wearable's rings and columns lie, apart from the detail: a figure on screen is seldom larger than
  // the screen's height, where the generators' full counts are finer than a pixel. Counts alone follow it.
  float density = 1;
  Field line;

  // `full` scaled by the detail and the density, at least `least`.
  int Segments(int full, int least = 3) const { return std::max(least, int(float(full) * detail * density + 0.5f)); }
  // `full` scaled by the detail alone: for rows that a bend of the body folds, which the density leaves whole.
  int Rings(int full, int least = 3) const { return std::max(least, int(float(full) * detail + 0.5f)); }

  // A measure of the line's "measures", or `otherwise` when it gives none; within [low, high].
  float Measure(std::string_view name, float otherwise, float low, float high) const;
  Vec3 Measure3(std::string_view name, Vec3 otherwise) const;
  // Palette entry `index`, the last one standing in for those beyond.
  Color Colour(std::size_t index) const { return palette[std::min(index, palette.size() - 1)]; }
  bool HasTrim(std::string_view trim) const;
  // Fails naming the line's silhouette or pattern field.
  [[noreturn]] void Fail(std::string_view field, std::string_view message) const;
};

// What a generator makes of a line.
struct ItemModel {
  struct Piece {
    Shape shape;
    int material = 0;
  };

  std::vector<BakedMaterial> materials;
  std::vector<std::string> images;  // PNG pictures that materials name by index.
  std::vector<Piece> pieces;
  // Material mode: the material that the figure's layer of the category takes (shirts the upper body and arms,
  // skirts the lower body and legs, faces the head).
  std::string mate;
  std::string mateClose;  // A face's closed-eyes twin, for the blink.
  bool isHideBody = false, isHideUpperArm = false, isHideLowerArm = false;

  // Adds a material drawn with the toon ramp and an outline; returns its index.
  int Material(std::string name, Color color, Json extras = Json::object(), int image = -1);
  void Add(Shape shape, int material) { pieces.push_back({std::move(shape), material}); }
};

using ItemGenerator = std::function<ItemModel(const ItemLine& item, const FigureRig& rig)>;

// Registers a category's generators by silhouette when the program starts. Throws std::logic_error (at
// start-up) when a silhouette is registered twice.
class ItemGenerators {
 public:
  ItemGenerators(std::string_view category, std::initializer_list<std::pair<std::string_view, ItemGenerator>> list);

  // The generator of the line's silhouette; throws RecipeError naming the field and the known silhouettes.
  static const ItemGenerator& Find(const ItemLine& item);
  static std::vector<std::string> Silhouettes(std::string_view category);
};

}  // namespace sashay::bake
