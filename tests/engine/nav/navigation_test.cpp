/*
 * Exercises path finding and walking in a small room with a wall, a doorway and a door that can be
 * switched. A NavSoup gathers floor triangles and blocks, Navigation::Rebuild turns them into the
 * walkable area, and NavAgent components walk it. The fixture's Frame advances the clock, scene,
 * scheduler and navigation in turn, and RunUntil repeats it, so walks of many seconds need no real
 * waiting. Agents keep about 0.3 from edges and walls, which the tests' margins allow for.
 */
#include "engine/nav/navigation.h"

#include <array>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay {
namespace {

// A room of 10 x 10 on the floor, split at z = 5 by a wall 0.2 thick whose doorway spans x = 4 .. 6; the door
// stands in the doorway and starts open (inactive).
constexpr float kWallNear = 4.9f, kWallFar = 5.1f;
// Relative to the door object, which starts at the origin: moving the object up by 3 lifts the
// whole box to y = 3 .. 5.5 and out of the way.
const Bounds kDoorBox{{4, 0, kWallNear}, {6, 2.5f, kWallFar}};

NavSoup Room() {
  const std::array<Vec3, 4> floor{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)};
  // The index order makes both normals point up: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0)
  // have the cross product (0, 100, 0).
  const std::array<std::uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
  NavSoup soup;
  soup.AddFloor(floor, triangles);
  soup.AddBlock({{0, 0, kWallNear}, {4, 3, kWallFar}});
  soup.AddBlock({{6, 0, kWallNear}, {10, 3, kWallFar}});
  return soup;
}

class NavigationTest : public testing::Test {
 protected:
  NavigationTest() {
    door.SetActive(false);
    door.Add<NavObstacle>(kDoorBox);
    navigation.Rebuild(Room());
  }

  void Frame() {
    time.BeginFrame(1.0 / 60);
    scene.Update();
    scheduler.RunCallsAndRoutines();
    // Positions changed by code earlier in the frame are corrected here, so LateUpdate sees them
    // already back on the area.
    navigation.Step();
    scene.LateUpdate();
    scene.DestroyDoomed();
  }

  // Runs frames until `isDone`, or for `seconds`; `watch` sees every frame.
  bool RunUntil(
      const std::function<bool()>& isDone, float seconds = 20, const std::function<void()>& watch = [] {}) {
    // At the default of 20 s this is at most 1200 frames. The condition is tested before a frame,
    // so one that already holds runs none; one that stays false makes this a plain wait, with 0.5
    // s being 30 frames.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (isDone()) return true;
      Frame();
      watch();
    }
    return isDone();
  }

  NavAgent& AddAgent(Vec3 position) {
    Object& object = Object::Create("agent");
    object.SetPosition(position);
    return object.Add<NavAgent>();
  }

  Time time;
  Scheduler scheduler;
  Scene scene{{}};
  // Object::Create is called without naming a scene, so scene has to be declared above it;
  // navigation comes last and so is destroyed before the scene.
  Object& door = Object::Create("door");
  Navigation navigation;
};

// A walker that crosses the wall's line does so through the doorway, with its radius to spare.
void ExpectWithinDoorwayWhenCrossing(Vec3 position) {
  // Looks only at z between 4.85 and 5.15; elsewhere any x is accepted. The doorway's 4 .. 6
  // shrinks by 0.25 a side, a little less than the distance agents keep.
  if (position.z > kWallNear - 0.05f && position.z < kWallFar + 0.05f) {
    EXPECT_GT(position.x, 4.25f);
    EXPECT_LT(position.x, 5.75f);
  }
}

