// Which catalog items the shelf groups are given.

#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "framework/game_helper.h"
#include "level/floor_fixture.h"

namespace sashay::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class FloorFilters : public FloorTest {
 protected:
  FloorFilters() { MakeFloor(); }

  // The types of a filter's result, in order.
  template <ItemTypeEnum E>
  static std::vector<E> Types(const std::vector<ItemRecord<E>*>& records) {
    std::vector<E> types;
    for (const ItemRecord<E>* record : records) types.push_back(record->type);
    return types;
  }

  // Runs a filter under many seeds and counts how often each type is chosen.
  template <ItemTypeEnum E, class Filter>
  std::map<E, int> Tally(int runs, Filter&& filter) {
    std::map<E, int> chosen;
    for (int run = 0; run < runs; ++run) {
      Random::Seed(static_cast<std::uint32_t>(run));
      GameHelper::SeedShuffle(static_cast<std::uint32_t>(run));
      for (const E type : Types(filter())) ++chosen[type];
    }
    return chosen;
  }
};

TEST_F(FloorFilters, OfferWhatSuitsTheThemeAndMayBeSoldWithTheFreeItemInFront) {
  Save().listItemOwned = {IdOf(BagType::Bag5)};
  SetCatalog<BagType>({
      {BagType::Bag1, Currency::COIN, 100, 3},
      {BagType::Bag2, Currency::COIN, 100, 0},  // Scores nothing for the theme.
      {BagType::Bag3, Currency::COIN, -1, 3},   // Kept off shelves.
      {BagType::Bag4, Currency::Event, 0, 3},   // A reward the player lacks.
      {BagType::Bag5, Currency::Event, 0, 3},   // A reward the player has.
      {BagType::Bag6, Currency::ACHIEVEMENT, 0, 1},
      {BagType::Bag7, Currency::SPECIALEVENT, 0, 1},
      {BagType::Bag8, Currency::ADS, 0, 5},
      {BagType::Bag9, Currency::FREE, 0, 2},
  });
  // Fewer than the group's nine: nothing is removed, and the bags keep catalog order.
  EXPECT_THAT(Types(map->FilterBag(9)),
              ElementsAre(BagType::Bag9, BagType::Bag1, BagType::Bag5, BagType::Bag6, BagType::Bag7, BagType::Bag8));
}

TEST_F(FloorFilters, GroupedFiltersOfferOnlyTheirOwnGroup) {
  SetCatalog<HatType>({{HatType::HeadPhone1, Currency::COIN, 10, 1, 1},
                       {HatType::Hat1, Currency::COIN, 10, 1, 2},
                       {HatType::Bow1, Currency::COIN, 10, 1, 3},
                       {HatType::HeadPhone2, Currency::FREE, 0, 1, 1},
                       {HatType::Hat2, Currency::FREE, 0, 1, 2}});
  SetCatalog<NeckType>({{NeckType::Necklace1, Currency::COIN, 10, 1, 1}, {NeckType::Scarf1, Currency::COIN, 10, 1, 2}});
  EXPECT_THAT(Types(map->FilterHeadphone(5)), ElementsAre(HatType::HeadPhone2, HatType::HeadPhone1));
  EXPECT_THAT(Types(map->FilterMu(6)), ElementsAre(HatType::Hat2, HatType::Hat1));
  EXPECT_THAT(Types(map->FilterNo(5)), ElementsAre(HatType::Bow1));
  EXPECT_THAT(Types(map->FilterNecklace(5)), ElementsAre(NeckType::Necklace1));
  EXPECT_THAT(Types(map->FilterScarf(5)), ElementsAre(NeckType::Scarf1));
}

