// The shop fill: loads, waits, shelves, the release, and the markers against what the player wears.

#include "engine/render/model_instance.h"
#include "level/floor_fixture.h"
#include "level/player_controller.h"

namespace sashay::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class FloorFill : public FloorTest {
 protected:
  FloorFill() {
    MakeRegistry();
    MakeFloor();
  }

  static bool MarkerShown(const Ref<Shelf>& shelf) { return shelf->steppingStone->IsActiveSelf(); }
};

TEST_F(FloorFill, StocksTheShelvesOnceTheirModelsArriveAndEmptiesTheRest) {
  using enum BagType;
  SetCatalog<BagType>({{Bag1}, {Bag2, Currency::COIN, 120}, {Bag3, Currency::COIN, 80}, {Bag4, Currency::ADS}});
  SetCatalog<GlassType>({{GlassType::Glass1}});
  for (const BagType bag : {Bag1, Bag2, Bag4}) WriteModels(*config->GetBagData(bag));
  WriteAllModels<GlassType>();
  // Bag3's wearable is missing: its shelf stays empty, and the fill goes on.
  Write(config->GetBagData(Bag3)->afDeco, ItemGlb(nullptr));
  // A shelf beyond what the filter chooses has an item of an earlier level.
  Shelf& leftOver = *map->bagShelfList[6];
  leftOver.Setup(RegistryItem(Bag9), nullptr, Currency::COIN, 10);

  const RoutineHandle fill = StartFill();
  EXPECT_TRUE(map->shopZone->IsActiveSelf());
  EXPECT_FALSE(map->stageZone->IsActiveSelf());
  EXPECT_THAT(Shown<BagType>(ShelfGroup::Bag), Each(None)) << "models arrive in a later frame";
  ASSERT_TRUE(RunFill(fill));

  EXPECT_THAT(Shown<BagType>(ShelfGroup::Bag), ElementsAre(Bag1, Bag2, None, Bag4, None, None, None, None, None));
  EXPECT_THAT(Shown<GlassType>(ShelfGroup::Glass),
              ElementsAre(GlassType::Glass1, GlassType::None, GlassType::None, GlassType::None, GlassType::None,
                          GlassType::None, GlassType::None, GlassType::None));
  const Shelf& bag2 = *map->bagShelfList[1];
  EXPECT_EQ(bag2.currency, Currency::COIN);
  EXPECT_EQ(bag2.price, 120);
  ASSERT_EQ(bag2.itemHold->ChildCount(), 1);
  EXPECT_TRUE(bag2.itemHold->Child(0).Get<ModelInstance>()) << "a copy of the shelf model";
  EXPECT_TRUE(MarkerShown(map->bagShelfList[1]));
  for (const int empty : {2, 6}) {
    EXPECT_FALSE(MarkerShown(map->bagShelfList[empty])) << "shelf " << empty;
    EXPECT_FALSE(map->bagShelfList[empty]->goldIcon->IsActiveSelf()) << "shelf " << empty;
  }
  EXPECT_TRUE(Logged("Bag shelf 2 stays empty")) << "the failed load is named";
}

// The last fill decides every shelf, even when an earlier one is still waiting for its models.
TEST_F(FloorFill, ANewFillEndsTheOneStillRunning) {
  using enum BagType;
  SetCatalog<BagType>({{Bag1}, {Bag2}, {Bag5, Currency::FREE, 0, 1, 0, ThemePool::Summer}});
  WriteAllModels<BagType>();
  ASSERT_TRUE(RunFill(StartFill()));
  // The summer bag arrives a few frames after the fill of the first theme's bags, which are loaded already.

  map->currentTheme = ThemeData(ThemePool::Summer, nullptr);
  const RoutineHandle stale = StartFill();
  map->currentTheme = ThemeData(kTheme, nullptr);
  StartFill();
  EXPECT_THAT(Shown<BagType>(ShelfGroup::Bag), ElementsAre(Bag1, Bag2, None, None, None, None, None, None, None));
  ASSERT_TRUE(RunFill(stale));
  RunSeconds(0.5);
  EXPECT_THAT(Shown<BagType>(ShelfGroup::Bag), ElementsAre(Bag1, Bag2, None, None, None, None, None, None, None));
}

TEST_F(FloorFill, ReleaseGivesBackEveryLoadOnce) {
  using enum BagType;
  SetCatalog<BagType>({{Bag1}, {Bag2, Currency::COIN, 50}});
  WriteAllModels<BagType>();
  ASSERT_TRUE(RunFill(StartFill()));
  // A second fill that picks the same bags shares their loads.
  ASSERT_TRUE(RunFill(StartFill()));
  EXPECT_EQ(map->loadedRecords.Of<BagType>().size(), 2u);
  EXPECT_GT(Assets::Get().CachedCount(), 0u);

  map->ReleaseAsset();
  EXPECT_EQ(Assets::Get().CachedCount(), 0u) << "no load is left holding a model";
  EXPECT_THAT(map->loadedRecords.Of<BagType>(), IsEmpty());
  EXPECT_EQ(live->Find(Bag1), nullptr);
  RunFrame();
  EXPECT_TRUE(map->bagShelfList[0]->IsEmpty()) << "its item went with the registry's templates";

  // A fill after the release loads them again.
  ASSERT_TRUE(RunFill(StartFill()));
  EXPECT_THAT(Shown<BagType>(ShelfGroup::Bag), ElementsAre(Bag1, Bag2, None, None, None, None, None, None, None));
}

TEST_F(FloorFill, MarkersAreOfferedExceptForWhatThePlayerWears) {
  using enum HatType;
  SetCatalog<HatType>({{HeadPhone1, Currency::COIN, 10, 1, 1},
                       {HeadPhone2, Currency::COIN, 10, 1, 1},
                       {Hat1, Currency::COIN, 10, 1, 2}});
  WriteAllModels<HatType>();
  ASSERT_TRUE(RunFill(StartFill()));

  Object& figure = Object::Create("Player");
  PlayerController& player = figure.Add<PlayerController>();
  player.config = config;
  player.hatHolder = &figure.AddChild("hatHolder");
  // Nothing worn: every stocked shelf offers its marker, and no empty one does.
  map->CheckAllCircle();
  const auto markers = [&] {
    std::vector<bool> shown;
    for (const ShelfGroup group : {ShelfGroup::Headphone, ShelfGroup::Mu})
      for (const Ref<Shelf>& shelf : map->ShelfList(group)) shown.push_back(MarkerShown(shelf));
    return shown;
  };
  EXPECT_THAT(markers(), ElementsAre(true, true, false, false, false, true, false, false, false, false, false));

  // Wearing a hat takes the marker from its shelf alone, in whichever hat group; another takes it back.
  player.WearClothes(Hat1);
  map->CheckShelfCircle(ItemType::Hat);
  EXPECT_THAT(markers(), ElementsAre(true, true, false, false, false, false, false, false, false, false, false));
  player.WearClothes(HeadPhone2);
  map->CheckShelfCircle(ItemType::Hat);
  EXPECT_THAT(markers(), ElementsAre(true, false, false, false, false, true, false, false, false, false, false));
}

}  // namespace
}  // namespace sashay::test
