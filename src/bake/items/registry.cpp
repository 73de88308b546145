/*
 * Holds the table of item categories, the measured positions of the figure that items are fitted
 * to, and the register of generators that build each silhouette. Generators are entered by
 * category and silhouette name through ItemGenerators objects, and Find later picks the one an
 * item line asks for. The rig reads holders and bones from a baked figure once, in its
 * constructor, and afterwards only answers from them. Lookups that miss report the name, and those
 * for categories and silhouettes also list the known ones.
 */
#include "bake/items/registry.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake/skeleton.h"

namespace sashay::bake {

// clang-format off
const std::array<ItemCategory, 11> kItemCategories{{
    {ItemType::Hat,       "hat",     "hatHolder",   "advancedShirt", Wear::Model,    false, 5,  1.36f, 1.5f, true},
    {ItemType::Skirt,     "skirt",   "skirtHolder", "advancedSkirt", Wear::Material, true,  5,  0.6f,  2.6f, false},
    {ItemType::Shirt,     "shirt",   "shirtHolder", "advancedShirt", Wear::Material, true,  5,  0.95f, 2.2f, false},
    {ItemType::Shoe,      "shoe",    "",            "advancedShoe",  Wear::Advanced, false, 5,  0.25f, 1.6f, false},
    {ItemType::Emotion,   "emotion", "",            "",              Wear::Material, false, 5,  1.29f, 1.2f, false},
    {ItemType::Hair,      "hair",    "hairHolder",  "",              Wear::Model,    false, 5,  1.3f,  1.8f, true},
    {ItemType::FullDress, "dress",   "",            "advancedDress", Wear::Advanced, false, 10, 0.8f,  3.2f, false},
    {ItemType::Glass,     "glass",   "glassHolder", "",              Wear::Model,    false, 5,  1.33f, 1.25f, true},
    {ItemType::Bag,       "bag",     "bagHolder",   "",              Wear::Model,    false, 5,  0.8f,  3.1f, false},
    {ItemType::Wing,      "wing",    "wingHolder",  "",              Wear::Model,    false, 5,  0.95f, 3.0f, false},
    {ItemType::Neck,      "neck",    "neckHolder",  "advancedScarf", Wear::Model,    true,  5,  1.1f,  1.5f, false},
}};
// clang-format on

const ItemCategory& FindItemCategory(std::string_view name, const Field& where) {
  // The result refers into the constant table, so it stays valid for the whole run.
  for (const ItemCategory& category : kItemCategories)
    if (category.name == name) return category;
  std::vector<std::string_view> names;
  for (const ItemCategory& category : kItemCategories) names.push_back(category.name);
  where.Fail(fmt::format("no item category \"{}\"; known: {}", name, fmt::join(names, ", ")));
}

// Reads all positions from world matrices, so holders and bones share the figure's own space.
FigureRig::FigureRig(const BakedModel& figure) : figure_(figure) {
  for (std::size_t i = 0; i < figure.nodes.size(); ++i) {
    const BakedNode& node = figure.nodes[i];
    // A holder is a node that names a "field" in its extras and carries no mesh. If two share a
    // name, the later node wins.
    if (node.extras.contains("field") && node.mesh < 0)
      holders_[node.extras["field"].get<std::string>()] = Vec3(figure.WorldMatrix(int(i))[3]);
  }
  auto head = [&](int node) { return Vec3(figure.WorldMatrix(node)[3]); };
  for (int node : figure.joints) {
    // A bone's segment reaches to the middle of its children's heads, or on past its own head at the tips.
    Vec3 tail(0);
    // Only children that are joints themselves count; other nodes hung on a bone do not pull its
    // tail. Children with heads at (0, 1, 0) and (0.2, 1, 0) put the tail at (0.1, 1, 0).
    int children = 0;
    for (int other : figure.joints)
      if (figure.nodes[std::size_t(other)].parent == node) {
        tail += head(other);
        ++children;
      }
    int parent = figure.nodes[std::size_t(node)].parent;
    // This tells whether the parent is a joint, not the node itself, which always is one here.
    // Without such a parent the bone is added with an empty parent name, as a root.
    bool isBone = std::find(figure.joints.begin(), figure.joints.end(), parent) != figure.joints.end();
    if (children > 0) {
      tail /= float(children);
    } else {
      // A tip goes on in its parent's direction by half the distance between the heads: parent at
      // height 1.0 and head at 1.2 give a tail at 1.3. A lone joint has no direction, so a point
      // 0.05 below stands in and the tail ends 0.025 above the head.
      Vec3 from = isBone ? head(parent) : head(node) - Vec3(0, 0.05f, 0);
      tail = head(node) + (head(node) - from) * 0.5f;
    }
    skeleton_.Add(figure.nodes[std::size_t(node)].name, isBone ? figure.nodes[std::size_t(parent)].name : "",
                  head(node), tail);
  }
}

void FigureRig::Bind(Shape& shape, std::span<const std::string_view> bones) const { skeleton_.Bind(shape, bones); }

Vec3 FigureRig::Holder(std::string_view name) const {
  auto found = holders_.find(name);
  // Asking for a missing holder throws rather than giving the origin, where an item would silently
  // end up at the wrong place.
  if (found == holders_.end()) throw std::invalid_argument(fmt::format("the figure has no holder \"{}\"", name));
  return found->second;
}

float ItemLine::Measure(std::string_view name, float otherwise, float low, float high) const {
  // The fallback is returned as it is, without a look at low and high; the range is handed on only
  // with a value that the line itself gives.
  if (!line.Has("measures") || !line["measures"].Has(name)) return otherwise;
  return line["measures"][name].Number(low, high);
}

Vec3 ItemLine::Measure3(std::string_view name, Vec3 otherwise) const {
  if (!line.Has("measures") || !line["measures"].Has(name)) return otherwise;
  return line["measures"][name].Vector3();
}

bool ItemLine::HasTrim(std::string_view trim) const {
  return std::find(trims.begin(), trims.end(), trim) != trims.end();
}

void ItemLine::Fail(std::string_view field, std::string_view message) const {
  // A field present in the line takes the failure itself. One that was left out has nothing to
  // point at, so the line takes it, with the field's name put in front of the message.
  if (line.Has(field)) line[field].Fail(message);
  line.Fail(fmt::format("{}: {}", field, message));
}

int ItemModel::Material(std::string name, Color color, Json extras, int image) {
  // Outlines are on unless the caller's extras already hold the key, so passing false there turns
  // them off.
  if (!extras.contains("outline")) extras["outline"] = true;
  materials.push_back({std::move(name), color, image, BakedMaterial::Blend::Opaque, false, std::move(extras)});
  // The index is the material's place in the list, 0 for the first. Equal materials are not
  // merged, and removing or reordering entries would make indices already handed out point
  // elsewhere.
  return int(materials.size() - 1);
}

namespace {

using Table = std::map<std::string, std::map<std::string, ItemGenerator, std::less<>>, std::less<>>;

// Filled while the program starts, before any thread, and only read afterwards.
Table& Generators() {
  // Built on the first call, so a registration that runs during static initialisation finds the
  // table ready whichever source file comes first.
  static Table table;
  return table;
}

}  // namespace

ItemGenerators::ItemGenerators(std::string_view category,
                               std::initializer_list<std::pair<std::string_view, ItemGenerator>> list) {
  // Several lists may add to one category. The name has to equal a name in kItemCategories,
  // because Find searches by the category's name and nothing here compares the two. emplace never
  // replaces an entry, so a repeated silhouette is noticed and throws.
  auto& silhouettes = Generators()[std::string(category)];
  for (const auto& [name, generator] : list)
    if (!silhouettes.emplace(std::string(name), generator).second)
      throw std::logic_error(fmt::format("the {} silhouette \"{}\" is registered twice", category, name));
}

// Uses find rather than the index operator, so a miss does not add an empty entry to a table that
// is only read by now. The reference stays valid, since map entries do not move when others are
// added.
const ItemGenerator& ItemGenerators::Find(const ItemLine& item) {
  const auto& table = Generators();
  auto category = table.find(item.category->name);
  if (category != table.end()) {
    auto found = category->second.find(item.silhouette);
    if (found != category->second.end()) return found->second;
  }
  std::vector<std::string> known = Silhouettes(item.category->name);
  item.Fail("silhouette",
            fmt::format("no {} silhouette \"{}\"; known: {}", item.category->name, item.silhouette,
                        known.empty() ? std::string("none yet") : fmt::format("{}", fmt::join(known, ", "))));
}

// Names come in alphabetical order. A category without generators gives an empty list, which Find
// words as "none yet".
std::vector<std::string> ItemGenerators::Silhouettes(std::string_view category) {
  std::vector<std::string> names;
  auto found = Generators().find(category);
  if (found != Generators().end())
    for (const auto& [name, generator] : found->second) names.push_back(name);
  return names;
}

}  // namespace sashay::bake
