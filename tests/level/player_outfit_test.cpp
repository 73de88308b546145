/*
 * Drives one PlayerController through the outfit side of a level: wearing and judging items,
 * totting up the score, applying packs and saved presets, walking the stage and resetting. A test
 * registers items with Stock or Record, sets up the fixture's shared config, map, screens and save
 * state, calls the player and reads its fields back. Items from Stock are expected on the figure
 * as soon as the call returns, while those from Record are waited for with RunUntil. Where
 * something must not happen, a fixed stretch of time runs before the check.
 */
#include <set>

#include "catalog/style_data.h"
#include "figures_fixture.h"
#include "level/player_controller.h"

namespace sashay {
namespace {

// The pixels are all alike because the tests compare textures with the very entries of config.
// Which picture was picked matters, not how it looks.
TexturePtr Picture() { return Texture::FromImage({{1, 1}, {255, 255, 255, 255}}); }

// The default member initialisers run before the constructor body, so the player already exists
// when the body fills config and wires the head mesh.
class PlayerOutfitTest : public test::FiguresTest {
 protected:
  PlayerOutfitTest() {
    for (TexturePtr& icon : config.categoryIcons) icon = Picture();
    config.perBg = Picture();
    config.nbBg = Picture();
    // The head shares the fifth skin mesh. at() throws if the figure has fewer than five, so a
    // changed figure fails here and not later in a material check.
    player.skinHeadMesh = player.listSkinMesh.at(4);
  }

  // points and categoryIcons are both indexed by the enum's own value, so reordering ItemType
  // moves the two together.
  std::size_t Slot(ItemType type) const { return static_cast<std::size_t>(type); }

