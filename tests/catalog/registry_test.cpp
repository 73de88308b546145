/*
 * Follows item models from files to the registry and on to worn or fresh instances. A record's
 * first LoadAsset only starts the work; frames must run before GetItem and GetDeco return the
 * pair, which GameLiveData keeps per category and type. GameConfig::EnumToItem makes new models
 * from what is loaded, and Character's preset routine waits for a record to load or fail before it
 * ends.
 */
#include "catalog/character.h"
#include "catalog/game_config.h"
#include "wardrobe_fixture.h"

namespace sashay {
namespace {

using test::WardrobeTest;

class RegistryTest : public WardrobeTest {
 protected:
  RegistryTest() {
    // With no item extras this model loads but holds no Item, which suits a shelf model and also
    // serves as the bad wearable in the failure test.
    Write("deco/plain.glb", test::ItemGlb(nullptr));
    Write("items/hat3.glb", test::ItemGlb({{"itemType", "Hat"}, {"type", "Hat3"}, {"itemId", 121}}));
    hat.type = HatType::Hat3;
    hat.afDeco = "deco/plain.glb";
    hat.afItem = "items/hat3.glb";
  }

  int Templates() const {
    const Object* holder = live.Owner().Find("Templates");
    return holder ? holder->ChildCount() : 0;
  }

  GameLiveData& live = NewRegistry();
  HatData hat;
};

TEST_F(RegistryTest, LoadsThatOverlapShareOneLoadAndOneEntry) {
  hat.LoadAsset();
  // Asked while the first load is still pending: a second load that filed its own result would
  // show up as a second entry or template.
  hat.LoadAsset();
  EXPECT_EQ(hat.GetItem(), nullptr);  // Never in the frame that asked.
  EXPECT_TRUE(hat.LoadFailure().empty());
  ASSERT_TRUE(RunUntil([&] { return hat.GetItem() && hat.GetDeco(); }));
  EXPECT_EQ(live.LiveData<HatType>().size(), 1u);
  EXPECT_EQ(Templates(), 1);
  EXPECT_EQ(hat.GetItem()->Type<HatType>(), HatType::Hat3);
  EXPECT_EQ(hat.GetItem()->itemId, 121);
  EXPECT_FALSE(hat.GetItem()->Owner().IsActiveInHierarchy());  // A template, not a worn model.

  // Released, the entry is gone; the record's loads still hold the models, so asking again refills at once.
  live.Release();
  EXPECT_EQ(hat.GetItem(), nullptr);
  EXPECT_EQ(hat.GetDeco(), nullptr);
  hat.LoadAsset();
  EXPECT_NE(hat.GetItem(), nullptr);
  EXPECT_NE(hat.GetDeco(), nullptr);
}

TEST_F(RegistryTest, HalfALoadedPairIsNamedAsAFailure) {
  struct Case {
    const char* item;
    const char* failure;
  };
  // One wearable cannot be read at all; the other loads but carries no Item, so the failure is
  // found only after loading.
  for (const Case& c : {Case{"items/missing.glb", "items/missing.glb"}, Case{"deco/plain.glb", "has no Item"}}) {
    live.Init();
    HatData broken = hat;
    broken.afItem = c.item;
    broken.LoadAsset();
    ASSERT_TRUE(RunUntil([&] { return !broken.LoadFailure().empty(); })) << c.item;
    EXPECT_NE(broken.GetDeco(), nullptr);  // The shelf model came first, and alone.
    EXPECT_EQ(broken.GetItem(), nullptr);
    EXPECT_THAT(broken.LoadFailure(), testing::HasSubstr(c.failure));
    broken.ReleaseAsset();
  }
}

TEST_F(RegistryTest, APresetThatWaitsOnAFailedLoadReportsItAndEnds) {
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  config.Catalog<HatType>() = std::make_shared<ScriptableHat>();
  config.Catalog<HatType>()->list = {HatData{}, hat};
  config.Catalog<HatType>()->list[1].afItem = "items/missing.glb";
  Object& figure = Object::Create("Figure");
  Character& character = figure.Add<Character>();
  character.config = &config;
  character.hatHolder = &figure.AddChild("hatHolder");
  character.StartRoutine(character.ie_WearPreset(HatType::Hat3));
  ASSERT_TRUE(RunUntil([&] { return Logged("it is not worn"); }));
  // The message can appear before the routine has ended, so one more frame lets it finish and
  // leave the scheduler before the count.
  RunFrame();
  EXPECT_EQ(Scheduler::Get().RoutineCount(), 0u);
  EXPECT_EQ(character.Worn<HatType>(), HatType::None);

  // The same routine with a loadable record wears it.
  config.Catalog<HatType>()->list[1].afItem = hat.afItem;
  // The record object is the one that failed before, so its failure must not stick once the
  // address is changed.
  character.StartRoutine(character.ie_WearPreset(HatType::Hat3));
  ASSERT_TRUE(RunUntil([&] { return character.Worn<HatType>() == HatType::Hat3; }));
  EXPECT_EQ(character.hatHolder->ChildCount(), 1);
}

TEST_F(RegistryTest, ModelsAreNewInstancesOfLoadedItemsOnly) {
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  config.Catalog<HairType>() = std::make_shared<ScriptableHair>();
  HairData hair;
  hair.type = HairType::Hair5;
  config.Catalog<HairType>()->list = {HairData{}, hair};
  Item* sample = live.AddTemplate(test::ItemModel({{"itemType", "Hair"}, {"type", "Hair2"}}), "hair2");
  config.hair2Sample = sample;

  // Hair2 is the sample's, loaded or not; None and what is not loaded give nothing.
  Object* hair2 = config.EnumToItem(HairType::Hair2);
  ASSERT_NE(hair2, nullptr);
  EXPECT_EQ(hair2->GetInChildren<Item>()->Type<HairType>(), HairType::Hair2);
  EXPECT_NE(hair2->GetInChildren<Item>(), sample);
  EXPECT_TRUE(hair2->IsActiveInHierarchy());
  EXPECT_EQ(config.EnumToItem(HairType::None), nullptr);
  EXPECT_EQ(config.EnumToItem(HairType::Hair5), nullptr);
  EXPECT_EQ(config.EnumToMaterial(ShirtType::None), nullptr);

  // Filing the entry by hand takes the place of a finished load. The sample is a Hair2 model, so
  // what counts here is that each call gives its own instance, not which type it carries.
  live.LiveData<HairType>()[HairType::Hair5] = DecoAndItem(nullptr, sample);
  Object* first = config.EnumToItem(HairType::Hair5);
  Object* second = config.EnumToItem(HairType::Hair5);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace sashay
