// Which catalog items go on each shelf group: one algorithm, and a table of how the fourteen groups differ.
//
// A run keeps the records that suit the theme and may be offered, puts up to a guaranteed number of free items
// at the front, sometimes puts one high-scoring featured item there too, removes random entries behind the
// protected front until the result fits the group's shelves, and for most groups shuffles the result so that
// the free and featured items land on random shelves.

#include <algorithm>

#include "engine/core/random.h"
#include "framework/game_helper.h"
#include "level/game_manager.h"
#include "level/map_manager.h"

namespace sashay {
namespace {

using Settings = Orvik::GameSettings;

struct FilterRule {
  int typeGroup = 0;                   // Hats and neck items: the records' group; 0 takes every record.
  int Settings::*freeSlots = nullptr;  // The remote limit of free items; none for a limit of one.
  bool isFreeSecond = false;           // Free items go in second place rather than in front.
  bool hasFeatured = false;            // Whether a featured item may be chosen, and then:
  int featuredAbove = 0;               // the score it must exceed,
  bool isFeaturedSecond = false;       // and whether it goes in second place rather than in front.
  bool isShuffled = false;
  // Free hairs take a free slot only by luck, and in the first level only Hair15 does.
  bool isHairFreeTest = false;
};

// In group order. The protected front is the free limit, and one more where a featured item may be chosen.
constexpr std::array<FilterRule, kShelfGroupCount> kRules{{
    {.freeSlots = &Settings::min_free_slot_skirt, .hasFeatured = true, .featuredAbove = 2, .isShuffled = true},
    {.freeSlots = &Settings::min_free_slot_shoe, .hasFeatured = true, .featuredAbove = 2, .isShuffled = true},
    {.freeSlots = &Settings::min_free_slot_shirt, .hasFeatured = true, .featuredAbove = 2, .isShuffled = true},
    {.typeGroup = 1, .freeSlots = &Settings::min_free_slot_hat},
    {.typeGroup = 2, .freeSlots = &Settings::min_free_slot_hat},
    {.typeGroup = 3, .freeSlots = &Settings::min_free_slot_hat},
    {.freeSlots = &Settings::min_free_slot_hair,
     .hasFeatured = true,
     .featuredAbove = 2,
     .isFeaturedSecond = true,
     .isHairFreeTest = true},
    {.freeSlots = &Settings::min_free_slot_emo},
    {.freeSlots = &Settings::min_free_slot_dress,
     .isFreeSecond = true,
     .hasFeatured = true,
     .featuredAbove = 4,
     .isShuffled = true},
    {.freeSlots = &Settings::min_free_slot_bag},
    {.hasFeatured = true, .featuredAbove = 2, .isShuffled = true},
    {.freeSlots = &Settings::min_free_slot_glass, .hasFeatured = true, .featuredAbove = 2, .isShuffled = true},
    {.typeGroup = 1, .freeSlots = &Settings::min_free_slot_necklace},
    {.typeGroup = 2,
     .freeSlots = &Settings::min_free_slot_necklace,
     .hasFeatured = true,
     .featuredAbove = 2,
     .isShuffled = true},
}};

constexpr float kFeaturedChance = 0.3f, kFreeHairChance = 0.5f;

const Settings& DefaultSettings() {
  static const Settings settings;
  return settings;
}

bool IsOwned(const PlayerData* save, int itemId) {
  return save && std::ranges::find(save->listItemOwned, itemId) != save->listItemOwned.end();
}

template <ItemTypeEnum E>
bool PassesFreeTest(const FilterRule& rule, const ItemRecord<E>& record, const PlayerData* save) {
  if (!rule.isHairFreeTest) return true;
  if constexpr (std::same_as<E, HairType>) {
    if (save && save->playTime == 1) return record.type == HairType::Hair15;
  }
  return Random::Range(0.f, 1.f) < kFreeHairChance;
}

}  // namespace

template <ItemTypeEnum E>
std::vector<ItemRecord<E>*> MapManager::Filter(ShelfGroup group, int count) const {
  const FilterRule& rule = kRules[static_cast<std::size_t>(group)];
  std::vector<ItemRecord<E>*> result;
  const GameManager* game = GameManager::ins.Get();
  GameConfig* config = game ? game->config.Get() : nullptr;
  const GameConfig::CatalogPtr<E>* catalog = config ? &config->Catalog<E>() : nullptr;
  if (!catalog || !*catalog) return result;
  const PlayerData* save = game->data && game->data->playerData ? &*game->data->playerData : nullptr;
  const Settings& settings = config->rmtConfig ? *config->rmtConfig : DefaultSettings();

  count = std::max(count, 0);
  const int freeLimit = std::max(rule.freeSlots ? settings.*rule.freeSlots : 1, 0);
  const int front = std::min(freeLimit + (rule.hasFeatured ? 1 : 0), count);
  const ThemePool theme = currentTheme.theme;
  const auto place = [&](bool isSecond) { return result.begin() + (isSecond && !result.empty() ? 1 : 0); };
  int freeCount = 0;
  bool hasFeatured = false;

  // Entry 0 is the record of None.
  for (std::size_t i = 1; i < (*catalog)->list.size(); ++i) {
    ItemRecord<E>& record = (*catalog)->list[i];
    const int score = record.Score(theme);
    if (record.currency == Currency::Event && !IsOwned(save, record.itemId)) continue;
    if (record.price == -1 || score == 0) continue;
    if (rule.typeGroup != 0 && record.typeGroup != rule.typeGroup) continue;
    if (freeCount < freeLimit && record.currency == Currency::FREE && PassesFreeTest(rule, record, save)) {
      result.insert(place(rule.isFreeSecond), &record);
      ++freeCount;
    } else if (rule.hasFeatured && !hasFeatured && score > rule.featuredAbove &&
               Random::Range(0.f, 1.f) < kFeaturedChance) {
      result.insert(place(rule.isFeaturedSecond), &record);
      hasFeatured = true;
    } else {
      result.push_back(&record);
    }
  }

  while (static_cast<int>(result.size()) > count)
    result.erase(result.begin() + Random::Range(front, static_cast<int>(result.size())));
  if (rule.isShuffled) GameHelper::Shuffle(result);
  return result;
}

#define SASHAY_INSTANTIATE(E) \
  template std::vector<ItemRecord<E>*> MapManager::Filter<E>(ShelfGroup group, int count) const;
SASHAY_EACH_ITEM_TYPE(SASHAY_INSTANTIATE)
#undef SASHAY_INSTANTIATE

std::vector<SkirtData*> MapManager::FilterSkirt(int count) { return Filter<SkirtType>(ShelfGroup::Skirt, count); }
std::vector<ShoeData*> MapManager::FilterShoe(int count) { return Filter<ShoeType>(ShelfGroup::Shoe, count); }
std::vector<ShirtData*> MapManager::FilterShirt(int count) { return Filter<ShirtType>(ShelfGroup::Shirt, count); }
std::vector<HatData*> MapManager::FilterHeadphone(int count) { return Filter<HatType>(ShelfGroup::Headphone, count); }
std::vector<HatData*> MapManager::FilterMu(int count) { return Filter<HatType>(ShelfGroup::Mu, count); }
std::vector<HatData*> MapManager::FilterNo(int count) { return Filter<HatType>(ShelfGroup::No, count); }
std::vector<HairData*> MapManager::FilterHair(int count) { return Filter<HairType>(ShelfGroup::Hair, count); }
std::vector<EmotionData*> MapManager::FilterEmotion(int count) {
  return Filter<EmotionType>(ShelfGroup::Emotion, count);
}
std::vector<DressData*> MapManager::FilterDress(int count) { return Filter<FullDressType>(ShelfGroup::Dress, count); }
std::vector<BagData*> MapManager::FilterBag(int count) { return Filter<BagType>(ShelfGroup::Bag, count); }
std::vector<WingData*> MapManager::FilterWing(int count) { return Filter<WingType>(ShelfGroup::Wing, count); }
std::vector<GlassData*> MapManager::FilterGlass(int count) { return Filter<GlassType>(ShelfGroup::Glass, count); }
std::vector<NeckData*> MapManager::FilterNecklace(int count) { return Filter<NeckType>(ShelfGroup::Necklace, count); }
std::vector<NeckData*> MapManager::FilterScarf(int count) { return Filter<NeckType>(ShelfGroup::Scarf, count); }

}  // namespace sashay
