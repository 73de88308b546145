// The content that ships, as the game reads it: every catalog and its records, the files they name, the shelves they
// fill in every theme, the ids that the rewards give and the packs.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog/category.h"
#include "catalog/item.h"
#include "catalog/item_record.h"
#include "catalog/style_data.h"
#include "engine/assets/assets.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "engine/render/model_instance.h"
#include "engine/scene/scene.h"
#include "support/world.h"

namespace sashay {
namespace {

const Path kBuilt = SASHAY_BUILT_CONTENT;

// Item ids that the daily calendar and the online ladder give.
const std::set<int> kRewardIds{7123, 1838, 1020, 421,  301,  7315, 1312, 1802, 121,  424,  1837, 7122, 1822, 2727, 116,
                               1115, 7007, 7010, 1019, 2903, 815,  2905, 408,  1011, 7116, 316,  820,  1319, 422,  1701,
                               1009, 1902, 122,  2909, 7008, 1106, 7306, 423,  1304, 1118, 1703, 2732, 7305};

// A family's id base, by the start of its type names; a type's id is the base plus the number in its name.
int IdBase(ItemType category, std::string_view family) {
  static const std::map<std::string_view, int> kBases{
      {"Hat", 100},      {"Bow", 200},        {"Band", 300},      {"Bag", 400},   {"Emotion", 500}, {"Glass", 800},
      {"Wing", 1000},    {"HeadPhone", 1100}, {"Necklace", 1300}, {"Coat", 1700}, {"Dress", 1800},  {"Shirt", 1900},
      {"Trouser", 2700}, {"Skirt", 2900},     {"Scarf", 7000},    {"Hair", 7100}, {"Shoe", 7300}};
  if (family == "Swim") return category == ItemType::Skirt ? 600 : 1600;
  return kBases.at(family);
}

// The shop's fourteen shelf groups: which records feed each, how many shelves it has and how many free items
// it promises by default.
struct ShelfGroup {
  ItemType category;
  int typeGroup;  // 0: every record of the category.
  int shelves, free;
};
const std::vector<ShelfGroup> kShelfGroups{
    {ItemType::Skirt, 0, 12, 1}, {ItemType::Shoe, 0, 8, 2},     {ItemType::Shirt, 0, 10, 2},
    {ItemType::Hat, 1, 5, 1},    {ItemType::Hat, 2, 6, 1},      {ItemType::Hat, 3, 5, 1},
    {ItemType::Hair, 0, 12, 1},  {ItemType::Emotion, 0, 10, 1}, {ItemType::FullDress, 0, 15, 2},
    {ItemType::Bag, 0, 9, 1},    {ItemType::Wing, 0, 5, 1},     {ItemType::Glass, 0, 8, 2},
    {ItemType::Neck, 1, 5, 1},   {ItemType::Neck, 2, 5, 1}};

// One record as the shelves see it.
struct Stock {
  ItemType category;
  std::string type;
  int itemId, typeGroup, price;
  Currency currency;
  std::array<int, kThemeCount> scores;
};

class ShippedContent : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    stock_ = new std::vector<Stock>;
    problems_ = new std::vector<std::string>;
    Log::Listener logs([](Log::Level level, const std::string& line) {
      if (level >= Log::Level::Warning) problems_->push_back(line);
    });
    Assets assets(kBuilt, 2);
    ForEachCategory([&]<class E>(E) {
      std::string address = ItemCatalog<E>::Address();
      ItemCatalog<E> catalog = *assets.LoadNow<ItemCatalog<E>>(address);
      catalog.Init();
      for (const ItemRecord<E>& record : catalog.list) {
        Stock& stock = stock_->emplace_back(Stock{
            kCategoryOf<E>, std::string(EnumName(record.type)), record.itemId, 0, record.price, record.currency, {}});
        if constexpr (requires { record.typeGroup; }) stock.typeGroup = record.typeGroup;
        for (int theme = 0; theme < kThemeCount; ++theme)
          stock.scores[std::size_t(theme)] = record.Score(static_cast<ThemePool>(theme));
      }
    });
  }
  static void TearDownTestSuite() {
    delete stock_;
    delete problems_;
  }

  static std::vector<Stock>* stock_;
  static std::vector<std::string>* problems_;
};
std::vector<Stock>* ShippedContent::stock_ = nullptr;
std::vector<std::string>* ShippedContent::problems_ = nullptr;

TEST_F(ShippedContent, EveryTypeHasOneRecordWithItsOwnIdAndAScoreForEveryTheme) {
  EXPECT_THAT(*problems_, testing::IsEmpty());
  std::map<int, std::string> owners;
  std::map<ItemType, int> records;
  for (const Stock& stock : *stock_) {
    SCOPED_TRACE(fmt::format("{} {}", EnumName(stock.category), stock.type));
    ++records[stock.category];
    auto [owner, isNew] = owners.try_emplace(stock.itemId, stock.type);
    EXPECT_TRUE(isNew) << "id " << stock.itemId << " is also " << owner->second;
    if (stock.type == "None") {
      EXPECT_EQ(stock.itemId, 9000 + int(stock.category));
      EXPECT_THAT(stock.scores, testing::Each(0));
      continue;
    }
    if (stock.type == "EmotionBase") {
      EXPECT_EQ(stock.itemId, 599);
    } else {
      std::size_t digits = stock.type.find_first_of("0123456789");
      EXPECT_EQ(stock.itemId, IdBase(stock.category, std::string_view(stock.type).substr(0, digits)) +
                                  std::stoi(stock.type.substr(digits)));
    }
    int most = stock.category == ItemType::FullDress ? 10 : 5;
    EXPECT_THAT(stock.scores, testing::Each(testing::AllOf(testing::Ge(0), testing::Le(most))));
    EXPECT_TRUE(stock.currency != Currency::COIN || (stock.price >= 50 && stock.price <= 600)) << stock.price;
  }
  for (const CategoryInfo& category : kCategories) EXPECT_EQ(records[category.itemType], category.typeCount);
}

