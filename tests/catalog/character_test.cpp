/*
 * Dresses a figure and checks what it then wears, shows and plays. The fixture binds a test model
 * to a Character, and Stock registers an item in both the config's catalog and the live data.
 * Tests then dress the figure by item through ChooseClothesType or by type through WearClothes,
 * and read the result from the worn types, the holders' children, the mesh materials and the
 * visible meshes. Children are counted after a RunFrame, which lets removed models go. The last
 * test does without the fixture and poses a preview model by style.
 */
#include "catalog/character.h"

#include "catalog/achie_model.h"
#include "support/figure_model.h"
#include "wardrobe_fixture.h"

namespace sashay {
namespace {

using test::FigureModel;
using test::WardrobeTest;

class FigureTest : public WardrobeTest {
 protected:
  // The members declared at the end of the class are initialised before this body runs, so figure
  // and config can be used here. The materials are made separately, so that later checks can tell
  // them apart by identity.
  FigureTest() {
    config.baseHead = Material::Make();
    config.listSkinMat = {Material::Make(Rgb(0xF2C9A8))};
    Object& model = InstantiateModel(FigureModel(), &figure.Owner(), "model");
    figure.config = &config;
    figure.Bind(model);
  }

  // A catalog record and a loaded template for the type, from an item of these fields.
  template <ItemTypeEnum E>
  Item& Stock(E type, Json item) {
    // This must be a reference: assigning through it installs the new catalog in the config
    // itself. Later calls for the same category find it there and append their record.
    auto& catalog = config.Catalog<E>();
    if (!catalog) catalog = std::make_shared<ItemCatalog<E>>();
    ItemRecord<E> record;
    record.type = type;
    catalog->list.push_back(record);
    // Category and type are filled in from the template argument, so callers pass only the fields
    // their test is about.
    item["itemType"] = EnumName(kCategoryOf<E>);
    item["type"] = EnumName(type);
    Item* made = live.AddTemplate(test::ItemModel(item), std::string(EnumName(type)));
    // The decoration is an empty model. The item returned is the template, whose materials the
    // tests compare with those on the figure.
    live.LiveData<E>()[type] = DecoAndItem(std::make_shared<ModelData>(), made);
    return *made;
  }

  // Looks at the whole chain of parents, so a mesh counts as hidden whether its own object or one
  // above it is switched off.
  bool Shown(const Ref<SkinnedMeshRenderer>& mesh) const { return mesh->Owner().IsActiveInHierarchy(); }

