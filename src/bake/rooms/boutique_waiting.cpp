// The waiting room's things, under waitRoomCull, which the game hides once the player has gone through the door:
// upholstered benches, plants, lamps and a long wall mirror. Its floor and walls stay, to be seen through the door.

#include <algorithm>
#include <numbers>

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

// A bench 1.8 long facing +z, buttoned, on gold legs, with a back.
void Bench(Group& group, const Mat4& at, Color colour, const Palette& p) {
  Color deep = glm::mix(colour, Rgb(0x8257F0), 0.25f);
  group.Add(Finish::Paint, Box({-0.9f, 0.3f, -0.28f}, {0.9f, 0.46f, 0.28f}, colour), at);
  group.Add(Finish::Paint, Box({-0.9f, 0.46f, -0.3f}, {0.9f, 0.95f, -0.18f}, deep), at);
  for (float x = -0.6f; x <= 0.61f; x += 0.6f)
    group.Add(Finish::Paint, Ball({x, 0.72f, -0.175f}, {0.05f, 0.05f, 0.02f}, p.cream, 3, 6), at);
  for (float x : {-0.82f, 0.82f})
    for (float z : {-0.22f, 0.22f})
      group.Add(Finish::Gold, Box({x - 0.03f, 0, z - 0.03f}, {x + 0.03f, 0.3f, z + 0.03f}, p.gold), at);
}

}  // namespace

void BuildWaitingRoom(Room& room, const Plan& plan, const Signs& /*signs*/, Groups& groups) {
  const Palette& p = plan.palette;
  const Rect& w = plan.waitingRoom;
  groups.waitNode = room.Node("waitRoomCull", room.top);
  int blocks = room.Node("waitRoomBlocks", groups.waitNode);
  Group& group = groups.Wait();
  const Color kBenches[]{Rgb(0xFFB8D6), Rgb(0xC9B6FF), Rgb(0xB8ECDD), Rgb(0xFFD6A8)};
  int n = 0;
  for (const Placement& bench : plan.benches) {
    Mat4 at = Place(bench.at.x, bench.at.y, bench.yaw);
    Bench(group, at, kBenches[n % 4], p);
    room.Block(fmt::format("bench{}", n++), blocks, {-0.92f, 0, -0.32f}, {0.92f, 1.0f, 0.3f}, at);
  }
  n = 0;
  for (Vec2 at : plan.waitPlants) {
    AddPlant(group, Place(at.x, at.y, float(n) * 71), n + 2, p);
    room.Block(fmt::format("waitPlant{}", n++), blocks, {-0.3f, 0, -0.3f}, {0.3f, 1.6f, 0.3f}, Place(at.x, at.y));
  }
  for (Vec2 at : plan.waitLamps) AddLamp(group, at, plan.waitHeight, Rgb(0xB890F5), p);
  n = 0;
  for (const Placement& console : plan.consoles) {
    // A console against the wall with a vase of flowers, under a round mirror.
    Mat4 at = Place(console.at.x, console.at.y, console.yaw);
    group.Add(Finish::Paint, Box({-0.7f, 0.72f, -0.2f}, {0.7f, 0.8f, 0.2f}, p.cream), at);
    for (float x : {-0.62f, 0.62f})
      group.Add(Finish::Shine, Box({x - 0.03f, 0, -0.15f}, {x + 0.03f, 0.72f, 0.15f}, p.gold), at);
    group.Add(Finish::Paint, Cylinder(0.09f, 0.12f, 0.8f, 1.1f, 8, Rgb(0xB890F5)), at * Place({-0.35f, 0, 0}));
    for (int i = 0; i < 5; ++i)
      group.Add(Finish::Paint,
                Ball({-0.35f + 0.07f * float(i - 2), 1.22f + 0.05f * float(i % 2), 0.02f * float(i % 3)}, Vec3(0.08f),
                     i % 2 ? Rgb(0xFF8FC0) : kWhite, 3, 6),
                at);
    Mat4 mirror = at * Place({0, 1.75f, -0.29f}) * glm::rotate(Mat4(1), std::numbers::pi_v<float> / 2, kRight);
    group.Add(Finish::Shine, Cylinder(0.55f, 0.55f, 0, 0.03f, 16, p.gold), mirror);
    group.Add(Finish::Mirror, Cylinder(0.47f, 0.47f, 0.03f, 0.04f, 16, Rgb(0xDDEFFF)), mirror);
    room.Block(fmt::format("console{}", n++), blocks, {-0.72f, 0, -0.22f}, {0.72f, 1.2f, 0.22f}, at);
  }
  // Moulded panels along the walls, and a long mirror on the west wall, in a gold frame, for a last look before
  // the door opens.
  Color moulding = Rgb(0xFFFFFF);
  auto panels = [&](Vec2 from, Vec2 to, float yaw) {
    float length = glm::length(to - from);
    int count = std::max(1, int(length / 2.4f));
    for (int i = 0; i < count; ++i) {
      Vec2 at = glm::mix(from, to, (float(i) + 0.5f) / float(count));
      Mat4 place = Place(at.x, at.y, yaw);
      Group& wall = groups.Wall(at);
      float half = length / float(count) / 2 - 0.3f;
      for (auto [min, max] : {std::pair{Vec3(-half, 1.3f, 0), Vec3(half, 1.36f, 0.04f)},
                              {Vec3(-half, 2.8f, 0), Vec3(half, 2.86f, 0.04f)},
                              {Vec3(-half, 1.36f, 0), Vec3(-half + 0.06f, 2.8f, 0.04f)},
                              {Vec3(half - 0.06f, 1.36f, 0), Vec3(half, 2.8f, 0.04f)}})
        wall.Add(Finish::Paint, Box(min, max, moulding), place);
    }
  };
  panels({w.max.x, w.min.y + 0.5f}, {w.max.x, w.max.y - 0.5f}, -90);
  panels({w.min.x + 3, w.min.y}, {w.max.x - 0.3f, w.min.y}, 0);
  // A long mirror on the west wall, in a gold frame, for a last look before the door opens.
  Vec2 middle{w.min.x, (w.min.y + w.max.y) / 2};
  Mat4 mirror = Place(middle.x, middle.y, 90);
  group.Add(Finish::Gold, Box({-2.2f, 0.5f, 0}, {2.2f, 2.9f, 0.05f}, p.gold), mirror);
  group.Add(Finish::Mirror, Box({-2.1f, 0.6f, 0.05f}, {2.1f, 2.8f, 0.07f}, Rgb(0xDDEFFF)), mirror);
}

}  // namespace sashay::bake::boutique
