// The dance show as the game scene wires it, from the content that the build bakes: the director's references and
// song pool, the club's lists, a reaction holder per dancer answering its shot's id, and nothing of it on show
// before a show begins.

#include "scenes/dance_scene.h"

#include <set>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "catalog/item.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/nav/navigation.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_world.h"
#include "scenes/figures.h"

namespace sashay {
namespace {

// Builds by hand what the dance show needs from the game scene: a main camera with its controller,
// the config, the preloaded models, the player, the opponents and two joysticks. BuildDanceScene
// then ties them together, and the tests inspect what it returns.
class DanceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCatalogExtras();
    Object& camera = Object::Create("camHolder").AddChild("Main Camera");
    camera.tag = Camera::kMainTag;
    camera.Add<Camera>();
    rig = &camera.Add<CameraController>();
    config = &Object::Create("GameManager").Add<GameConfig>();
    preload = &Object::Create("Preload").Add<Preload>();
    // One figure model serves the player and all the opponents.
    const auto figure = preload->Model(Preload::kFigure);
    player = &BuildPlayer(figure, *config);
    // Five opponents are made although the show takes three, so the tests can tell that it picks
    // the first three.
    for (int i = 0; i < 5; ++i) opponents.emplace_back(&BuildOpponent(figure, *config, i));
    // Must come last, since it takes the camera controller, the player and the filled list of
    // opponents.
    made = BuildDanceScene(*preload, *rig, *player, opponents, moveStick, rotStick);
  }

  // Declared first, so it exists before the joysticks, which are created while the members are
  // initialized, and is destroyed after everything else here.
  testing::UiWorld world;
  Assets assets{testing::ContentDirectory(), 1};
  Fonts fonts{testing::ContentDirectory()};
  Tweens tweens;
  Animation animation;
  Navigation navigation;
  CameraController* rig = nullptr;
  GameConfig* config = nullptr;
  Preload* preload = nullptr;
  PlayerController* player = nullptr;
  std::vector<Ref<Enemy>> opponents;
  Object& moveStick = Object::Create("moveJoystick");
  Object& rotStick = Object::Create("rotJoystick");
  DanceScene made;
};

TEST_F(DanceSceneTest, WiresTheDirectorToTheClubTheFiguresAndTheSongs) {
  world.Frames(2);
  DancingManager& director = *made.director;
  EXPECT_EQ(DancingManager::instance.Get(), &director);
  EXPECT_EQ(director.cameraController.Get(), rig);
  EXPECT_EQ(director.player.Get(), player);
  ASSERT_EQ(director.enemieDancings.size(), 3u);
  // Order counts as well as number: the reaction holders pair dancers with spots by the same
  // index.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(director.enemieDancings[i].Get(), opponents[i].Get());
  EXPECT_EQ(director.dancingWaitingRooms.Get(), made.club);
  EXPECT_EQ(director.moveJointStick.Get(), &moveStick);
  EXPECT_EQ(director.rotJointStick.Get(), &rotStick);

  // Seven songs, one per dance, each titled, pictured, in the song table and loadable.
  ASSERT_EQ(director.listThemeSongs.size(), 7u);
  ASSERT_NE(director.scriptableDancing, nullptr);
  std::set<std::string> titles;
  for (std::size_t i = 0; i < 7; ++i) {
    const ThemeSong& song = director.listThemeSongs[i];
    SCOPED_TRACE(song.keyDance);
    // Keys count from 1 while the list counts from 0, so entry 0 is Dance_1 and entry 6 is
    // Dance_7.
    EXPECT_EQ(song.keyDance, "Dance_" + std::to_string(i + 1));
    // Inserting a title that is already in the set gives false, which catches two songs with the
    // same name.
    EXPECT_TRUE(titles.insert(song.nameSong).second);
    EXPECT_TRUE(song.spriteIcon.texture);
    EXPECT_NE(director.scriptableDancing->GetAudioByKeyValuer(song.keyDance), nullptr);
  }
  ASSERT_TRUE(director.loadSong);
  // Goes the whole way from key to table entry to loaded audio. A length above 20 rules out an
  // empty or stub clip.
  EXPECT_GT(director.loadSong(*director.scriptableDancing->GetAudioByKeyValuer("Dance_1")).Length(), 20.f);

  const DancingWaitingRoom& club = *made.club;
  EXPECT_EQ(club.danceTeleport.size(), 5u);
  // Four places to dance: one for the player and three for the opponents. The next test matches
  // the holders to them by index.
  EXPECT_EQ(club.danceLocations.size(), 4u);
  EXPECT_EQ(club.cameraDirector.size(), 6u);
  EXPECT_GE(club.cameraDirections.size(), 6u);
  EXPECT_EQ(club.LightDirections.size(), 4u);
  EXPECT_FALSE(club.LightArrow.empty());
  EXPECT_FALSE(club.LightFX.empty());
  // The lights must hang under their holder, because an object counts as active in the hierarchy
  // only if its parents are active too.
  for (const Ref<Object>& light : club.LightDirections) EXPECT_EQ(light->Parent(), club.LightHoder.Get());
  for (const Ref<Object>& light : club.LightFX) EXPECT_EQ(light->Parent(), club.LightFXHoder.Get());
  EXPECT_TRUE(club.TestScale_Grp);
}

