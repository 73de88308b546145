// Hats, headphones, bands and bows as shipped: the raised arms of every clip never pass through one, and the
// catalog gives each head shelf group enough to choose from in every theme.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bake/bake.h"
#include "bake/items/item_bake.h"
#include "bake/recipe.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(SASHAY_SOURCE_DIR) / "content";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The category baked once for all the tests here.
class Hats : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new fs::path(fs::temp_directory_path() / fmt::format("sashay-hats-{}", getpid()));
    fs::remove_all(*out_);
    BakeItems(kContent, *out_, {.only = {"hat"}, .jobs = 4, .toolStamp = "test"});
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete out_;
  }
  static fs::path* out_;
};
fs::path* Hats::out_ = nullptr;

// Each node's transform in the model's space at a moment of a clip, its keys over the rest pose.
std::vector<Mat4> Posed(const ModelData& model, const ClipData& clip, float time) {
  std::vector<Pose> poses;
  for (const NodeData& node : model.nodes) poses.push_back(node.pose);
  for (const ClipData::Channel& channel : clip.channels) {
    auto node =
        std::find_if(model.nodes.begin(), model.nodes.end(), [&](const NodeData& n) { return n.name == channel.node; });
    if (node == model.nodes.end() || channel.path != ClipData::Path::Rotation) continue;
    std::size_t k = 0;
    while (k + 1 < channel.times.size() && channel.times[k + 1] < time) ++k;
    std::size_t next = std::min(k + 1, channel.times.size() - 1);
    float span = channel.times[next] - channel.times[k];
    float f = span > 0 ? std::clamp((time - channel.times[k]) / span, 0.f, 1.f) : 0.f;
    Vec4 a = channel.values[k], b = channel.values[next];
    poses[std::size_t(node - model.nodes.begin())].rotation =
        glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
  }
  std::vector<Mat4> world(model.nodes.size());
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    int parent = model.nodes[i].parent;
    world[i] = (parent >= 0 ? world[std::size_t(parent)] : Mat4(1)) * poses[i].Matrix();
  }
  return world;
}

int NodeNamed(const ModelData& model, std::string_view name, std::string_view key = "") {
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    if (key.empty() ? model.nodes[i].name == name : model.nodes[i].extras.value(std::string(key), "") == name)
      return int(i);
  return -1;
}

// Where segment a-b crosses triangle p, q, r, if it does.
bool Crosses(Vec3 a, Vec3 b, Vec3 p, Vec3 q, Vec3 r) {
  Vec3 d = b - a, e1 = q - p, e2 = r - p, h = glm::cross(d, e2);
  float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-12f) return false;
  Vec3 s = a - p;
  float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return false;
  Vec3 k = glm::cross(s, e1);
  float v = glm::dot(d, k) / det, t = glm::dot(e2, k) / det;
  return v >= 0 && u + v <= 1 && t >= 0 && t <= 1;
}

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
      std::vector<Mat4> world = Posed(figure, clip, time);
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

  for (const fs::directory_entry& file : fs::directory_iterator(*out_ / "models/items/hat")) {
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
  std::istringstream lines(Read(*out_ / "catalogs/hat.json"));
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
