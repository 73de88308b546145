#pragma once

// The one table that tells the eleven categories apart. Everything that differs between them only in record
// class, enumeration or container is a template over the type enumeration, and reads what it needs here.

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "catalog/item_types.h"

namespace sashay {

struct CategoryInfo {
  ItemType itemType;
  std::string_view name;  // In log lines and file names.
  int typeCount;          // Values of its type enumeration, None included.
  bool hasGroup;          // Whether its records carry a shelf group.
};

// In ItemType order.
inline constexpr std::array<CategoryInfo, kCategoryCount> kCategories{{
    {ItemType::Hat, "hat", 138, true},
    {ItemType::Skirt, "skirt", 101, false},
    {ItemType::Shirt, "shirt", 188, false},
    {ItemType::Shoe, "shoe", 50, false},
    {ItemType::Emotion, "emotion", 46, false},
    {ItemType::Hair, "hair", 60, false},
    {ItemType::FullDress, "dress", 60, false},
    {ItemType::Glass, "glass", 28, false},
    {ItemType::Bag, "bag", 30, false},
    {ItemType::Wing, "wing", 40, false},
    {ItemType::Neck, "neck", 61, true},
}};

// Calls X(E) for each type enumeration, in ItemType order: for explicit instantiations, which a tuple cannot make.
// clang-format off
#define SASHAY_EACH_ITEM_TYPE(X)                                              \
  X(HatType) X(SkirtType) X(ShirtType) X(ShoeType) X(EmotionType) X(HairType) \
  X(FullDressType) X(GlassType) X(BagType) X(WingType) X(NeckType)
// clang-format on

// The type enumerations, in ItemType order.
using CategoryTypes = std::tuple<HatType, SkirtType, ShirtType, ShoeType, EmotionType, HairType, FullDressType,
                                 GlassType, BagType, WingType, NeckType>;

template <ItemType Category>
using TypeOf = std::tuple_element_t<static_cast<std::size_t>(Category), CategoryTypes>;

namespace category_detail {
template <class E, std::size_t... I>
constexpr int IndexOf(std::index_sequence<I...>) {
  int found = -1;
  ((std::is_same_v<E, std::tuple_element_t<I, CategoryTypes>> ? found = static_cast<int>(I) : 0), ...);
  return found;
}
}  // namespace category_detail

template <class E>
concept ItemTypeEnum = category_detail::IndexOf<E>(std::make_index_sequence<kCategoryCount>()) >= 0;

template <ItemTypeEnum E>
inline constexpr ItemType kCategoryOf =
    static_cast<ItemType>(category_detail::IndexOf<E>(std::make_index_sequence<kCategoryCount>()));

template <ItemTypeEnum E>
inline constexpr const CategoryInfo& kCategory = kCategories[static_cast<std::size_t>(kCategoryOf<E>)];

// The order in which the catalogs are loaded and initialised at start.
inline constexpr std::array<ItemType, kCategoryCount> kCatalogOrder{
    ItemType::Hat,       ItemType::Shirt, ItemType::Shoe, ItemType::Skirt, ItemType::Hair, ItemType::Emotion,
    ItemType::FullDress, ItemType::Wing,  ItemType::Neck, ItemType::Glass, ItemType::Bag};

// Whether `value` is one of E's members.
template <ItemTypeEnum E>
constexpr bool IsInRange(int value) {
  return value >= 0 && value < kCategory<E>.typeCount;
}

// Calls `visit` with E{} (None) for each type enumeration, in ItemType order.
template <class Visitor>
void ForEachCategory(Visitor&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visit(std::tuple_element_t<I, CategoryTypes>{}), ...);
  }(std::make_index_sequence<kCategoryCount>());
}

// Calls `visit` with E{} of the category's type enumeration.
template <class Visitor>
void VisitCategory(ItemType category, Visitor&& visit) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto visitIf = [&]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
      if (static_cast<std::size_t>(category) == Index) visit(std::tuple_element_t<Index, CategoryTypes>{});
    };
    (visitIf(std::integral_constant<std::size_t, I>()), ...);
  }(std::make_index_sequence<kCategoryCount>());
}

// One T per category, reached by type enumeration.
template <template <class> class T>
class PerCategory {
 public:
  template <ItemTypeEnum E>
  T<E>& Of() {
    return std::get<static_cast<std::size_t>(kCategoryOf<E>)>(all_);
  }
  template <ItemTypeEnum E>
  const T<E>& Of() const {
    return std::get<static_cast<std::size_t>(kCategoryOf<E>)>(all_);
  }
  template <class Visitor>
  void ForEach(Visitor&& visit) {
    std::apply([&](auto&... each) { (visit(each), ...); }, all_);
  }

 private:
  template <class Types>
  struct Expand;
  template <class... E>
  struct Expand<std::tuple<E...>> {
    using Type = std::tuple<T<E>...>;
  };
  typename Expand<CategoryTypes>::Type all_;
};

}  // namespace sashay
