#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/model_data.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace sashay {

// Sits on the top object of a model's instance and keeps the model alive with it.
class ModelInstance : public Component {
 public:
  explicit ModelInstance(std::shared_ptr<const ModelData> from) : model(std::move(from)) {}

  const std::shared_ptr<const ModelData> model;
};

// Makes one object per node, named and posed as in the file, under one new top object named `name` that
// carries the ModelInstance. Meshes get renderers with the file's materials (made once per model and shared by
// its instances); skins are bound to the instance's joint objects. Then, for every node whose extras hold an
// object, each key with a registered builder runs that builder on the node's object. The scene is wired
// around all this, so the new components' creation steps run after the whole tree is built.
Object& InstantiateModel(std::shared_ptr<const ModelData> model, Object* parent = nullptr, std::string name = "Model");

// The materials that instances of this model share: one per ModelData::materials entry.
const std::vector<MaterialPtr>& SharedMaterials(const std::shared_ptr<const ModelData>& model);

// Adds what the game's extras ask for: `value` is the key's value in the node's extras. "particles" is
// registered from the start (particle_system.h).
using ExtrasBuilder = std::function<void(Object& node, const Json& value)>;
// Replaces a builder of the same key. Main thread only.
void RegisterExtrasBuilder(std::string key, ExtrasBuilder builder);
void UnregisterExtrasBuilder(std::string_view key);

}  // namespace sashay