TEST_F(NavigationTest, PathsAndAgentsGoAroundTheWallThroughTheDoorway) {
  const NavPath path = Navigation::CalculatePath({1, 0, 2}, {1, 0, 8});
  ASSERT_TRUE(path);
  EXPECT_TRUE(path.isComplete);
  // Even brushing the wall's corners at x = 4, the way takes about 4.17 + 0.2 + 4.17 = 8.54.
  EXPECT_GT(path.Length(), 8.f);  // The straight line would be 6.
  EXPECT_NEAR(glm::distance(path.corners.back(), Vec3(1, 0, 8)), 0, 0.05f);

  NavAgent& agent = AddAgent({1, 0, 2});
  ASSERT_TRUE(agent.SetDestination({1, 0, 8}));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(agent.IsPathComplete());
  EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 0.05f);

  float fastest = 0;
  // The watcher runs after each frame, so the doorway check covers the whole walk and not just its
  // end.
  EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }, 20,
                       [&] {
                         ExpectWithinDoorwayWhenCrossing(agent.Owner().Position());
                         fastest = std::max(fastest, glm::length(agent.Velocity()));
                       }));
  EXPECT_LT(glm::distance(agent.Owner().Position(), Vec3(1, 0, 8)), 0.05f);
  EXPECT_NEAR(fastest, agent.speed, 0.05f);
  EXPECT_EQ(agent.Velocity(), Vec3(0));
  EXPECT_EQ(agent.RemainingDistance(), 0);
  // It turned to face the way it last walked: toward -x and +z, from the doorway to the target.
  EXPECT_LT(agent.Owner().Forward().x, 0);
}

TEST_F(NavigationTest, MovesByCodeStayOnTheAreaAndSlideAlongWalls) {
  struct Case {
    const char* name;
    std::function<void(NavAgent&, Vec3)> move;
    bool stepsBetween;  // A direct move is only corrected by the navigation's step.
  };
  const Case cases[] = {
      {"Move", [](NavAgent& agent, Vec3 offset) { agent.Move(offset); }, false},
      {"SetPosition", [](NavAgent& agent, Vec3 offset) { agent.Owner().Translate(offset); }, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    NavAgent& agent = AddAgent({1, 0, 3});
    // Mostly into the wall, a little along it: the agent stops short of the wall and slides on toward the doorway.
    for (int i = 0; i < 60; ++i) {
      // Sixty of these ask for 1.2 along the wall and 6 into it. From z = 3 the agent is stopped
      // after some 16 moves, yet x still has to grow from 1 to past 2, so the blocked part of a
      // move must not swallow the rest.
      test.move(agent, {0.02f, 0, 0.1f});
      if (test.stepsBetween) Frame();
      EXPECT_LT(agent.Owner().Position().z, kWallNear - 0.25f);
    }
    EXPECT_GT(agent.Owner().Position().x, 2.f);
    EXPECT_GT(agent.Owner().Position().z, kWallNear - 0.35f);

    // Far off the edge of the floor, and up in the air: it ends at the edge, standing on the floor.
    test.move(agent, {-30, 2, -1});
    if (test.stepsBetween) Frame();
    EXPECT_NEAR(agent.Owner().Position().x, 0.3f, 0.1f);
    EXPECT_NEAR(agent.Owner().Position().y, 0, 0.03f);
    EXPECT_TRUE(agent.IsOnWalkableArea());
    agent.Owner().DestroyImmediately();
  }
}

TEST_F(NavigationTest, TheClosedDoorBlocksPathsAndMovesUntilItOpens) {
  door.SetActive(true);
  const NavPath blocked = Navigation::CalculatePath({5, 0, 2}, {5, 0, 8});
  ASSERT_TRUE(blocked);
  // A path to an unreachable target still converts to true; it ends at a point on the near side,
  // and isComplete tells the two apart.
  EXPECT_FALSE(blocked.isComplete);
  EXPECT_LT(blocked.corners.back().z, kWallNear);

  NavAgent& walker = AddAgent({5, 0, 2});
  NavAgent& pusher = AddAgent({5, 0, 3.5f});
  EXPECT_TRUE(walker.SetDestination({5, 0, 8}));
  EXPECT_FALSE(walker.IsPathComplete());
  // The pusher asks for 0.2 more in every frame, up to 60 in 5 s, and must still be held back.
  RunUntil([&] { return !walker.HasPath(); }, 5, [&] { pusher.Move({0, 0, 0.2f}); });
  EXPECT_LT(walker.Owner().Position().z, kWallNear - 0.25f);
  EXPECT_LT(pusher.Owner().Position().z, kWallNear - 0.25f);

  // Opened either way, the door lets both through.
  const std::function<void()> openings[] = {[&] { door.SetActive(false); }, [&] { door.SetPosition({0, 3, 0}); }};
  for (const auto& open : openings) {
    walker.Warp({5, 0, 2});
    pusher.Warp({5, 0, 3.5f});
    // The round before left the door switched off or raised, depending on the order of the
    // openings, so both are reset.
    door.SetPosition({0, 0, 0});
    door.SetActive(true);
    EXPECT_FALSE(Navigation::CalculatePath({5, 0, 2}, {5, 0, 8}).isComplete);

    open();
    EXPECT_TRUE(Navigation::CalculatePath({5, 0, 2}, {5, 0, 8}).isComplete);
    EXPECT_TRUE(walker.SetDestination({5, 0, 8}));
    EXPECT_TRUE(walker.IsPathComplete());
    // 20 * 0.2 = 4 would take the pusher from z = 3.5 to 7.5, well past the door, and no frame
    // runs in between.
    for (int i = 0; i < 20; ++i) pusher.Move({0, 0, 0.2f});
    EXPECT_GT(pusher.Owner().Position().z, kWallFar + 0.25f);
    EXPECT_TRUE(RunUntil([&] { return !walker.HasPath(); }));
    EXPECT_LT(glm::distance(walker.Owner().Position(), Vec3(5, 0, 8)), 0.05f);
  }
}

TEST_F(NavigationTest, AWalkerTurnsBackWhenTheDoorClosesOnItsWay) {
  NavAgent& agent = AddAgent({5, 0, 1});
  ASSERT_TRUE(agent.SetDestination({5, 0, 9}));
  // Past z = 3 the agent is under way but still short of the door at 4.9 for the most part of a
  // second or more is not assumed; the door just has to close ahead of it.
  ASSERT_TRUE(RunUntil([&] { return agent.Owner().Position().z > 3; }));
  door.SetActive(true);
  RunUntil([&] { return !agent.HasPath(); }, 10);
  EXPECT_LT(agent.Owner().Position().z, kWallNear - 0.25f);
}

TEST_F(NavigationTest, SixAgentsSentToOnePointAllReachIt) {
  const Vec3 target{5, 0, 8};
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 6; ++i) {
    // The starts are x = 1, 2.5, 4, 5.5, 7 and 8.5, so the six converge on one doorway 2 wide.
    agents.push_back(&AddAgent({1.f + 1.5f * static_cast<float>(i), 0, 2}));
    agents.back()->stoppingDistance = 0.1f;
    ASSERT_TRUE(agents.back()->SetDestination(target));
  }
  RunUntil([&] { return std::ranges::none_of(agents, &NavAgent::HasPath); });
  // Within 0.2 of one point they stand closer together than their width, so agents must not hold
  // each other off the target.
  for (const NavAgent* agent : agents) EXPECT_LT(glm::distance(agent->Owner().Position(), target), 0.2f);
}

