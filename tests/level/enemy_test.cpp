/*
 * Checks the opponents singly and as a roster, from the names and outfits they are dealt to their
 * walks in turn. The roster's list is also the catwalk order, and curCandidate is the index of the
 * next to walk, so it already stands at 1 while the first is walking. Outfits load over several
 * frames, so their records must be stocked before the roster deals them, and tests wait until they
 * are worn. Timed steps are checked shortly before and after the expected moment.
 */
#include "level/enemy.h"

#include <cctype>
#include <set>

#include "figures_fixture.h"

namespace sashay {
namespace {

class EnemyTest : public test::FiguresTest {
 protected:
  // Three distinct places, so a figure's position tells whether it waits at the start, performs or
  // has finished.
  EnemyTest() {
    map.startCatwalkPos = {0, 0, 0};
    map.performPos = {0, 0, 5};
    map.endCatwalkPos = {3, 0, 5};
  }

  // Opponents standing apart near the entrance, in catwalk order.
  void NewRoster(int count) {
    for (int i = 0; i < count; ++i)
      roster.enemyList.emplace_back(&NewEnemy(fmt::format("Enemy{}", i), {static_cast<float>(i) - 8, 0, -4}));
  }

  // Records for every type of the starting outfits.
  void StockStartingOutfits() {
    // The outfits are drawn from these pools, so each type needs a record, whichever one a run
    // happens to draw.
    const auto stock = [&](const auto& pool, Json item = Json::object()) {
      for (const auto type : pool) Record(type, 1, item);
    };
    stock(EnemyManager::presetEmo, {{"mate", "Cloth"}});
    stock(EnemyManager::presetShirt);
    stock(EnemyManager::presetSkirt);
    stock(EnemyManager::presetShoe);
    stock(EnemyManager::presetHair);
  }

  // Uses at(), so an index past the roster throws instead of reading outside the list.
  Enemy& At(int i) { return *roster.enemyList.at(static_cast<std::size_t>(i)); }