  // Initialised in this order, after the WardrobeTest base. They are references to objects made
  // elsewhere, so the fixture does not delete them.
  GameLiveData& live = NewRegistry();
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  Character& figure = Object::Create("Player").Add<Character>();
};

TEST_F(FigureTest, BindsEveryFieldByTheModelsMarks) {
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(figure.advancedScarf->name, "advancedScarf");
  EXPECT_EQ(figure.bodyTopMesh->Owner().name, "bodyTopMesh");
  // The skin pieces are held by their number, Skin7 at index 7, and later tests rely on those
  // places.
  ASSERT_EQ(figure.listSkinMesh.size(), 9u);
  EXPECT_EQ(figure.listSkinMesh[7]->Owner().name, "Skin7");
  ASSERT_TRUE(figure.anim);
  EXPECT_EQ(figure.anim->CurrentState(), "Move");
}

TEST_F(FigureTest, ADressTakesShirtAndSkirtOffAndTheyTakeItOff) {
  // The shirt is a material and the skirt a model, so the dress has to undo both kinds of wear:
  // paint on the meshes and a child in a holder.
  const Item& shirt = Stock(ShirtType::Shirt1, {{"wearType", "MaterialType"}, {"mate", "Cloth"}});
  const Item& skirt = Stock(SkirtType::Skirt1, {{"wearType", "ModelType"}});
  Stock(FullDressType::Dress1, {{"wearType", "AdvancedType"}, {"isHideBody", true}, {"isHideUpperArm", true}});
  figure.ChooseClothesType(shirt);
  figure.ChooseClothesType(skirt);
  EXPECT_EQ(figure.Worn<ShirtType>(), ShirtType::Shirt1);
  EXPECT_EQ(figure.bodyTopMesh->Material(0), shirt.mate);  // Painted, not placed.
  EXPECT_EQ(figure.leftArmDownMesh->Material(0), shirt.mate);
  EXPECT_EQ(figure.shirtHolder->ChildCount(), 0);
  EXPECT_EQ(figure.skirtHolder->ChildCount(), 1);

  figure.WearClothes(FullDressType::Dress1);
  RunFrame();
  EXPECT_EQ(figure.Worn<ShirtType>(), ShirtType::None);
  EXPECT_EQ(figure.Worn<SkirtType>(), SkirtType::None);
  EXPECT_EQ(figure.Worn<FullDressType>(), FullDressType::Dress1);
  EXPECT_EQ(figure.skirtHolder->ChildCount(), 0);
  EXPECT_EQ(figure.advancedDress->ChildCount(), 1);
  EXPECT_EQ(figure.bodyTopMesh->Material(0), nullptr);
  EXPECT_EQ(figure.bodyTopMesh->Material(1), config.listSkinMat[0]);  // Bare legs in the default skin.
  // Each hide flag covers a garment mesh and its skin: isHideBody takes bodyTopMesh and piece 0,
  // isHideUpperArm the upper arm and piece 7. The lower arm stays visible because this dress does
  // not set isHideLowerArm.
  EXPECT_FALSE(Shown(figure.bodyTopMesh));
  EXPECT_FALSE(Shown(figure.listSkinMesh[0]));
  EXPECT_FALSE(Shown(figure.rightArmUpMesh));
  EXPECT_FALSE(Shown(figure.listSkinMesh[7]));
  EXPECT_TRUE(Shown(figure.leftArmDownMesh));
  ASSERT_TRUE(figure.itemDress);
  EXPECT_EQ(figure.itemDress->anim->Controller(), figure.anim->Controller());  // It moves with the body.

  // A skirt takes the dress off, and leaves no shirt: the dress had taken it.
  figure.ChooseClothesType(skirt);
  RunFrame();
  EXPECT_EQ(figure.Worn<FullDressType>(), FullDressType::None);
  EXPECT_EQ(figure.Worn<SkirtType>(), SkirtType::Skirt1);
  EXPECT_EQ(figure.Worn<ShirtType>(), ShirtType::None);
  EXPECT_EQ(figure.advancedDress->ChildCount(), 0);
  EXPECT_TRUE(Shown(figure.bodyTopMesh));
  EXPECT_TRUE(Shown(figure.rightArmUpMesh));
}

TEST_F(FigureTest, AnAnimatedShirtHidesWhatItCoversUntilAnotherWearShowsIt) {
  const Item& coat =
      Stock(ShirtType::Coat1,
            {{"wearType", "AdvancedType"}, {"isHideBody", true}, {"isHideUpperArm", true}, {"isHideLowerArm", true}});
  const Item& tee = Stock(ShirtType::Shirt2, {{"wearType", "ModelType"}});
  const Item& skirt = Stock(SkirtType::Skirt2, {{"wearType", "MaterialType"}, {"mate", "Cloth"}});
  // The coat goes on afresh in each pass, first followed by the skirt and then by the tee. Either
  // must bring the covered meshes back, so the second pass also shows that the coat can hide them
  // again.
  for (const Item* second : {&skirt, &tee}) {
    figure.ChooseClothesType(coat);
    EXPECT_FALSE(Shown(figure.bodyTopMesh));
    EXPECT_FALSE(Shown(figure.leftArmDownMesh));
    ASSERT_TRUE(figure.itemAdvancedShirt);
    // The garment runs on the body's controller, so that they move alike.
    EXPECT_EQ(figure.itemAdvancedShirt->anim->Controller(), figure.anim->Controller());
    figure.ChooseClothesType(*second);
    RunFrame();
    EXPECT_TRUE(Shown(figure.bodyTopMesh)) << EnumName(second->itemType);
    EXPECT_TRUE(Shown(figure.listSkinMesh[8]));
    EXPECT_TRUE(Shown(figure.leftArmUpMesh));
  }
  EXPECT_EQ(figure.Worn<ShirtType>(), ShirtType::Shirt2);
  // The skirt from the first pass is still worn after the second coat and the tee.
  EXPECT_EQ(figure.Worn<SkirtType>(), SkirtType::Skirt2);  // Shirt and skirt go together.
  EXPECT_EQ(figure.shirtHolder->ChildCount(), 1);
  EXPECT_EQ(figure.advancedShirt->ChildCount(), 0);
}

TEST_F(FigureTest, AWearWithNoHolderForItLeavesNoModelStanding) {
  const Item& hat = Stock(HatType::Hat1, {{"wearType", "ModelType"}});
  const Item& skirt = Stock(SkirtType::Skirt1, {{"wearType", "ModelType"}});
  const Item& coat = Stock(ShirtType::Coat1, {{"wearType", "AdvancedType"}});
  const Item& necklace = Stock(NeckType::Necklace1, {{"wearType", "ModelType"}});
  // Each holder cleared is the one its item would use: the coat is of AdvancedType, so it needs
  // advancedShirt and not shirtHolder.
  figure.hatHolder = nullptr;
  figure.skirtHolder = nullptr;
  figure.advancedShirt = nullptr;
  figure.neckHolder = nullptr;
  // Counted after stocking, so templates cannot upset the comparison: any difference at the end is
  // a model left over from a failed wear.
  const std::size_t items = Scene::FindAll<Item>().size();
  for (const Item* item : {&hat, &skirt, &coat, &necklace}) figure.ChooseClothesType(*item);
  RunFrame();
  EXPECT_EQ(Scene::FindAll<Item>().size(), items);
  EXPECT_EQ(figure.Worn<HatType>(), HatType::None);
  EXPECT_EQ(figure.Worn<SkirtType>(), SkirtType::None);
  EXPECT_EQ(figure.Worn<ShirtType>(), ShirtType::None);
  EXPECT_EQ(figure.Worn<NeckType>(), NeckType::None);
}

TEST_F(FigureTest, AFaceWithoutClosedEyesStopsTheBlink) {
  const Item& winking = Stock(EmotionType::Emotion1, {{"mate", "Cloth"}, {"mateClose", "Closed"}});
  const Item& staring = Stock(EmotionType::Emotion2, {{"mate", "Cloth"}});
  RunFrame();  // Start: the blink begins.
  figure.WearClothes(EmotionType::Emotion1);
  EXPECT_EQ(figure.headMesh->Material(0), winking.mate);
  // The eyes are closed at 5.05 s and open again at about 5.3 s, so the checks fall on either side
  // of a short blink.
  RunSeconds(5.05);
  EXPECT_EQ(figure.headMesh->Material(0), winking.mateClose);
  RunSeconds(0.25);
  EXPECT_EQ(figure.headMesh->Material(0), winking.mate);

  figure.WearClothes(EmotionType::Emotion2);
  // The same wait that brought the closed eyes before now changes nothing, as this face has no
  // mateClose.
  RunSeconds(5);
  EXPECT_EQ(figure.headMesh->Material(0), staring.mate);

  figure.WearClothes(EmotionType::None);
  EXPECT_EQ(figure.Worn<EmotionType>(), EmotionType::None);
  EXPECT_EQ(figure.headMesh->Material(0), config.baseHead);
  // Without a face the closed eyes fall back to the bare head too, so no material of an earlier
  // face lingers.
  EXPECT_EQ(figure.eyeCloseMatCurrent, config.baseHead);
}

TEST_F(FigureTest, RefreshRestartsTheBodyAndPlaysOnEveryAnimatedItem) {
  Stock(ShoeType::Shoe1, {{"wearType", "AdvancedType"}});
  figure.WearClothes(ShoeType::Shoe1);
  figure.RefreshAnim("Cheer");
  EXPECT_EQ(figure.anim->CurrentState(), "Cheer");
  EXPECT_EQ(figure.itemAdvancedShoe->anim->CurrentState(), "Cheer");
  // An empty name stands for the default state, Move.
  figure.RefreshAnim("");
  EXPECT_EQ(figure.anim->CurrentState(), "Move");

  std::map<std::string, int> counts;
  // Five names over 5000 draws should come up 1000 times each. The standard deviation is about 28,
  // so a margin of 150 is over five of them, and an even choice will hardly ever fail.
  for (int i = 0; i < 5000; ++i) ++counts[Character::ChooseFunAnim()];
  ASSERT_EQ(counts.size(), 5u);
  for (const auto& [name, count] : counts) EXPECT_NEAR(count, 1000, 150) << name;
}

TEST_F(WardrobeTest, APreviewPosesOnceHalfASecondAfterItsLastChange) {
  NewRegistry();
  GameConfig& config = Object::Create("Config").Add<GameConfig>();
  AchieModel& preview = Object::Create("Preview").Add<AchieModel>();
  preview.config = &config;
  preview.Bind(InstantiateModel(FigureModel(), &preview.Owner(), "model"));
  // Put there by hand, so that there is something for the outfit pack to take off.
  preview.glassHolder->AddChild("glasses");
  StyleData title;
  title.type = StyleType::Title;
  StyleData pack;
  pack.type = StyleType::OutfitPack;

  preview.ChangeSelf(&title);
  EXPECT_TRUE(std::ranges::count(problems, "default aaa") == 0);  // An info line, not a problem.
  RunSeconds(0.3);
  preview.ChangeSelf(&pack);  // Glasses of None come off at once.
  RunFrame();
  EXPECT_EQ(preview.glassHolder->ChildCount(), 0);
  // About 0.6 s have now passed since the first change but only 0.3 s since the second, so a delay
  // that was not restarted would have posed already. The further 0.25 s below bring the second to
  // about 0.55 s, past its half second.
  RunSeconds(0.3);
  EXPECT_EQ(preview.anim->CurrentState(), "Move");  // The first pose was dropped.
  RunSeconds(0.25);
  EXPECT_NE(preview.anim->CurrentState(), "Move");
}

}  // namespace
}  // namespace sashay