// The guaranteed free items and a featured one stand in the protected front; a free item beyond the limit, and
// a featured candidate that missed its chance, are trimmed like paid ones.
TEST_F(FloorFilters, ProtectedFrontSurvivesEveryTrim) {
  settings.min_free_slot_shirt = 2;
  std::vector<Stock<ShirtType>> shirts{{ShirtType::Shirt1}, {ShirtType::Shirt2}};
  for (int i = 3; i <= 14; ++i) shirts.push_back({static_cast<ShirtType>(i), Currency::COIN, 50, 1});
  shirts.push_back({ShirtType::Shirt15});                         // A third free shirt.
  shirts.push_back({ShirtType::Shirt16, Currency::COIN, 50, 5});  // The only featured candidate.
  SetCatalog(shirts);

  const int runs = 300;
  const auto chosen = Tally<ShirtType>(runs, [&] {
    auto result = map->FilterShirt(10);
    EXPECT_EQ(result.size(), 10u);
    return result;
  });
  EXPECT_EQ(chosen.at(ShirtType::Shirt1), runs);
  EXPECT_EQ(chosen.at(ShirtType::Shirt2), runs);
  EXPECT_LT(chosen.at(ShirtType::Shirt15), runs) << "the third free shirt is treated like a paid one";
  // Featured in about 30 % of the runs, and otherwise kept like the 13 others for 7 places.
  const double featured = 0.3, kept = featured + (1 - featured) * 7.0 / 13;
  EXPECT_NEAR(chosen.at(ShirtType::Shirt16), kept * runs, 0.1 * runs);

  // The wing filter always keeps its first free wing, and only that one.
  std::vector<Stock<WingType>> wings{{WingType::Wing1, Currency::COIN, 50, 1}, {WingType::Wing2}, {WingType::Wing3}};
  for (int i = 4; i <= 12; ++i) wings.push_back({static_cast<WingType>(i), Currency::COIN, 50, 1});
  SetCatalog(wings);
  const auto wingsChosen = Tally<WingType>(runs, [&] { return map->FilterWing(5); });
  EXPECT_EQ(wingsChosen.at(WingType::Wing2), runs);
  EXPECT_LT(wingsChosen.at(WingType::Wing3), runs);
}

// The hair filter neither shuffles nor trims here, so each run shows where every hair went.
TEST_F(FloorFilters, HairTakesAFreeSlotByLuckAndOnlyHair15InTheFirstLevel) {
  SetCatalog<HairType>({{HairType::Hair3},
                        {HairType::Hair15},
                        {HairType::Hair4, Currency::COIN, 50, 1},
                        {HairType::Hair5, Currency::COIN, 50, 3},
                        {HairType::Hair6, Currency::COIN, 50, 3},
                        {HairType::Hair7, Currency::COIN, 50, 1}});
  using enum HairType;
  Save().playTime = 1;
  std::set<std::vector<HairType>> seen;
  for (int run = 0; run < 100; ++run) {
    Random::Seed(static_cast<std::uint32_t>(run));
    seen.insert(Types(map->FilterHair(12)));
  }
  // Hair15 is the free one in front; one featured hair at most goes second.
  EXPECT_THAT(seen, ElementsAre(ElementsAre(Hair15, Hair3, Hair4, Hair5, Hair6, Hair7),
                                ElementsAre(Hair15, Hair5, Hair3, Hair4, Hair6, Hair7),
                                ElementsAre(Hair15, Hair6, Hair3, Hair4, Hair5, Hair7)));

  // Later, each free hair has an even chance at the one free slot; a hair that misses it stays behind Hair4.
  SetCatalog<HairType>({{Hair4, Currency::COIN, 50, 1}, {Hair3}});
  Save().playTime = 2;
  int hair3First = 0;
  for (int run = 0; run < 200; ++run) {
    Random::Seed(static_cast<std::uint32_t>(run));
    hair3First += map->FilterHair(12).front()->type == Hair3;
  }
  EXPECT_NEAR(hair3First, 100, 25);
}

TEST_F(FloorFilters, OutOfRangeFreeSettingsAreClamped) {
  std::vector<Stock<BagType>> bags;
  for (int i = 1; i <= 12; ++i) bags.push_back({static_cast<BagType>(i)});
  SetCatalog(bags);

  // More free slots than shelves: the nine shelves keep the last nine free bags, each put in front in turn.
  settings.min_free_slot_bag = 20;
  EXPECT_THAT(Types(map->FilterBag(9)),
              ElementsAreArray({BagType::Bag12, BagType::Bag11, BagType::Bag10, BagType::Bag9, BagType::Bag8,
                                BagType::Bag7, BagType::Bag6, BagType::Bag5, BagType::Bag4}));

  // A negative setting guarantees nothing: every bag is trimmed at random, and the rest keep catalog order.
  settings.min_free_slot_bag = -3;
  for (int run = 0; run < 20; ++run) {
    Random::Seed(static_cast<std::uint32_t>(run));
    const std::vector<BagType> chosen = Types(map->FilterBag(9));
    EXPECT_EQ(chosen.size(), 9u);
    EXPECT_TRUE(std::ranges::is_sorted(chosen));
  }
}

}  // namespace
}  // namespace sashay::test