// Every theme gives each group more items that may go on its shelves than it has shelves, the free ones it
// promises, and good and poor choices among them.
TEST_F(ShippedContent, EveryThemeFillsEveryShelfGroupWithFreeGoodAndPoorChoices) {
  std::vector<std::string> thin;
  for (const ShelfGroup& group : kShelfGroups)
    for (int theme = 0; theme < kThemeCount; ++theme) {
      int eligible = 0, free = 0, good = 0, poor = 0;
      bool isDress = group.category == ItemType::FullDress;
      for (const Stock& stock : *stock_) {
        int score = stock.scores[std::size_t(theme)];
        if (stock.category != group.category || stock.type == "None" || stock.currency == Currency::Event ||
            stock.price == -1 || score == 0 || (group.typeGroup != 0 && stock.typeGroup != group.typeGroup))
          continue;
        ++eligible;
        free += stock.currency == Currency::FREE;
        good += score >= (isDress ? 8 : 4);
        poor += score <= (isDress ? 4 : 2);
      }
      if (eligible <= group.shelves || free < group.free || good == 0 || poor == 0)
        thin.push_back(fmt::format("{} group {} in {}: {} for {} shelves, {} free for {}, {} good, {} poor",
                                   EnumName(group.category), group.typeGroup, EnumName(static_cast<ThemePool>(theme)),
                                   eligible, group.shelves, free, group.free, good, poor));
    }
  EXPECT_THAT(thin, testing::IsEmpty());
}

// The rewards give items that exist, and an item that nothing sells is one that a reward gives.
TEST_F(ShippedContent, RewardsGiveItemsThatExistAndOnlyTheyGiveEventItems) {
  std::set<int> ids;
  for (const Stock& stock : *stock_) {
    ids.insert(stock.itemId);
    if (stock.currency == Currency::Event) EXPECT_TRUE(kRewardIds.contains(stock.itemId)) << stock.type;
  }
  for (int id : kRewardIds) EXPECT_TRUE(ids.contains(id)) << id;
}

// Each record's two models load and the wearable is the item it says; each icon row's picture loads.
TEST_F(ShippedContent, EveryFileThatACatalogNamesLoads) {
  test::World world({[] {}});
  Assets assets(kBuilt, 2);
  RegisterCatalogExtras();
  ForEachCategory([&]<class E>(E) {
    ItemCatalog<E> catalog = *assets.LoadNow<ItemCatalog<E>>(ItemCatalog<E>::Address());
    for (const ItemRecord<E>& record : catalog.list) {
      SCOPED_TRACE(fmt::format("{} {}", kCategory<E>.name, EnumName(record.type)));
      try {
        assets.LoadNow<ModelData>(record.afDeco);
        Object& wearable = InstantiateModel(assets.LoadNow<ModelData>(record.afItem));
        const Item* item = wearable.GetInChildren<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemType, kCategoryOf<E>);
        EXPECT_EQ(item->itemId, record.itemId);
        wearable.DestroyImmediately();
      } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
      }
    }
    IconTable<E> icons = *assets.LoadNow<IconTable<E>>(IconTable<E>::Address());
    EXPECT_EQ(icons.list.size(), catalog.list.size() - 1);
    for (const ItemRecord<E>& record : catalog.list) {
      if (record.type == E::None) continue;
      const std::string* icon = icons.IconOf(record.type);
      if (!icon) {
        ADD_FAILURE() << "no icon for " << EnumName(record.type);
        continue;
      }
      EXPECT_NO_THROW(assets.LoadNow<Image>(*icon)) << *icon;
    }
    Scene::Get().DestroyDoomed();
  });
}

// Every pack names items that the catalogs hold, and its pictures and effects load.
TEST_F(ShippedContent, PacksNameItemsThatExistAndTheirFilesLoad) {
  Assets assets(kBuilt, 2);
  std::vector<std::string> problems;
  Log::Listener logs([&](Log::Level level, const std::string& line) {
    if (level >= Log::Level::Warning) problems.push_back(line);
  });
  StyleList packs = *assets.LoadNow<StyleList>(StyleList::kAddress);
  EXPECT_THAT(problems, testing::IsEmpty());
  ASSERT_FALSE(packs.styles.empty());
  std::set<std::pair<ItemType, std::string>> types;
  for (const Stock& stock : *stock_) types.emplace(stock.category, stock.type);
  std::set<int> ids;
  for (const StyleData& pack : packs.styles) {
    SCOPED_TRACE(fmt::format("pack {} \"{}\"", pack.styleId, pack.name));
    EXPECT_TRUE(ids.insert(pack.styleId).second) << "a second pack of this id";
    auto has = [&]<class E>(E type) {
      EXPECT_TRUE(types.contains({kCategoryOf<E>, std::string(EnumName(type))})) << EnumName(type);
    };
    has(pack.emoType), has(pack.shirtType), has(pack.skirtType), has(pack.hairType), has(pack.shoeType);
    has(pack.dressType), has(pack.glassType), has(pack.neckType), has(pack.hatType);
    EXPECT_NO_THROW(assets.LoadNow<Image>(pack.icon)) << pack.icon;
    if (pack.type == StyleType::Effect) EXPECT_NO_THROW(assets.LoadNow<ModelData>(pack.effectPrefab));
  }
  EXPECT_TRUE(ids.contains(0)) << "no start outfit";
}

}  // namespace
}  // namespace sashay
