/*
 * Helpers for tests that pose a model and measure its geometry. Posed samples a clip into local
 * poses, then chains them through each node's parent into model-space matrices, which NodeNamed's
 * index can pick from. SegmentDistance and Crosses work on plain points, so they take positions in
 * any one shared frame. ScratchFolder owns a path on disk for its lifetime, and Write creates the
 * folders it needs.
 */
#include "clip_poses.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sashay::bake {

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

int NodeNamed(const ModelData& model, std::string_view name, std::string_view key) {
  for (std::size_t i = 0; i < model.nodes.size(); ++i)
    if (key.empty() ? model.nodes[i].name == name : model.nodes[i].extras.value(std::string(key), "") == name)
      return int(i);
  return -1;
}

std::vector<Mat4> Posed(const ModelData& model, const ClipData* clip, float time, Keys keys) {
  std::vector<Pose> poses;
  for (const NodeData& node : model.nodes) poses.push_back(node.pose);
  if (clip)
    for (const ClipData::Channel& channel : clip->channels) {
      auto node = std::find_if(model.nodes.begin(), model.nodes.end(),
                               [&](const NodeData& n) { return n.name == channel.node; });
      if (node == model.nodes.end()) continue;
      // Stops at the last key whose successor is not before `time`: with keys at 0, 1 and 2, time
      // 1.5 gives k = 1, next = 2 and f = 0.5. Past the end, k and next are both the last key, so
      // the span is 0 and f stays 0; before the first key the clamp holds f at 0. A channel needs
      // at least one key.
      std::size_t k = 0;
      while (k + 1 < channel.times.size() && channel.times[k + 1] < time) ++k;
      std::size_t next = std::min(k + 1, channel.times.size() - 1);
      float span = channel.times[next] - channel.times[k];
      float f = span > 0 ? std::clamp((time - channel.times[k]) / span, 0.f, 1.f) : 0.f;
      Vec4 a = channel.values[k], b = channel.values[next];
      Pose& pose = poses[std::size_t(node - model.nodes.begin())];
      // Values hold a quaternion as x, y, z, w, while the constructor takes w first.
      if (channel.path == ClipData::Path::Rotation)
        pose.rotation = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
      else if (channel.path == ClipData::Path::Position && keys == Keys::RotationsAndPositions)
        pose.position = glm::mix(Vec3(a), Vec3(b), f);
    }
  std::vector<Mat4> world(model.nodes.size());
  // One pass is enough only if parents come before their children in the node list.
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    int parent = model.nodes[i].parent;
    world[i] = (parent >= 0 ? world[std::size_t(parent)] : Mat4(1)) * poses[i].Matrix();
  }
  return world;
}

float SegmentDistance(Vec3 point, Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  // The floor on the divisor makes a zero-length segment give t = 0, the distance to a.
  float t = std::clamp(glm::dot(point - a, d) / std::max(glm::dot(d, d), 1e-12f), 0.f, 1.f);
  return glm::length(point - (a + d * t));
}

bool Crosses(Vec3 a, Vec3 b, Vec3 p, Vec3 q, Vec3 r) {
  Vec3 d = b - a, e1 = q - p, e2 = r - p, h = glm::cross(d, e2);
  float det = glm::dot(e1, h);
  // A segment parallel to the triangle's plane counts as no crossing, even when it lies in it.
  if (std::abs(det) < 1e-12f) return false;
  Vec3 s = a - p;
  float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return false;
  Vec3 k = glm::cross(s, e1);
  float v = glm::dot(d, k) / det, t = glm::dot(e2, k) / det;
  // d is the unnormalised a-to-b vector, so t from 0 to 1 spans exactly the segment.
  return v >= 0 && u + v <= 1 && t >= 0 && t <= 1;
}

ScratchFolder::ScratchFolder(std::string_view name)
    : path_(std::filesystem::temp_directory_path() / fmt::format("sashay-{}-{}", name, getpid())) {
  // Clears leftovers of an earlier process with the same id; the folder itself is not created
  // here.
  std::filesystem::remove_all(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;  // A folder that cannot go is left behind rather than failing the test that used it.
  std::filesystem::remove_all(path_, ignored);
}

void ExpectFilled(const ShelfCounts& shelves, int more, int leastFree) {
  EXPECT_GT(shelves.eligible, more);
  EXPECT_GE(shelves.free, leastFree);
  EXPECT_GT(shelves.good, 0);
  EXPECT_GT(shelves.poor, 0);
}

}  // namespace sashay::bake