TEST_F(NavigationTest, AnAgentThatIsOffForgetsItsPathAndIgnoresDestinations) {
  struct Case {
    const char* name;
    std::function<void(NavAgent&, bool)> switchOn;
  };
  const Case cases[] = {
      {"component", [](NavAgent& agent, bool isOn) { agent.SetEnabled(isOn); }},
      {"object", [](NavAgent& agent, bool isOn) { agent.Owner().SetActive(isOn); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    NavAgent& agent = AddAgent({1, 0, 2});
    ASSERT_TRUE(agent.SetDestination({9, 0, 2}));
    Frame();
    test.switchOn(agent, false);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.Destination());
    EXPECT_FALSE(agent.SetDestination({1, 0, 8}));
    EXPECT_FALSE(agent.Warp({1, 0, 8}));

    // Placed by hand while off, it takes its place on the area once it is switched on again, and stands there.
    const Vec3 there{3, 0.5f, 1};
    // Half a unit above the floor, which shows that nothing pulls an agent down while it is off.
    agent.Owner().SetPosition(there);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(agent.Owner().Position(), there);
    test.switchOn(agent, true);
    agent.Owner().SetPosition(there + Vec3(4, 0, 0));  // Still in time to place it.
    Frame();
    // Expected below the second position, (7, 0.5, 1), and not the first: the place is taken in
    // the next step, not at the moment of switching on.
    EXPECT_NEAR(glm::distance(agent.Owner().Position(), Vec3(7, 0, 1)), 0, 0.03f);
    EXPECT_FALSE(agent.HasPath());
    RunUntil([] { return false; }, 0.5f);
    EXPECT_NEAR(glm::distance(agent.Owner().Position(), Vec3(7, 0, 1)), 0, 0.03f);
    agent.Owner().DestroyImmediately();
  }
}

TEST_F(NavigationTest, WarpTeleportsOntoTheAreaAndRefusesPlacesFarFromIt) {
  NavAgent& agent = AddAgent({1, 0, 2});
  ASSERT_TRUE(agent.SetDestination({9, 0, 2}));
  EXPECT_TRUE(agent.Warp({2, 0.4f, 8}));
  EXPECT_NEAR(glm::distance(agent.Owner().Position(), Vec3(2, 0, 8)), 0, 0.03f);
  EXPECT_FALSE(agent.HasPath());
  Frame();  // Not taken for a move by code through the wall.
  EXPECT_NEAR(glm::distance(agent.Owner().Position(), Vec3(2, 0, 8)), 0, 0.03f);

  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_NEAR(glm::distance(agent.Owner().Position(), Vec3(2, 0, 8)), 0, 0.03f);
  EXPECT_FALSE(Navigation::SamplePosition({50, 0, 50}, 1));
  // The nearest walkable point is about 0.8 away, within the radius of 1, because the area begins
  // about 0.3 inside the floor's edge.
  EXPECT_NEAR(Navigation::SamplePosition({-0.5f, 0, 8}, 1)->x, 0.3f, 0.1f);
}

TEST_F(NavigationTest, AStoppedAgentKeepsItsPathAndWalksOnWhenReleased) {
  NavAgent& agent = AddAgent({1, 0, 2});
  ASSERT_TRUE(agent.SetDestination({9, 0, 2}));
  // Only holds the agent; path and destination are kept, so no new SetDestination is needed below.
  agent.isStopped = true;
  RunUntil([] { return false; }, 0.5f);
  EXPECT_NEAR(agent.Owner().Position().x, 1, 1e-3f);
  EXPECT_TRUE(agent.HasPath());
  agent.isStopped = false;
  EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }));
  EXPECT_NEAR(agent.Owner().Position().x, 9, 0.05f);
}

