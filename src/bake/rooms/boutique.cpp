// The boutique: the waiting room and the shop in one model, with every shelf, seat and capsule marked for the game.

#include "bake/rooms/boutique.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/core.h>

#include "bake/rooms/room_registry.h"

namespace sashay::bake::boutique {

namespace {

// The shelves the game fills, per group.
const std::map<std::string, int, std::less<>> kGroupCounts{
    {"skirt", 12},   {"shoe", 8},   {"shirt", 10}, {"headphone", 5}, {"mu", 6},    {"no", 5},       {"hair", 12},
    {"emotion", 10}, {"dress", 15}, {"bag", 9},    {"wing", 5},      {"glass", 8}, {"necklace", 5}, {"scarf", 5}};

// How far opponents wander from the start point, in x and in z; the waiting room must hold it all.
constexpr Rect kWander{{-9, -6}, {3, 6}};

Vec2 Point(const Field& field) {
  Vec2 point = field.Vector2();
  return point;
}

// Corners are floor positions: x is the world's x and y holds the world's z, which is why Read
// compares max.y with doorZ.
Rect ReadRect(const Field& field) { return {Point(field["min"]), Point(field["max"])}; }

// Only the fields belonging to the kind are read and set. A ring takes centre, radius and start; a
// row or gondola takes from, to and facing. Code using a Run must look at its kind first.
Run ReadRun(const Field& field) {
  Run run;
  std::string kind = field["kind"].String();
  run.stand = field["stand"].String();
  if (!IsStand(run.stand)) field["stand"].Fail(fmt::format("no stand \"{}\"", run.stand));
  if (kind == "ring") {
    run.kind = Run::Kind::Ring;
    run.centre = Point(field["centre"]);
    run.radius = field["radius"].Number(0.5f, 10);
    run.start = field["start"].Number(-360, 360);
  } else if (kind == "row" || kind == "gondola") {
    run.kind = kind == "row" ? Run::Kind::Row : Run::Kind::Gondola;
    run.from = Point(field["from"]);
    run.to = Point(field["to"]);
    run.facing = field["facing"].Number(-360, 360);
  } else {
    field["kind"].Fail(fmt::format("no kind of run \"{}\"; known: row, ring, gondola", kind));
  }
  return run;
}

// The values fill SeatRow by position, so their order must match its members. A braced list is
// evaluated from left to right, so the first bad field in this order is the one reported.
SeatRow ReadSeats(const Field& field) {
  SeatRow row{
      Point(field["from"]),   Point(field["to"]),       field["count"].Integer(2, 8), field["facing"].Number(-360, 360),
      field["sign"].String(), field["colour"].Colour(), field["accent"].Colour()};
  return row;
}

// Reads the recipe field by field, then checks the parts against each other. Fail must not return:
// later lines use values that an earlier check has vouched for.
Plan Read(const Field& root) {
  Plan plan;
  plan.initPos = root["initPos"].Vector3();
  plan.shop = ReadRect(root["shop"]);
  plan.shopHeight = root["shop"]["height"].Number(3.5f, 8);
  plan.waitingRoom = ReadRect(root["waitingRoom"]);
  // The shop's height is the upper limit here, so it has to be read first. The waiting room can be
  // as high as the shop but never higher.
  plan.waitHeight = root["waitingRoom"]["height"].Number(3.5f, plan.shopHeight);
  plan.doorZ = root["doorZ"].Number();
  Field aisle = root["benchAisle"];
  plan.benchAisle = aisle["at"].Vector3();
  plan.benchAisleYaw = aisle["yaw"].Number(-360, 360);
  Field palette = root["palette"];
  Palette& p = plan.palette;
  // Pairs each recipe key with the member it fills, and each key is read as a colour. A new
  // palette colour needs its own row here, or the recipe's value would not reach the plan.
  for (auto [key, colour] : std::initializer_list<std::pair<const char*, Color*>>{{"wall", &p.wall},
                                                                                  {"wallTrim", &p.wallTrim},
                                                                                  {"ceiling", &p.ceiling},
                                                                                  {"tile", &p.tile},
                                                                                  {"tileLine", &p.tileLine},
                                                                                  {"wood", &p.wood},
                                                                                  {"cream", &p.cream},
                                                                                  {"gold", &p.gold},
                                                                                  {"leaf", &p.leaf},
                                                                                  {"leafDark", &p.leafDark},
                                                                                  {"pot", &p.pot},
                                                                                  {"waitWall", &p.waitWall},
                                                                                  {"waitFloor", &p.waitFloor}})
    *colour = palette[key].Colour();

  // Counts departments by group. Together with kGroupCounts it makes sure that each group the game
  // fills appears exactly once, whatever order the recipe lists them in.
  std::map<std::string, int, std::less<>> seen;
  for (const Field& entry : root["departments"].Items()) {
    Department department;
    department.group = entry["group"].String();
    auto expected = kGroupCounts.find(department.group);
    // Stops on an unknown group before expected->second is used below, since there is no entry
    // behind end().
    if (expected == kGroupCounts.end()) entry["group"].Fail(fmt::format("no shelf group \"{}\"", department.group));
    // Looking up a new group inserts it with 0, so the first department passes and leaves 1
    // behind. A second one finds that 1 and fails.
    if (seen[department.group]++) entry["group"].Fail(fmt::format("a second department of \"{}\"", department.group));
    department.count = entry["count"].Integer(1, 40);
    // The recipe states the count, but the table decides it: "skirt" passes with 12 and fails with
    // 11, although both lie in the range accepted above.
    if (department.count != expected->second)
      entry["count"].Fail(fmt::format("the game fills {} shelves of \"{}\"", expected->second, department.group));
    department.sign = entry["sign"].String();
    department.icon = entry["icon"].String();
    department.colour = entry["colour"].Colour();
    department.accent = entry["accent"].Colour();
    department.run = ReadRun(entry["run"]);
    plan.departments.push_back(std::move(department));
  }
  // The loop above catches unknown and repeated groups; this one catches groups that were left
  // out.
  for (const auto& [group, count] : kGroupCounts)
    if (!seen.contains(group)) root["departments"].Fail(fmt::format("no department of \"{}\"", group));
  plan.hairSeats = ReadSeats(root["hairSeats"]);
  plan.capsules = ReadSeats(root["capsules"]);
  auto points = [&](const char* key) {
    std::vector<Vec2> read;
    for (const Field& item : root[key].Items()) read.push_back(Point(item));
    return read;
  };
  auto placements = [&](const char* key) {
    std::vector<Placement> read;
    for (const Field& item : root[key].Items()) read.push_back({Point(item["at"]), item["yaw"].Number(-360, 360)});
    return read;
  };
  plan.plants = points("plants");
  plan.lamps = points("lamps");
  plan.lounges = points("lounges");
  plan.tables = points("tables");
  plan.waitPlants = points("waitPlants");
  plan.waitLamps = points("waitLamps");
  plan.arches = placements("arches");
  plan.mirrors = placements("mirrors");
  plan.benches = placements("benches");
  plan.consoles = placements("consoles");
  for (const Field& item : root["banners"].Items())
    plan.banners.push_back({item["word"].String(), item["icon"].String(), item["at"].Vector3(),
                            item["yaw"].Number(-360, 360), item["width"].Number(0.5f, 6), item["accent"].Colour()});

  // The door's wall parts the two rooms, and the waiting room holds where opponents wander, a figure's width
  // clear of its walls.
  if (!(plan.waitingRoom.max.y < plan.doorZ && plan.doorZ < plan.shop.min.y))
    root["doorZ"].Fail("must lie between the waiting room and the shop");
  // Drops the height, so that the start can be compared with the floor rectangles, whose y is the
  // world's z.
  Vec2 start{plan.initPos.x, plan.initPos.z};
  // For a start at x = 0, z = -9 the room must reach from -9.3 to 3.3 in x and from -15.3 to -2.7
  // in z. The 0.3 is the clearance, and the distances in the message repeat kWander, so change
  // both together.
  if (start.x + kWander.min.x - 0.3f < plan.waitingRoom.min.x ||
      start.x + kWander.max.x + 0.3f > plan.waitingRoom.max.x ||
      start.y + kWander.min.y - 0.3f < plan.waitingRoom.min.y ||
      start.y + kWander.max.y + 0.3f > plan.waitingRoom.max.y)
    root["waitingRoom"].Fail("must hold 9 to the left of the start, 3 to its right and 6 before and behind it");
  // With the clearance checked above, this also keeps the start at z = -8.3 or below.
  if (plan.waitingRoom.max.y > -2) root["waitingRoom"].Fail("must lie at z -2 or below");
  return plan;
}

// The plan comes first because everything else is drawn or placed from it. The same signs and
// groups are then handed to each builder in turn.
BakedModel MakeBoutique(const RoomRecipe& recipe) {
  Plan plan = ReadPlan(recipe);
  Signs signs(plan);
  Room room;
  room.SetPicture(Finish::Signs, signs.Png());
  room.SetPicture(Finish::ShopFloor, PaintShopFloor(plan));
  room.SetPicture(Finish::WaitFloor, PaintWaitFloor(plan));

  room.Node("initPos", room.top, {plan.initPos});
  // The yaw comes from the recipe, while the 12 degrees about x are fixed here.
  room.Node("benchAisle", room.top, {plan.benchAisle, FromEuler({12, plan.benchAisleYaw, 0})});
  Groups groups(plan);
  BuildShell(room, plan, signs, groups);
  BuildDepartments(room, plan, signs, groups, room.Node("shelves", room.top));
  BuildSalons(room, plan, signs, groups, room.Node("salons", room.top));
  BuildDecor(room, plan, signs, groups);
  BuildWaitingRoom(room, plan, signs, groups);
  // The groups are emitted once, after every builder has had them. A new builder that uses them
  // belongs before this line.
  groups.Emit(room);
  // Gives up the room's contents, so nothing may use the room after this.
  return std::move(room).Take();
}

// The initialiser runs when the program loads and ties the name "boutique" to its generator; the
// value itself is not read here. The object file has to be linked in for that to happen.
const bool registered = RegisterRoomGenerator("boutique", MakeBoutique);

}  // namespace

// Writes the settings out as text and parses them again as RecipeJson, the form that Field is
// given here together with the room's name.
Plan ReadPlan(const RoomRecipe& recipe) {
  // The recipe as a walkable field, so that a complaint names the field that is wrong.
  RecipeJson json = RecipeJson::parse(recipe.settings.dump());
  // Callers see a wrong recipe as std::invalid_argument with the same message, so they need not
  // know RecipeError. Other exceptions pass through unchanged.
  try {
    return Read(Field(recipe.room, json));
  } catch (const RecipeError& failure) {
    throw std::invalid_argument(failure.what());
  }
}

}  // namespace sashay::bake::boutique