  EnemyManager& roster = Object::Create("EnemyManager").Add<EnemyManager>();
};

TEST_F(EnemyTest, TheRosterDealsDistinctNamesTitlesAndAStartingOutfit) {
  std::set<std::string> names;
  for (const std::string& name : NameUtility::NAME_LIST) {
    EXPECT_GE(name.size(), 2u);
    EXPECT_LE(name.size(), 11u);
    EXPECT_TRUE(std::ranges::all_of(name, [](unsigned char c) { return std::isalpha(c); })) << name;
    EXPECT_NE(name, kPlayerCandidateName);
    names.insert(name);
  }
  // The set drops repeats, so equal sizes mean that no name is listed twice.
  EXPECT_EQ(names.size(), NameUtility::NAME_LIST.size());

  StockStartingOutfits();
  NewRoster(5);
  // Checks five categories on each opponent. It is handed to RunUntil below, because the outfits
  // arrive some frames after the deal.
  const auto dressed = [&] {
    return std::ranges::all_of(roster.enemyList, [](const Ref<Enemy>& enemy) {
      return enemy->Worn<EmotionType>() != EmotionType::None && enemy->Worn<ShirtType>() != ShirtType::None &&
             enemy->Worn<SkirtType>() != SkirtType::None && enemy->Worn<ShoeType>() != ShoeType::None &&
             enemy->Worn<HairType>() != HairType::None;
    });
  };
  for (const bool isReset : {false, true}) {
    if (isReset) {
      // A rating to find again after the reset, which clears the outfit but must keep the stars.
      At(0).playerRated = 4;
      roster.ResetAllEnemy();
      EXPECT_FALSE(dressed());  // Undressed at once, the new outfit still loading.
      EXPECT_EQ(At(0).playerRated, 4);
    } else {
      roster.SetupEnemy();
    }
    std::set<std::string> dealt;
    for (const Ref<Enemy>& enemy : roster.enemyList) {
      dealt.insert(enemy->candidateName);
      EXPECT_EQ(enemy->nameTxt->text, enemy->candidateName);
      EXPECT_TRUE(names.contains(enemy->candidateName));
      // Looks the title up by its text, so that the colour is compared with that of the same
      // entry.
      const auto title = std::ranges::find(kTitles, enemy->titTxt->text, &TitleStyle::text);
      ASSERT_NE(title, kTitles.end()) << enemy->titTxt->text;
      EXPECT_EQ(enemy->titTxt->color, title->color);
      EXPECT_TRUE(enemy->isActive);
      EXPECT_EQ(enemy->curState, EnemyState::Wandering);
    }
    EXPECT_EQ(dealt.size(), 5u);
    ASSERT_TRUE(RunUntil(dressed));
    EXPECT_NE(std::ranges::find(EnemyManager::presetHair, At(2).Worn<HairType>()), EnemyManager::presetHair.end());
    EXPECT_NE(std::ranges::find(EnemyManager::presetShirt, At(3).Worn<ShirtType>()), EnemyManager::presetShirt.end());
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(EnemyTest, AnOpponentWearsWhatItFindsTwoSecondsAfterArrivingAtAStockedShelf) {
  Item& glasses = Stock(GlassType::Glass2, 2);
  Shelf& shelf = NewShelf(glasses, {4, 0, 4});
  Shelf& empty = NewShelf(glasses, {-4, 0, 4});
  empty.Clear();
  // The empty shelf comes first, so a pick that did not look at the stock could end there.
  map.glassShelfList = {&empty, &shelf};
  NewRoster(1);
  Enemy& enemy = At(0);
  enemy.Activate();
  EXPECT_EQ(enemy.chosenShelf.Get(), &shelf);  // Every other list stands empty.
  ASSERT_TRUE(RunGameUntil([&] { return enemy.curState == EnemyState::WearingClothes; }, 5));
  // The clothes come 2 s after the arrival: nothing is worn at 1.9 s, and the glasses are on at
  // 2.1 s.
  RunSeconds(1.9);
  EXPECT_EQ(enemy.Worn<GlassType>(), GlassType::None);
  RunSeconds(0.2);
  EXPECT_EQ(enemy.Worn<GlassType>(), GlassType::Glass2);
  // Without a restart the time would stand near 2.1, so a small value shows that it was set back
  // for the next pick.
  EXPECT_LT(enemy.wearingTime, 0.2f);
  EXPECT_EQ(enemy.chosenShelf.Get(), &shelf);  // On to the next pick, which can only be the same shelf.

  // With every shelf empty it wanders about the entrance.
  shelf.Clear();
  enemy.Activate();
  EXPECT_EQ(enemy.curState, EnemyState::Wandering);
  EXPECT_FALSE(enemy.chosenShelf);
  RunSeconds(0.1);
  // The area is 12 units wide in both directions, centred on x -3 and z 0, with 0.01 of slack for
  // rounding.
  EXPECT_LE(enemy.wanderPos.x, 3.01f);
  EXPECT_GE(enemy.wanderPos.x, -9.01f);
  EXPECT_LE(std::abs(enemy.wanderPos.z), 6.01f);
}

TEST_F(EnemyTest, BeforeTheCatwalkTheGapsAreFilledFromStockedShelves) {
  // Gives each list an empty shelf before the stocked one. Stock has to run first, because the
  // second shelf takes the item that it loaded.
  const auto shelfOf = [&](auto type, std::vector<Ref<Shelf>>& list) {
    Shelf& empty = NewShelf(Stock(type, 1), {0, 0, 10});
    empty.Clear();
    list = {&empty, &NewShelf(*config.LoadedItem(type), {0, 0, 10})};
  };
  shelfOf(HatType::Hat3, map.muShelfList);
  shelfOf(SkirtType::Skirt2, map.skirtShelfList);
  shelfOf(ShirtType::Shirt4, map.shirtShelfList);
  shelfOf(ShoeType::Shoe5, map.shoeShelkList);
  shelfOf(HairType::Hair7, map.hairShelfList);
  shelfOf(WingType::Wing1, map.wingShelfList);
  shelfOf(NeckType::Scarf1, map.scarfShelfList);
  shelfOf(BagType::Bag2, map.bagShelfList);
  shelfOf(GlassType::Glass1, map.glassShelfList);
  const Item& dress =
      Stock(FullDressType::Dress3, 6, {{"wearType", "AdvancedType"}, {"isHideBody", true}, {"isHideUpperArm", true}});
  NewRoster(2);
  // Worn before the gaps are filled, so this opponent must end up with neither shirt nor skirt,
  // while the other one gets both.
  At(0).ChooseClothesType(dress);
  // An opponent's dress hides the clothing it covers, never the skin.
  EXPECT_FALSE(At(0).bodyTopMesh->Owner().IsActiveSelf());
  EXPECT_FALSE(At(0).leftArmUpMesh->Owner().IsActiveSelf());
  EXPECT_TRUE(At(0).listSkinMesh[0]->Owner().IsActiveSelf());
  EXPECT_TRUE(At(0).listSkinMesh[1]->Owner().IsActiveSelf());

  roster.WearAllClothes();
  for (const Ref<Enemy>& enemy : roster.enemyList) {
    EXPECT_EQ(enemy->Worn<HatType>(), HatType::Hat3);
    EXPECT_EQ(enemy->Worn<ShoeType>(), ShoeType::Shoe5);
    EXPECT_EQ(enemy->Worn<HairType>(), HairType::Hair7);
    EXPECT_EQ(enemy->Worn<GlassType>(), GlassType::Glass1);
    EXPECT_EQ(enemy->Worn<EmotionType>(), EmotionType::None);
    // Adds up three yes-or-no answers: whichever of wing, scarf and bag is picked, there must be
    // exactly one.
    const int extras = (enemy->Worn<WingType>() != WingType::None) + (enemy->Worn<NeckType>() != NeckType::None) +
                       (enemy->Worn<BagType>() != BagType::None);
    EXPECT_EQ(extras, 1);
  }
  EXPECT_EQ(At(0).Worn<FullDressType>(), FullDressType::Dress3);
  EXPECT_EQ(At(0).Worn<SkirtType>(), SkirtType::None);
  EXPECT_EQ(At(0).Worn<ShirtType>(), ShirtType::None);
  EXPECT_EQ(At(1).Worn<SkirtType>(), SkirtType::Skirt2);
  EXPECT_EQ(At(1).Worn<ShirtType>(), ShirtType::Shirt4);
}

TEST_F(EnemyTest, TheScoreCountsElevenCategoriesAndTheLastStarsGiven) {
  StockStartingOutfits();  // The reset draws a new one.
  NewRoster(1);
  Enemy& enemy = At(0);
  enemy.ChooseClothesType(Stock(HatType::Hat2, 3));
  enemy.ChooseClothesType(Stock(EmotionType::Emotion5, 2, {{"mate", "Cloth"}}));
  enemy.ChooseClothesType(Stock(FullDressType::Dress1, 6));
  enemy.ChooseClothesType(Stock(BagType::Bag1, 2));
  // The points are 3 + 2 + 6 + 2 = 13, with the emotion's 2 among them.
  enemy.CalculateScore();
  EXPECT_EQ(enemy.totalScore, 6);  // ceiling(13 / 5 x 2)
  enemy.playerRated = 3;
  enemy.CalculateScore();
  // The three stars come on top of the 6 from the clothes.
  EXPECT_EQ(enemy.totalScore, 9);

  enemy.SetScoreItem();
  EXPECT_EQ(enemy.points[static_cast<std::size_t>(ItemType::Hat)], 3);
  EXPECT_EQ(enemy.points[static_cast<std::size_t>(ItemType::FullDress)], 6);
  // The emotion has no share in the points kept by category, although its 2 counted in the score
  // above.
  EXPECT_EQ(enemy.points[static_cast<std::size_t>(ItemType::Emotion)], 0);

  // Not rated in the next level: the stars of the last rating still count.
  enemy.ResetEnemy("Ava");
  EXPECT_EQ(enemy.points, decltype(enemy.points){});
  EXPECT_EQ(enemy.Worn<HatType>(), HatType::None);
  enemy.CalculateScore();
  // Nothing is worn now, so the whole score is the 3 stars.
  EXPECT_EQ(enemy.totalScore, 3);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(EnemyTest, EachWalksInTurnWithTheRatingPanelOnTheClockAndThePlayerWalksLast) {
  NewRoster(2);
  PlayerController& player = NewPlayer({-3, 0, 0});
  player.MoveToStage();
  roster.MoveEnemyToStage();
  for (const Ref<Enemy>& enemy : roster.enemyList) {
    EXPECT_NEAR(glm::distance(enemy->Owner().Position(), map.startCatwalkPos), 0, 0.05f);
    EXPECT_EQ(enemy->curState, EnemyState::Idle);
  }
  // The one signal that this test gives: each walk that ends starts the next, and the player
  // follows the last opponent.
  roster.PerformSignal();
  EXPECT_EQ(roster.curCandidate, 1);
  EXPECT_EQ(At(0).curState, EnemyState::Performance);
  EXPECT_EQ(screens.toasts.back(), "Next up is " + At(0).candidateName);

  // The panel opens 2 s into the walk, between this check at 1.95 s and the next at 2.05.
  RunSeconds(1.95);
  EXPECT_FALSE(screens.isRateTableShown);
  RunSeconds(0.1);
  EXPECT_TRUE(screens.isRateTableShown);
  EXPECT_EQ(screens.setups, 1);
  EXPECT_TRUE(screens.photoCou);
  RunSeconds(5.4);  // 7.45 s
  EXPECT_TRUE(screens.isRateTableShown);
  // Counted while the panel is still up, and compared more than a second later, when flashes that
  // went on would have raised it.
  const int flashes = screens.flashes;
  RunSeconds(0.1);
  EXPECT_FALSE(screens.isRateTableShown);
  EXPECT_FALSE(screens.isWhitePanelShown);
  RunSeconds(1);
  EXPECT_EQ(screens.flashes, flashes);  // The flash stopped with the panel.

  // The second opponent's turn begins once the first has reached the end, which is why both are
  // checked here.
  ASSERT_TRUE(RunGameUntil([&] { return roster.curCandidate == 2; }, 10));
  EXPECT_NEAR(glm::distance(At(0).Owner().Position(), map.endCatwalkPos), 0, 0.2f);
  EXPECT_EQ(At(1).curState, EnemyState::Performance);
  ASSERT_TRUE(RunGameUntil([&] { return screens.IsShown(CanvasID::CanvasCurtain); }, 25));
  EXPECT_NEAR(glm::distance(player.Owner().Position(), map.endCatwalkPos), 0, 0.2f);
  EXPECT_EQ(screens.closed.back(), CanvasID::CanvasRatePerformance);
}

TEST_F(EnemyTest, ASkipEndsEveryWalkAndMovesThoseThatHaveEverWalked) {
  NewRoster(3);
  roster.MoveEnemyToStage();
  // Puts them back away from the catwalk, so that being moved by the skip can be told from having
  // been there already.
  for (int i = 0; i < 3; ++i) At(i).PlaceAt({static_cast<float>(i) - 8, 0, -4});
  roster.PerformSignal();
  RunSeconds(1);
  roster.SkipAllCatwalk();
  // The size of the roster, which means that nobody is left to walk.
  EXPECT_EQ(roster.curCandidate, 3);
  EXPECT_NEAR(glm::distance(At(0).Owner().Position(), map.endCatwalkPos), 0, 0.05f);
  for (int i : {1, 2}) EXPECT_NEAR(glm::distance(At(i).Owner().Position(), Vec3(i - 8, 0, -4)), 0, 0.05f) << i;
  // Well past the 2 s at which the first walk would have opened its rating panel.
  RunSeconds(8);
  EXPECT_EQ(screens.setups, 0);  // The walk's panel died with it.
  EXPECT_EQ(roster.curCandidate, 3);

  // In a later level every opponent has walked once.
  for (int i = 0; i < 3; ++i) {
    // One walk each is enough to count as having walked; the next line takes them away again, so
    // that the skip has to bring back all three.
    At(i).DoCatwalk();
    At(i).PlaceAt({static_cast<float>(i) - 8, 0, -4});
  }
  roster.SkipAllCatwalk();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(At(i).Owner().Position(), map.endCatwalkPos), 0, 0.05f) << i;
}

}  // namespace
}  // namespace sashay