TEST_F(DanceSceneTest, EachDancerHasAHolderOfSixBubblesOverItsSpot) {
  // The player answers the last intro shot, dancer i the shot i + 1.
  const std::array<std::pair<int, Character*>, 4> expected{
      {{4, player}, {1, opponents[0].Get()}, {2, opponents[1].Get()}, {3, opponents[2].Get()}}};
  // The spot's index isn't the holder's id. Spot 0 is the player with id 4, and spot 2 is
  // opponents[1] with id 2.
  for (std::size_t spot = 0; spot < 4; ++spot) {
    const EmoHolder& holder = *made.holders[spot];
    SCOPED_TRACE(holder.Owner().name);
    EXPECT_EQ(holder.id, expected[spot].first);
    EXPECT_EQ(holder.player.Get(), expected[spot].second);
    EXPECT_EQ(holder.Owner().Position(), made.club->danceLocations[spot]->Position());
    // Taken from the first bubble and compared with the rest below, since all bubbles of a holder
    // share one anchor. Its three children match the three emotions of each bubble.
    const Object* posCost = holder.emotionDirectors[0]->posCost.Get();
    ASSERT_NE(posCost, nullptr);
    EXPECT_EQ(std::ranges::distance(posCost->Children()), 3);
    for (const Ref<EmotionDirector>& bubble : holder.emotionDirectors) {
      ASSERT_TRUE(bubble);
      EXPECT_EQ(bubble->posCost.Get(), posCost);
      EXPECT_TRUE(bubble->lineEmo);
      EXPECT_EQ(bubble->emotions.size(), 3u);
      EXPECT_TRUE(bubble->explotionBling);
      // The burst is not a verdict face: the spot's children all are.
      EXPECT_NE(bubble->explotionBling->Owner().Parent(), posCost);
    }
  }
}

TEST_F(DanceSceneTest, NothingOfTheShowIsOnShowBeforeItBegins) {
  // Frames run first, so anything that start-up code switches on would be seen.
  world.Frames(3);
  EXPECT_FALSE(made.club->Owner().IsActiveSelf());
  int lights = 0;
  // Counts running lights in the whole world, not just the club's, so a stray one fails the test
  // too.
  Light::ForEachRunning([&](Light&) { ++lights; });
  EXPECT_EQ(lights, 0);  // The club's key light goes with it.
  for (const EmoHolder* holder : made.holders) {
    // For the holder, an inactive parent is enough. The line and faces below are checked on their
    // own, so they must stay hidden even once their holder is switched on.
    EXPECT_FALSE(holder->Owner().IsActiveInHierarchy());
    for (const Ref<EmotionDirector>& bubble : holder->emotionDirectors) {
      EXPECT_FALSE(bubble->lineEmo->IsActiveSelf());
      for (const Ref<Object>& face : bubble->emotions) EXPECT_FALSE(face->IsActiveSelf());
    }
  }
}

}  // namespace
}  // namespace sashay
