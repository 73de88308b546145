#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/render/model_instance.h"
#include "engine/scene/scene.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay::test {

// A glTF binary with no buffers: enough for nodes, their extras and materials.
inline std::string Glb(const Json& gltf) {
  std::string json = gltf.dump();
  while (json.size() % 4) json += ' ';
  std::string bytes;
  const auto word = [&](std::uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
  word(0x46546C67);
  word(2);
  word(static_cast<std::uint32_t>(12 + 8 + json.size()));
  word(static_cast<std::uint32_t>(json.size()));
  word(0x4E4F534A);
  return bytes + json;
}

// A wearable's file: one node carrying `item`, with two plain materials "Cloth" and "Closed".
inline std::string ItemGlb(const Json& item) {
  Json node = {{"name", "Wearable"}};
  if (!item.is_null()) node["extras"] = {{"item", item}};
  return Glb({{"asset", {{"version", "2.0"}}},
              {"scene", 0},
              {"scenes", {{{"nodes", {0}}}}},
              {"nodes", {node}},
              {"materials", {{{"name", "Cloth"}}, {{"name", "Closed"}}}}});
}

// The same as a model in memory, for tests that file templates themselves.
inline std::shared_ptr<ModelData> ItemModel(const Json& item, std::vector<Json> children = {}) {
  auto model = std::make_shared<ModelData>();
  model->nodes.push_back({.name = "Wearable", .extras = Json{{"item", item}}});
  for (Json& child : children) model->nodes.push_back({.name = "Part", .parent = 0, .extras = std::move(child)});
  model->materials.push_back({.name = "Cloth"});
  model->materials.push_back({.name = "Closed"});
  return model;
}

// The systems that the wardrobe stands on, in a fresh folder of their own.
class WardrobeTest : public testing::Test {
 protected:
  WardrobeTest()
      : folder_("catalog", {"content", "data"}),
        application_("1.0", folder_.Root() / "content", folder_.Root() / "data"),
        preferences_(folder_.Root() / "data" / "prefs.json"),
        world_(folder_.Root() / "content"),
        logs_([this](Log::Level level, const std::string& line) {
          if (level >= Log::Level::Warning) problems.push_back(line);
        }) {
    RegisterCatalogExtras();
  }

  void Write(const std::string& address, const std::string& content) {
    ReplaceFile(folder_.Root() / "content" / address, content);
  }

  void RunFrame() { world_.Frame(); }
  void RunSeconds(double seconds) { world_.Seconds(seconds); }
  // Frames until `done`, giving the loader's worker real time; at most about five seconds.
  template <class Done>
  bool RunUntil(Done&& done) {
    return world_.FramesUntil(std::forward<Done>(done));
  }

  bool Logged(const std::string& part) const {
    return std::ranges::any_of(problems, [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  GameLiveData& NewRegistry() {
    GameLiveData& live = Object::Create("GameLiveData").Add<GameLiveData>();
    live.Init();
    return live;
  }

  std::vector<std::string> problems;

 private:
  // With the loader and the animation systems, whose steps the wardrobe's frames take too.
  struct Wardrobe : World {
    explicit Wardrobe(const Path& content) : World({[] {}}), assets(content, 1) {}
    Assets assets;
    Tweens tweens;
    Animation animation;

   protected:
    void BeforeFixedSteps() override { assets.FinishLoads(); }
    void AfterRoutines() override {
      tweens.Step();
      animation.Step();
    }
  };

  TestFolder folder_;
  Application application_;
  Preferences preferences_;
  Wardrobe world_;
  Log::Listener logs_;
};

}  // namespace sashay::test
