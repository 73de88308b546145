// Hats, headphones, bands and bows as shipped: the raised arms of every clip never pass through one, and the
// catalog gives each head shelf group enough to choose from in every theme.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "clip_poses.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;

// The category baked once for all the tests here.
class Hats : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder("hats");
    BakeItems(kContent, scratch_->Path(), {.only = {"hat"}, .jobs = 4, .toolStamp = "test"});
  }
  static void TearDownTestSuite() { delete scratch_; }
  static const fs::path& Out() { return scratch_->Path(); }
  static ScratchFolder* scratch_;
};
ScratchFolder* Hats::scratch_ = nullptr;

// The arms as their bones (shoulder to elbow, elbow to wrist, wrist on to the fingertips), carried into the
// head's holder at every tenth of a second of every clip, never cross a surface of any item worn there.
TEST_F(Hats, StayClearOfTheArmsInEveryClip) {
  ModelData figure = DecodeGlb(BakeRecipe(kContent / "recipes/figure.json").bytes, "figure.glb");
  int holder = NodeNamed(figure, "hatHolder", "field");
  ASSERT_GE(holder, 0);
  std::vector<std::array<int, 3>> arms;
  for (std::string side : {"Right", "Left"}) {
    arms.push_back(
        {NodeNamed(figure, side + "UpperArm"), NodeNamed(figure, side + "LowerArm"), NodeNamed(figure, side + "Hand")});
    ASSERT_TRUE(std::all_of(arms.back().begin(), arms.back().end(), [](int node) { return node >= 0; }));
  }
  // Every moment's arm segments in the holder's space, found once for all the items.
  std::vector<std::pair<std::array<Vec3, 2>, std::string>> segments;
  for (const ClipData& clip : figure.clips)
    for (float time = 0; time <= clip.length; time += 0.1f) {
      std::vector<Mat4> world = Posed(figure, &clip, time);
      Mat4 toHolder = glm::inverse(world[std::size_t(holder)]);
      for (const auto& arm : arms) {
        Vec3 joints[3];
        for (int j = 0; j < 3; ++j) joints[j] = TransformPoint(toHolder, Vec3(world[std::size_t(arm[j])][3]));
        Vec3 tip = joints[2] + NormalizeOrZero(joints[2] - joints[1]) * 0.07f;
        std::string when = fmt::format("{} at {:.1f} s", clip.name, time);
        segments.push_back({{joints[0], joints[1]}, when});
        segments.push_back({{joints[1], joints[2]}, when});
        segments.push_back({{joints[2], tip}, when});
      }
    }

  for (const fs::directory_entry& file : fs::directory_iterator(Out() / "models/items/hat")) {
    std::string type = file.path().stem().string();
    SCOPED_TRACE(type);
    ModelData hat = DecodeGlb(Read(file.path()), type);
    std::vector<Vec3> points;
    std::vector<std::uint32_t> triangles;
    for (const MeshData& mesh : hat.meshes) {
      auto first = std::uint32_t(points.size());
      points.insert(points.end(), mesh.positions.begin(), mesh.positions.end());
      for (std::uint32_t index : mesh.indices) triangles.push_back(first + index);
    }
    Extent<3> bounds;
    for (Vec3 point : points) bounds.Include(point);
    int crossings = 0;
    std::string first;
    for (const auto& [ends, when] : segments) {
      if (!Extent<3>{glm::min(ends[0], ends[1]), glm::max(ends[0], ends[1])}.Overlaps(bounds)) continue;
      for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        if (Crosses(ends[0], ends[1], points[triangles[t]], points[triangles[t + 1]], points[triangles[t + 2]])) {
          if (crossings++ == 0)
            first = fmt::format("{}, the arm from ({:.3f} {:.3f} {:.3f}) to ({:.3f} {:.3f} {:.3f})", when, ends[0].x,
                                ends[0].y, ends[0].z, ends[1].x, ends[1].y, ends[1].z);
        }
    }
    EXPECT_EQ(crossings, 0) << type << ": first in " << first;
  }
}

// Each family feeds its own shelves; every theme gives each group more than its shelves hold, a free one among
// them, and a good and a poor choice; the items that only rewards give are kept for them.
TEST_F(Hats, EveryThemeFillsEachHeadShelfGroupAndRewardItemsStayRewards) {
  const std::map<std::string, int> groupOf{{"HeadPhone", 1}, {"Hat", 2}, {"Bow", 3}, {"Band", 3}};
  const std::map<int, int> shelves{{1, 5}, {2, 6}, {3, 5}};
  const std::set<int> rewards{116, 121, 122, 301, 316, 1106, 1115, 1118};
  struct Counts {
    int eligible = 0, free = 0, good = 0, poor = 0;
  };
  std::map<std::pair<int, std::string>, Counts> counts;
  std::istringstream lines(Read(Out() / "catalogs/hat.json"));
  int records = 0;
  for (std::string line; std::getline(lines, line); ++records) {
    nlohmann::json record = nlohmann::json::parse(line);
    std::string type = record["type"];
    if (type == "None") continue;
    SCOPED_TRACE(type);
    std::string family = type.substr(0, type.find_first_of("0123456789"));
    ASSERT_TRUE(groupOf.contains(family));
    int group = groupOf.at(family);
    EXPECT_EQ(record["typeGroup"], group);
    bool isReward = record["currency"] == "Event";
    EXPECT_EQ(isReward, rewards.contains(record["itemId"].get<int>()));
    if (isReward) continue;
    for (const nlohmann::json& mapping : record["mappingList"]) {
      int score = mapping["score"];
      if (score == 0) continue;
      Counts& theme = counts[{group, mapping["theme"].get<std::string>()}];
      ++theme.eligible;
      theme.free += record["currency"] == "FREE";
      theme.good += score >= 4;
      theme.poor += score <= 2;
    }
  }
  EXPECT_EQ(records, 138);
  EXPECT_EQ(counts.size(), 3u * 15u);
  for (const auto& [key, theme] : counts) {
    SCOPED_TRACE(fmt::format("group {} in {}", key.first, key.second));
    EXPECT_GT(theme.eligible, shelves.at(key.first));
    EXPECT_GT(theme.free, 0);
    EXPECT_GT(theme.good, 0);
    EXPECT_GT(theme.poor, 0);
  }
}

}  // namespace
}  // namespace sashay::bake