TEST_F(NavigationTest, ABadLevelIsRefusedAndTheOldAreaStays) {
  NavSoup walls;
  // A block without a floor leaves nothing to walk on.
  walls.AddBlock({{0, 0, 0}, {1, 1, 1}});
  EXPECT_THROW(navigation.Rebuild(walls), std::runtime_error);
  NavSoup narrow;  // Narrower than an agent.
  // The strip is 0.4 wide, less than the 0.3 that agents keep on either side.
  const std::array<Vec3, 4> strip{Vec3(0, 0, 0), Vec3(0.4f, 0, 0), Vec3(0.4f, 0, 5), Vec3(0, 0, 5)};
  const std::array<std::uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
  narrow.AddFloor(strip, triangles);
  EXPECT_THROW(navigation.Rebuild(narrow), std::runtime_error);
  EXPECT_TRUE(Navigation::CalculatePath({1, 0, 2}, {1, 0, 8}).isComplete);

  NavSoup soup;
  // Four points allow the indices 0 to 3.
  const std::array<std::uint32_t, 3> beyond{0, 1, 4};
  EXPECT_THROW(soup.AddFloor(strip, beyond), std::invalid_argument);
  // Four indices are one triangle and a third of another.
  EXPECT_THROW(soup.AddFloor(strip, std::span(triangles).first(4)), std::invalid_argument);
  EXPECT_FALSE(soup.HasFloor());
}

TEST_F(NavigationTest, AgentsFindTheirWayOnARebuiltArea) {
  NavAgent& agent = AddAgent({1, 0, 2});
  ASSERT_TRUE(agent.SetDestination({1, 0, 8}));
  Frame();
  // The same room without its wall: the way is now straight.
  NavSoup open;
  const std::array<Vec3, 4> floor{Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)};
  const std::array<std::uint32_t, 6> triangles{0, 2, 1, 0, 3, 2};
  open.AddFloor(floor, triangles);
  navigation.Rebuild(open);
  // The path was found on the old area; this frame has to replace it with one on the new area
  // while keeping the destination.
  Frame();
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.RemainingDistance(), glm::distance(agent.Owner().Position(), Vec3(1, 0, 8)), 0.05f);
  EXPECT_TRUE(RunUntil([&] { return !agent.HasPath(); }));
  EXPECT_LT(glm::distance(agent.Owner().Position(), Vec3(1, 0, 8)), 0.05f);
}

}  // namespace
}  // namespace sashay