  PlayerController& player = NewPlayer();
  // The fallback to pack 0 reads this manager's styleList, which the tests that need it fill
  // before they call SetupPreset or ResetPlayer.
  CustomStyleManager& styles = Object::Create("CustomStyleManager").Add<CustomStyleManager>();
};

TEST_F(PlayerOutfitTest, TheBadgeJudgesWhatIsWornAgainstItsCategorysBar) {
  struct Case {
    const Item* item;
    ItemType type;
    int points;
    bool isPerfect;
  };
  // The bar differs by category: a full dress is good with 4 and perfect with 5, yet a hat is
  // perfect with 3. The table keeps the addresses of what Stock returns, so an earlier item has to
  // stay where it is while later ones are added.
  const Case cases[] = {
      {&Stock(FullDressType::Dress2, 4), ItemType::FullDress, 4, false},
      {&Stock(FullDressType::Dress4, 5), ItemType::FullDress, 5, true},
      {&Stock(HatType::Hat5, 3), ItemType::Hat, 3, true},
      {&Stock(NeckType::Necklace2, 2), ItemType::Neck, 2, false},
      {&Stock(EmotionType::Emotion3, 3, {{"mate", "Cloth"}}), ItemType::Emotion, 0, true},
  };
  for (const Case& each : cases) {
    player.ChooseClothesType(*each.item);
    player.InstantJudge(*each.item);
    EXPECT_EQ(player.rateTxt->text, each.isPerfect ? "PERFECT" : "GOOD") << EnumName(each.type);
    EXPECT_EQ(player.rateBg->sprite.texture, each.isPerfect ? config.perBg : config.nbBg);
    EXPECT_EQ(player.rateicon->sprite.texture, config.categoryIcons[Slot(each.type)]);
    // The second dress replaces the first one's points in the slot, giving 5 and not 4 + 5.
    EXPECT_EQ(player.points[Slot(each.type)], each.points) << EnumName(each.type);  // An emotion stores none.
  }

  // The badge rises from 1.5 to 2 and fades out in 2 s; a new judgement starts it over.
  EXPECT_EQ(player.rateGroup->Owner().LocalPosition(), Vec3(0, 1.5f, 0));
  EXPECT_EQ(player.rateGroup->alpha, 1);
  // Half of the 2 s fade leaves alpha at 0.5. A frame of 1/60 s changes it by about 0.008, so the
  // tolerance allows for a frame or two.
  RunSeconds(1);
  EXPECT_NEAR(player.rateGroup->alpha, 0.5f, 0.02f);
  // Judged again in mid-fade: if the first animation went on running beside the new one, it would
  // pull the height and alpha away from their starting values.
  player.InstantJudge(*cases[0].item);
  EXPECT_EQ(player.rateGroup->Owner().LocalPosition(), Vec3(0, 1.5f, 0));
  EXPECT_EQ(player.rateGroup->alpha, 1);
  // Slightly more than 2 s, so the last frame of the animation has surely run.
  RunSeconds(2.05);
  EXPECT_NEAR(player.rateGroup->Owner().LocalPosition().y, 2, 1e-4f);
  EXPECT_EQ(player.rateGroup->alpha, 0);
}

TEST_F(PlayerOutfitTest, TheTitleFollowsTheStarsEarned) {
  // A colour that no title uses, so the first case can show that too few stars leave the colour
  // alone.
  player.titTxt->color = Rgb(0x123456);
  struct Case {
    int stars;
    const char* text;
    Color color;
  };
  // The order matters for the last case: 0 stars clears the text but keeps the colour QUEEN has
  // just set. The pairs 4 and 5, 99 and 100, 499 and 500 each pin a threshold from both sides.
  for (const Case& each :
       {Case{4, "", Rgb(0x123456)}, Case{5, "AMATEUR", Rgb(0xFFFFFF)}, Case{99, "STYLISH", Rgb(0x9BFD38)},
        Case{100, "ICON", Rgb(0xEDFF2D)}, Case{274, "IDOL", Rgb(0xED88FD)}, Case{499, "STAR", Rgb(0xF57358)},
        Case{500, "QUEEN", Rgb(0xF8D04F)}, Case{0, "", Rgb(0xF8D04F)}}) {
    Save().starEarn = each.stars;
    player.SetupTitle();
    EXPECT_EQ(player.titTxt->text, each.text) << each.stars;
    EXPECT_EQ(player.titTxt->color, each.color) << each.stars;
  }
}

TEST_F(PlayerOutfitTest, TheScoreCountsTenCategoriesAndOneToFiveMore) {
  std::set<int> scores;
  // With nothing worn only the random 1 to 5 is left. If the five values are equally likely, the
  // chance that 200 draws miss one is about 2 in 10^19.
  for (int i = 0; i < 200; ++i) {
    player.CalculateScore();
    scores.insert(player.totalScore);
  }
  EXPECT_EQ(scores, (std::set<int>{1, 2, 3, 4, 5}));

  // The items add up to 3 + 8 + 2 = 13. Were the emotion's 5 counted too, 18 / 5 x 2 = 7.2 would
  // round up to 8 and the scores would run from 9 to 13.
  player.ChooseClothesType(Stock(HatType::Hat6, 3));
  player.ChooseClothesType(Stock(FullDressType::Dress5, 8));
  player.ChooseClothesType(Stock(GlassType::Glass3, 2));
  player.ChooseClothesType(Stock(EmotionType::Emotion6, 5, {{"mate", "Cloth"}}));  // Not counted.
  scores.clear();
  for (int i = 0; i < 200; ++i) {
    player.CalculateScore();
    scores.insert(player.totalScore);
  }
  EXPECT_EQ(scores, (std::set<int>{7, 8, 9, 10, 11}));  // ceiling(13 / 5 x 2) = 6, plus 1 to 5
  EXPECT_EQ(player.points[Slot(ItemType::FullDress)], 8);
  EXPECT_EQ(player.points[Slot(ItemType::Emotion)], 0);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PlayerOutfitTest, APackWearsWhatItNamesAndLeavesTheRest) {
  const Item& skirt = Stock(SkirtType::Skirt3, 1, {{"wearType", "ModelType"}});
  Stock(ShoeType::Shoe6, 1, {{"wearType", "AdvancedType"}});
  Stock(GlassType::Glass4, 1);
  // The three parts the pack names are only recorded, so they arrive some time after
  // WearPlayerPreset has returned.
  Record(EmotionType::Emotion7, 1, {{"mate", "Cloth"}});
  Record(ShirtType::Shirt9, 1, {{"wearType", "ModelType"}});
  Record(HairType::Hair9, 1);
  player.ChooseClothesType(skirt);
  player.WearClothes(ShoeType::Shoe6);
  player.WearClothes(GlassType::Glass4);
  // Without an advanced shoe on the figure here, the later check that it came off would prove
  // nothing.
  ASSERT_TRUE(player.itemAdvancedShoe);

  // Shoe, glasses and skirt stay at their defaults: the first two must come off, the skirt must
  // not.
  StyleData pack;
  pack.type = StyleType::OutfitPack;
  pack.emoType = EmotionType::Emotion7;
  pack.shirtType = ShirtType::Shirt9;
  pack.hairType = HairType::Hair9;
  pack.isUseDefaultHair = false;
  pack.hairColor = Rgb(0x8A4B2A);
  pack.skinColorCode = 1;
  player.WearPlayerPreset(pack);
  // What the pack has none of comes off at once, but a skirt stays.
  EXPECT_FALSE(player.itemAdvancedShoe);
  // The player lets go of the shoe within the call, but its object needs a frame to leave the
  // holder.
  RunFrame();
  EXPECT_EQ(player.advancedShoe->ChildCount(), 0);
  EXPECT_EQ(player.Worn<GlassType>(), GlassType::None);
  // skinColorCode is an index into both material lists, so 1 has to show on the body and on the
  // head.
  EXPECT_EQ(player.listSkinMesh[0]->Material(0), config.listSkinMat[1]);
  EXPECT_EQ(player.skinHeadMesh->Material(0), config.listFaceMat[1]);
  ASSERT_TRUE(RunUntil([&] {
    return player.Worn<HairType>() == HairType::Hair9 && player.Worn<ShirtType>() == ShirtType::Shirt9 &&
           player.Worn<EmotionType>() == EmotionType::Emotion7;
  }));
  // Checked only after every part has arrived, so a late shirt that took the skirt off would be
  // noticed.
  EXPECT_EQ(player.Worn<SkirtType>(), SkirtType::Skirt3);
  EXPECT_EQ(player.hairMaterial->color, Rgb(0x8A4B2A));
  EXPECT_EQ(player.hairHolder->ChildCount(), 1);

  // A title wears nothing, only its skin.
  StyleData title;
  // The title names a hat and no hair. If it were worn like a pack, Hair9 would come off; its
  // untouched skinColorCode brings back material 0.
  title.type = StyleType::Title;
  title.hatType = HatType::Hat1;
  player.WearPlayerPreset(title);
  RunFrame();
  EXPECT_EQ(player.Worn<HairType>(), HairType::Hair9);
  EXPECT_EQ(player.listSkinMesh[0]->Material(0), config.listSkinMat[0]);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PlayerOutfitTest, TheStartOutfitFallsBackToPackZeroAndOnlyTheSavedEffectIsWorn) {
  Record(HatType::Hat7, 1);
  StyleData first;
  first.type = StyleType::OutfitPack;
  first.hatType = HatType::Hat7;
  styles.styleList = {first};
  // Writes a scene of one node whose extras carry isTop, the flag that decides between the top and
  // the back holder, and returns a style that points at the file.
  const auto effect = [&](const std::string& name, bool isTop) {
    Write("effects/" + name + ".glb",
          test::Glb({{"asset", {{"version", "2.0"}}},
                     {"scene", 0},
                     {"scenes", {{{"nodes", {0}}}}},
                     {"nodes", {{{"name", name}, {"extras", {{"effect", {{"isTop", isTop}}}}}}}}}));
    StyleData worn;
    worn.type = StyleType::Effect;
    worn.effectPrefab = "effects/" + name + ".glb";
    return worn;
  };

  // The title pass puts hearts on the top holder and the effect pass puts them on the back, so the
  // count after the loop shows that the second effect removed the first.
  for (const StyleType saved : {StyleType::Title, StyleType::Effect}) {
    Save().curOutfit = StyleData{};
    Save().curOutfit->type = saved;
    Save().curEffect = effect("hearts", saved == StyleType::Title);
    // Takes off the hat of the first pass, which would otherwise still be there when the second
    // expects none.
    player.WearClothes(HatType::None);
    player.SetupPreset();
    Object& holder = *(saved == StyleType::Title ? player.effectTopHold : player.effectBackHold);
    ASSERT_TRUE(RunUntil([&] { return holder.ChildCount() == 1; }));
    if (saved == StyleType::Title) {
      EXPECT_EQ(Save().curOutfit->type, StyleType::OutfitPack);  // Pack 0 in its place.
      ASSERT_TRUE(RunUntil([&] { return player.Worn<HatType>() == HatType::Hat7; }));
    } else {
      // There is no event to wait for when nothing should be worn, so a wrongly started load gets
      // half a second to show itself.
      RunSeconds(0.5);
      EXPECT_EQ(player.Worn<HatType>(), HatType::None);  // An effect in the outfit's place wears no outfit.
    }
  }
  EXPECT_EQ(player.effectTopHold->ChildCount(), 0);  // One effect at a time.

  // An effect is worn only from the effect record; none takes it off.
  Save().curEffect->type = StyleType::OutfitPack;
  // Nothing is written at this path. As the record's type is no longer Effect, the path has to be
  // passed over and the hearts on the back stay.
  Save().curEffect->effectPrefab = "effects/nowhere.glb";
  player.SetupPreset();
  RunSeconds(0.5);
  EXPECT_EQ(player.effectBackHold->ChildCount(), 1);
  player.WearEffect("");
  RunFrame();
  EXPECT_EQ(player.effectBackHold->ChildCount(), 0);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(PlayerOutfitTest, TheCatwalkHoldsAtThePosePointOneSecondOrFourWithAPose) {
  map.startCatwalkPos = {0, 0, -2};
  map.performPos = {0, 0, 3};
  map.endCatwalkPos = {3, 0, 3};
  for (const std::string pose : {"", "Dance"}) {
    screens.chosenAnim = pose;
    // Set on each pass, so finding it false later shows that reaching the pose point switched it
    // off.
    screens.arePosesClickable = true;
    // Drops the canvases of the first walk, so the second has to bring up a curtain of its own.
    screens.opened.clear();
    player.MoveToStage();
    EXPECT_TRUE(player.isPerforming);
    EXPECT_NEAR(glm::distance(player.trans->Position(), map.startCatwalkPos), 0, 0.05f);
    player.DoCatwalk();
    ASSERT_TRUE(RunGameUntil([&] { return glm::distance(player.trans->Position(), map.performPos) < 0.2f; }, 5));
    const double arrived = Time::Now();
    RunFrame();
    EXPECT_FALSE(screens.arePosesClickable);
    EXPECT_EQ(player.anim->CurrentState(), pose.empty() ? "Move" : pose);
    // Arrival counts within 0.2 and departure beyond 0.25; the gap keeps a small wobble at the
    // edge from ending the hold. The measured time includes a little walking on both sides, which
    // the extra 0.5 s allows for.
    ASSERT_TRUE(RunGameUntil([&] { return glm::distance(player.trans->Position(), map.performPos) > 0.25f; }, 6));
    const double held = Time::Now() - arrived;
    const double wait = pose.empty() ? 1 : 4;
    EXPECT_GT(held, wait) << pose;
    EXPECT_LT(held, wait + 0.5) << pose;
    EXPECT_EQ(player.anim->CurrentState(), "Move");
    ASSERT_TRUE(RunGameUntil([&] { return screens.IsShown(CanvasID::CanvasCurtain); }, 5));
    EXPECT_EQ(screens.closed.back(), CanvasID::CanvasRatePerformance);
  }
}

TEST_F(PlayerOutfitTest, TheResetBringsTheFigureBackToTheEntranceInItsSavedOutfit) {
  Record(HatType::Hat8, 1);
  StyleData first;
  first.type = StyleType::OutfitPack;
  first.hatType = HatType::Hat8;
  styles.styleList = {first};
  // Entrance and catwalk start lie far apart, so the position check can't pass with the figure
  // still on the stage.
  map.initPos->SetPosition({-2, 0, -4});
  map.startCatwalkPos = {5, 0, 5};
  player.ChooseClothesType(Stock(BagType::Bag3, 2));
  player.ChangePlayerColor(config.listSkinMat[1], config.listFaceMat[1]);
  // Scored before the reset, so that the bag's slot has something to lose.
  player.CalculateScore();
  player.MoveToStage();
  player.model->SetEulerAngles({0, 60, 0});
  player.mainCircle->Owner().SetActive(true);

  player.ResetPlayer();
  EXPECT_FALSE(player.isPerforming);
  EXPECT_EQ(player.Worn<BagType>(), BagType::None);
  EXPECT_EQ(player.listSkinMesh[0]->Material(0), config.listSkinMat[0]);
  EXPECT_NEAR(glm::distance(player.trans->Position(), map.initPos->Position()), 0, 0.05f);
  EXPECT_EQ(player.model->LocalRotation(), kNoRotation);
  EXPECT_FALSE(player.mainCircle->Owner().IsActiveSelf());
  EXPECT_EQ(player.points[Slot(ItemType::Bag)], 0);
  EXPECT_EQ(player.anim->CurrentState(), "Move");
  // Only pack 0 names Hat8, so seeing it shows that the reset dressed the figure again after
  // stripping it. The hat is only recorded and has to be waited for.
  ASSERT_TRUE(RunUntil([&] { return player.Worn<HatType>() == HatType::Hat8; }));
}

}  // namespace
}  // namespace sashay
