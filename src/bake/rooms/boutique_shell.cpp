// The boutique's shell: the two floors that agents walk on, the walls with their trims, the ceilings, and the shop
// door in its portal, which the game lifts into the wall above to open the way.

#include <cmath>

#include <fmt/core.h>

#include "bake/rooms/boutique.h"

namespace sashay::bake::boutique {

namespace {

constexpr float kDoorWidth = 3.5f, kDoorHeight = 3;
constexpr float kSegment = 11;  // The longest wall piece: the game hides a whole piece when the camera presses on it.

float Distance(const Rect& rect, Vec2 point) {
  Vec2 nearest = glm::clamp(point, rect.min, rect.max);
  return glm::length(point - nearest);
}

// The inner face of a wall from a to b: a skirting board, a wainscot with its rail, striped paper above it, and a
// cornice under the ceiling, each standing out from the face towards `inward`.
void Trim(Group& group, Vec2 a, Vec2 b, Vec2 inward, float height, Color wall, Color trim, Color cream) {
  auto strip = [&](float bottom, float top, float depth, Color color) {
    Vec2 far = b + inward * depth;
    Vec2 low = glm::min(a, far), high = glm::max(a, far);
    group.Add(Finish::Paint, Box({low.x, bottom, low.y}, {high.x, top, high.y}, color));
  };
  strip(0, 0.16f, 0.05f, trim);
  strip(0.16f, 1.05f, 0.025f, glm::mix(wall, trim, 0.3f));
  strip(1.05f, 1.12f, 0.05f, cream);
  strip(height - 0.28f, height, 0.1f, cream);
  strip(height - 0.36f, height - 0.28f, 0.05f, trim);
  // The stripes are cards on the face, seen from the room alone; the wall shows between them.
  Vec2 along = glm::normalize(b - a);
  float length = glm::length(b - a), yaw = glm::degrees(std::atan2(inward.x, inward.y));
  Color stripe = glm::mix(wall, trim, 0.22f);
  Shape card = Card({-0.15f, 1.12f}, {0.15f, height - 0.36f}, 0, {0, 0, 1, 1}, stripe);
  for (float s = 0.4f; s + 0.4f < length; s += 0.6f) {
    Vec2 at = a + along * s + inward * 0.012f;
    group.Add(Finish::Paint, card, Place({at.x, 0, at.y}, yaw) * Place(Vec3(0), 180));
  }
}

// Splits a wall's run along its length into pieces no longer than kSegment.
template <class Add>
void Split(Vec2 min, Vec2 max, Add add) {
  bool isAlongX = max.x - min.x > max.y - min.y;
  float length = isAlongX ? max.x - min.x : max.y - min.y;
  int pieces = int(std::ceil(length / kSegment));
  for (int i = 0; i < pieces; ++i) {
    float t0 = float(i) / float(pieces), t1 = float(i + 1) / float(pieces);
    Rect piece = isAlongX ? Rect{{glm::mix(min.x, max.x, t0), min.y}, {glm::mix(min.x, max.x, t1), max.y}}
                          : Rect{{min.x, glm::mix(min.y, max.y, t0)}, {max.x, glm::mix(min.y, max.y, t1)}};
    add(piece, i);
  }
}

// The double door, in its own frame: from x 0 to its width, standing on y 0, in the plane z 0. Pink frames round
// glass panes, a kick plate and gold pulls on each leaf.
Group Door(const Plan& plan) {
  const Palette& p = plan.palette;
  Group door{"door"};
  Color pink = Rgb(0xF7A1C8), deep = Rgb(0xE9679F);
  float leaf = kDoorWidth / 2, bar = 0.12f, depth = 0.05f;
  for (int side = 0; side < 2; ++side) {
    float x0 = float(side) * leaf, x1 = x0 + leaf;
    auto frame = [&](float ax, float ay, float bx, float by, Color color) {
      door.Add(Finish::Paint, Box({ax, ay, -depth}, {bx, by, depth}, color));
    };
    frame(x0, 0, x0 + bar, kDoorHeight, pink);
    frame(x1 - bar, 0, x1, kDoorHeight, pink);
    frame(x0 + bar, kDoorHeight - bar, x1 - bar, kDoorHeight, pink);
    frame(x0 + bar, 0, x1 - bar, 0.55f, deep);
    frame(x0 + bar, 0.55f, x1 - bar, 0.55f + bar * 0.6f, pink);
    frame(x0 + bar, 1.9f, x1 - bar, 1.9f + bar * 0.5f, pink);
    door.Add(Finish::Glass,
             Box({x0 + bar, 0.55f + bar * 0.6f, -0.012f}, {x1 - bar, kDoorHeight - bar, 0.012f}, kWhite));
    // The pulls stand by the leaves' meeting edge, on both faces.
    float pull = side == 0 ? x1 - 0.25f : x0 + 0.25f;
    for (float face : {-1.f, 1.f}) {
      std::array<Vec3, 4> points{Vec3(pull, 0.9f, face * depth), Vec3(pull, 0.95f, face * 0.12f),
                                 Vec3(pull, 1.55f, face * 0.12f), Vec3(pull, 1.6f, face * depth)};
      door.Add(Finish::Gold, Bar(points, 0.025f, 6, p.gold));
    }
  }
  return door;
}

}  // namespace

Groups::Groups(const Plan& plan) : split_((plan.shop.min + plan.shop.max) / 2.f) {
  for (const char* name : {"shopSouthWest", "shopSouthEast", "shopNorthWest", "shopNorthEast"})
    shop_.push_back(Group{name});
}

Group& Groups::Shop(Vec2 at) { return shop_[std::size_t((at.x >= split_.x ? 1 : 0) + (at.y >= split_.y ? 2 : 0))]; }

Group& Groups::Wall(Vec2 at) {
  Segment* nearest = &walls_.front();
  for (Segment& segment : walls_)
    if (Distance(segment.footprint, at) < Distance(nearest->footprint, at)) nearest = &segment;
  return nearest->group;
}

void Groups::AddWall(std::string name, Rect footprint, float bottom, float top, const std::array<Color, 6>& faces,
                     bool blocks) {
  Segment& segment = walls_.emplace_back(Segment{footprint, Group{std::move(name)}, blocks});
  segment.group.Add(Finish::Paint,
                    Box({footprint.min.x, bottom, footprint.min.y}, {footprint.max.x, top, footprint.max.y}, faces));
}

void Groups::Emit(Room& room) {
  int fixtures = room.Node("shopFixtures", room.top);
  for (const Group& group : shop_) room.Mesh(group, fixtures);
  int walls = room.Node("walls", room.top);
  for (const Segment& segment : walls_)
    room.Mesh(segment.group, walls, segment.blocks ? Json{{"nav", "block"}, {"wall", true}} : Json{{"wall", true}});
  room.Mesh(wait_, waitNode);
}

void BuildShell(Room& room, const Plan& plan, const Signs& signs, Groups& groups) {
  const Palette& p = plan.palette;
  const Rect& s = plan.shop;
  const Rect& w = plan.waitingRoom;
  float d = plan.wallDepth, h = plan.shopHeight;

  // The floors meet under the door, so that no seam shows in the doorway.
  Group shopFloor{"shopFloor"}, waitFloor{"waitFloor"};
  shopFloor.Add(Finish::ShopFloor, Flat({s.min.x - d, plan.doorZ}, {s.max.x + d, s.max.y + d}, 0));
  waitFloor.Add(Finish::WaitFloor, Flat({w.min.x - d, w.min.y - d}, {w.max.x + d, plan.doorZ}, 0));
  room.Mesh(shopFloor, room.top, {{"nav", "floor"}});
  room.Mesh(waitFloor, room.top, {{"nav", "floor"}});

  // The shop's walls: faces -z, +z, -x, +x, top, bottom.
  Color out = p.wallTrim, top = p.cream, in = p.wall;
  auto shopWall = [&](std::string name, Vec2 min, Vec2 max, Vec2 inward, std::array<Color, 6> faces) {
    Split(min, max, [&](Rect piece, int i) {
      groups.AddWall(fmt::format("{}{}", name, i), piece, 0, h, faces);
      Vec2 face = inward.x > 0 ? Vec2(piece.max.x, 0) : inward.x < 0 ? Vec2(piece.min.x, 0) : Vec2(0);
      Vec2 a, b;
      if (inward.x != 0) {
        a = {face.x, std::max(piece.min.y, s.min.y)}, b = {face.x, std::min(piece.max.y, s.max.y)};
      } else {
        float z = inward.y > 0 ? piece.max.y : piece.min.y;
        a = {std::max(piece.min.x, s.min.x), z}, b = {std::min(piece.max.x, s.max.x), z};
      }
      Trim(groups.Wall((a + b) / 2.f + inward * 0.01f), a, b, inward, h, p.wall, p.wallTrim, p.cream);
    });
  };
  shopWall("westWall", {s.min.x - d, s.min.y}, {s.min.x, s.max.y}, {1, 0}, {out, out, out, in, top, top});
  shopWall("eastWall", {s.max.x, s.min.y}, {s.max.x + d, s.max.y}, {-1, 0}, {out, out, in, out, top, top});
  shopWall("northWall", {s.min.x - d, s.max.y}, {s.max.x + d, s.max.y + d}, {0, -1}, {in, out, out, out, top, top});
  // The door's wall faces the shop on its north side and the waiting room on its south.
  float half = kDoorWidth / 2, z0 = plan.doorZ - d / 2, z1 = plan.doorZ + d / 2;
  std::array<Color, 6> doorWall{p.waitWall, in, in, in, top, top};
  shopWall("southWallWest", {s.min.x - d, z0}, {-half, z1}, {0, 1}, doorWall);
  shopWall("southWallEast", {half, z0}, {s.max.x + d, z1}, {0, 1}, doorWall);
  // The lintel is deep enough to hide the lifted door, which rises to 4 above the floor and is 3 high.
  groups.AddWall("doorLintel", {{-half, z0}, {half, z1}}, kDoorHeight, h, doorWall, false);

  // The waiting room's own walls, lower, in its own colour.
  Color wait = p.waitWall, waitOut = glm::mix(p.waitWall, p.wallTrim, 0.4f);
  float wh = plan.waitHeight;
  auto waitWall = [&](std::string name, Vec2 min, Vec2 max, Vec2 inward, std::array<Color, 6> faces) {
    Split(min, max, [&](Rect piece, int i) {
      groups.AddWall(fmt::format("{}{}", name, i), piece, 0, wh, faces);
      Vec2 a, b;
      if (inward.x != 0) {
        float x = inward.x > 0 ? piece.max.x : piece.min.x;
        a = {x, std::max(piece.min.y, w.min.y)}, b = {x, std::min(piece.max.y, w.max.y)};
      } else {
        float z = inward.y > 0 ? piece.max.y : piece.min.y;
        a = {std::max(piece.min.x, w.min.x), z}, b = {std::min(piece.max.x, w.max.x), z};
      }
      Trim(groups.Wall((a + b) / 2.f + inward * 0.01f), a, b, inward, wh, wait, Rgb(0xC9B2F2), p.cream);
    });
  };
  waitWall("waitWestWall", {w.min.x - d, w.min.y - d}, {w.min.x, w.max.y}, {1, 0},
           {waitOut, waitOut, waitOut, wait, top, top});
  waitWall("waitEastWall", {w.max.x, w.min.y - d}, {w.max.x + d, w.max.y}, {-1, 0},
           {waitOut, waitOut, wait, waitOut, top, top});
  waitWall("waitSouthWall", {w.min.x, w.min.y - d}, {w.max.x, w.min.y}, {0, 1},
           {waitOut, wait, waitOut, waitOut, top, top});
  // The door's wall on the waiting room's side.
  for (float x0 : {w.min.x, half}) {
    float x1 = x0 < 0 ? -half : w.max.x;
    Trim(groups.Wall({(x0 + x1) / 2, z0 - 0.01f}), {x0, z0}, {x1, z0}, {0, -1}, wh, wait, Rgb(0xC9B2F2), p.cream);
  }

  // Ceilings, a quarter of the shop's in each of its groups, lit as if by the lamps under them.
  Vec2 middle = (s.min + s.max) / 2.f;
  for (int qx = 0; qx < 2; ++qx)
    for (int qz = 0; qz < 2; ++qz) {
      Vec2 min{qx ? middle.x : s.min.x, qz ? middle.y : s.min.y}, max{qx ? s.max.x : middle.x, qz ? s.max.y : middle.y};
      groups.Shop((min + max) / 2.f).Add(Finish::Glow, Flat(min, max, h, {0, 0, 1, 1}, p.ceiling, true));
    }
  groups.Wait().Add(Finish::Glow, Flat(w.min, w.max, wh, {0, 0, 1, 1}, Rgb(0xFBF6FF), true));

  // The door and its portal: pink posts and an arch on the shop's side, the shop's name on the waiting room's.
  int frame = room.Node("doorFrame", room.top, {Vec3(0, 0, plan.doorZ)});
  Json obstacle{{"obstacle", {{"box", BoxJson({0, 0, -0.15f}, {kDoorWidth, kDoorHeight, 0.15f})}}}};
  room.Mesh(Door(plan), frame, obstacle, {Vec3(-half, 0, 0)});
  Group& lintel = groups.Wall({0, plan.doorZ});
  Color pink = Rgb(0xF58CBD), rose = Rgb(0xFFD1E6);
  for (float face : {-1.f, 1.f}) {
    float z = face > 0 ? z1 : z0;
    for (float x : {-half - 0.22f, half + 0.22f}) {
      Group& post = groups.Wall({x, z + face * 0.01f});
      post.Add(Finish::Paint, Box({x - 0.2f, 0, std::min(z, z + face * 0.12f)},
                                  {x + 0.2f, kDoorHeight + 0.2f, std::max(z, z + face * 0.12f)}, pink));
      post.Add(Finish::Gold, Ball({x, kDoorHeight + 0.32f, z + face * 0.08f}, Vec3(0.13f), p.gold, 4, 8));
    }
    lintel.Add(Finish::Paint, Box({-half - 0.42f, kDoorHeight, std::min(z, z + face * 0.1f)},
                                  {half + 0.42f, kDoorHeight + 0.2f, std::max(z, z + face * 0.1f)}, rose));
  }
  // The arch's crown stays under the cornice.
  float crown = h - 0.45f;
  lintel.Add(Finish::Paint,
             Transformed(Arch(half + 0.2f, crown - half - 0.2f, 0.09f, pink), Place({0, 0, z1 + 0.08f})));
  AddSign(groups.Shop({0, z1}), signs, "WELCOME", Place({0, kDoorHeight + 0.6f, z1 + 0.04f}), 2.2f, Rgb(0xF5359B));
  AddSign(groups.Wait(), signs, "BOUTIQUE", Place({0, kDoorHeight + 0.55f, z0 - 0.04f}, 180), 3.2f, Rgb(0x8257F0));
}

}  // namespace sashay::bake::boutique
