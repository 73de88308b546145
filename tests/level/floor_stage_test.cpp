// The end of the shopping time: the stage change, its backdrops in rotation, and their loads.

#include "engine/anim/tween.h"
#include "level/floor_fixture.h"
#include "level/stage_props.h"

namespace sashay::test {
namespace {

using testing::ElementsAre;

// `screens` is a member, so it is registered before the constructor's body lays out the floor. No
// registry is made, and the shelves stay empty, as these cases are about the zones and backdrops.
// The joysticks are plain objects that only show whether the change switched them off.
class FloorStage : public FloorTest {
 protected:
  FloorStage() {
    MakeFloor();
    screens.moveStick = &Object::Create("moveJoystick");
    screens.rotStick = &Object::Create("rotJoystick");
  }

  // A backdrop with nothing but its props' switch, as a loaded one would stand under the stage.
  Object& Backdrop(const char* name) {
    Object& backdrop = map->stageZone->AddChild(name);
    backdrop.Add<PerformStage>();
    backdrop.SetActive(false);
    return backdrop;
  }

  // The stage change comes a second after the shopping time ends.
  void EndShopping() {
    map->StopShopping();
    // The extra 0.05 s carries the run past the change but stops short of the props' start, 0.1 s
    // after it.
    RunSeconds(1.05);
  }

  // Names of the active backdrops in the order of the list below, which is not the order of the
  // rotation. A backdrop that has not been loaded is skipped. The pointers refer to the objects'
  // own names, so they hold only while the backdrops live.
  std::vector<const char*> Shown() const {
    std::vector<const char*> shown;
    for (const Ref<Object>* backdrop : {&map->classRoom, &map->beach, &map->city, &map->dreamWorld, &map->noel}) {
      if (*backdrop && (*backdrop)->IsActiveSelf()) shown.push_back((*backdrop)->name.c_str());
    }
    return shown;
  }

  RecordingScreens screens;
};

TEST_F(FloorStage, BackdropsComeInRotationAndOnlyTheDreamWorldsPropsMove) {
  map->classRoom = &Backdrop("classRoom");
  map->beach = &Backdrop("beach");
  map->city = &Backdrop("city");
  map->dreamWorld = &Backdrop("dreamWorld");
  map->noel = &Backdrop("noel");
  Object& wheel = map->dreamWorld->AddChild("wheel");
  // The wheel is the only prop on any backdrop, so whether it is tweening tells whether the dream
  // world's props were started.
  map->dreamWorld->Get<PerformStage>()->listItem = {&wheel.Add<BgItem_FerrisWheel>()};

  map->StopShopping();
  RunSeconds(0.95);
  EXPECT_TRUE(map->shopZone->IsActiveSelf()) << "not before a second has passed";
  RunSeconds(0.1);
  EXPECT_FALSE(map->shopZone->IsActiveSelf());
  EXPECT_TRUE(map->stageZone->IsActiveSelf());
  EXPECT_THAT(screens.closed, ElementsAre(CanvasID::CanvasGameplay, CanvasID::CanvasCabin, CanvasID::CanvasHairSalon,
                                          CanvasID::CanvasSkinSalon, CanvasID::CanvasTutorial));
  EXPECT_THAT(screens.opened, ElementsAre(CanvasID::CanvasRatePerformance));
  EXPECT_FALSE(screens.moveStick->IsActiveSelf());
  EXPECT_FALSE(screens.rotStick->IsActiveSelf());
  EXPECT_THAT(Shown(), ElementsAre(testing::StrEq("beach")));
  EXPECT_EQ(map->currentStage.Get(), map->beach->Get<PerformStage>());

  // The first change above showed the beach. These five complete the round and come back to it.
  for (const char* next : {"city", "classRoom", "dreamWorld", "noel", "beach"}) {
    EndShopping();
    EXPECT_THAT(Shown(), ElementsAre(testing::StrEq(next)));
    const bool isDream = std::string_view(next) == "dreamWorld";
    // About 0.05 s after the change, so even the dream world's wheel is still at rest. The next
    // 0.1 s take it past the start.
    EXPECT_FALSE(Tweens::IsTweening(wheel)) << next;
    RunSeconds(0.1);
    EXPECT_EQ(Tweens::IsTweening(wheel), isDream) << next << ": its props start 0.1 s after the change";
    // Stops the wheel before the next round, where noel's check would otherwise depend on when the
    // dream world's tween ends.
    map->dreamWorld->Get<PerformStage>()->StopBackground();
  }
  // Six changes over five backdrops: one whole round and one step more.
  EXPECT_EQ(map->zoneCount, 1);
}

// A level that ends before the in-level screens asked for the backdrop.
TEST_F(FloorStage, AMissingBackdropIsLoadedAtTheChangeAndShownWhenItArrives) {
  // The smallest model that will do: one scene with a single named node. It is written before the
  // change so that the load finds it.
  Write(config->beachRef, Glb({{"asset", {{"version", "2.0"}}},
                               {"scene", 0},
                               {"scenes", {{{"nodes", {0}}}}},
                               {"nodes", {{{"name", "Sand"}}}}}));
  // The city is ready while the beach, whose turn it is, is missing. The checks below would fail
  // if the change showed the city in its place.
  map->city = &Backdrop("city");
  map->BindStageMaps(*config);
  EndShopping();
  // The beach's load may already have come in the frames of the change: then it shows at once, and nothing else.
  EXPECT_THAT(Shown(), testing::AnyOf(testing::IsEmpty(), ElementsAre(testing::StrEq("beach"))));
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(map->beach); }));
  EXPECT_THAT(Shown(), ElementsAre(testing::StrEq("beach")));
  EXPECT_EQ(map->beach->Parent(), map->stageZone.Get());
}

TEST_F(FloorStage, EachBackdropIsPlacedOnceAndAFailedLoadIsAskedForAgain) {
  map->BindStageMaps(*config);
  int arrivals = 0;
  config->onStageMapLoaded.AddListener([&](StageMap, Object&) { ++arrivals; });
  // No file for the city has been written yet, so this load fails. The wait below ends when the
  // log names the file.
  config->LoadCityMap();
  ASSERT_TRUE(RunUntil([&] { return Logged("backdrop_city.glb"); }));
  EXPECT_FALSE(map->city);

  Write(config->cityRef, Glb({{"asset", {{"version", "2.0"}}},
                              {"scene", 0},
                              {"scenes", {{{"nodes", {0}}}}},
                              {"nodes", {{{"name", "Street"}}}}}));
  // Two requests in a row, the second while the first may still be loading, and a third below once
  // the city is placed. Together they must give one arrival and one child of the stage zone.
  config->LoadCityMap();
  config->LoadCityMap();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(map->city); }));
  config->LoadCityMap();
  RunSeconds(0.2);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(map->stageZone->ChildCount(), 1);
  const Object& city = *map->city;
  EXPECT_FALSE(city.IsActiveSelf()) << "the stage change shows it";
  EXPECT_EQ(city.LocalScale(), Vec3(15));
  EXPECT_NEAR(city.LocalEulerAngles().y, 180, 0.01f);
  EXPECT_NEAR(glm::length(city.LocalPosition() - Vec3(0, -0.25f, -1.3f)), 0, 1e-5f);
}

}  // namespace
}  // namespace sashay::test
