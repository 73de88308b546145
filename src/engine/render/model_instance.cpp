/*
 * Grows a tree of live objects from a model's data. InstantiateModel fetches the model's shared
 * textures and materials, creates the objects, then adds renderers, and last runs the extras
 * builders, so each pass can rely on the one before. Looks are cached per model and builders sit
 * in a table by extras key.
 */
#include "engine/render/model_instance.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

namespace sashay {
namespace {

// Both lists keep the order of the model's images and materials, so the file's indices work on
// them directly.
struct SharedLooks {
  std::vector<TexturePtr> textures;
  std::vector<MaterialPtr> materials;
  MaterialPtr fallback = Material::Make();  // For parts that name no material.
};

// Keyed by the model's owner, so that a new model at a freed one's address never finds its looks.
std::map<std::weak_ptr<const ModelData>, SharedLooks, std::owner_less<>>& Looks() {
  static std::map<std::weak_ptr<const ModelData>, SharedLooks, std::owner_less<>> looks;
  return looks;
}

// The render part's own components are there from the start; the game registers its others.
std::map<std::string, ExtrasBuilder, std::less<>>& Builders() {
  static std::map<std::string, ExtrasBuilder, std::less<>> builders{{"particles", BuildParticleSystem}};
  return builders;
}

SharedLooks& LooksOf(const std::shared_ptr<const ModelData>& model) {
  auto& looks = Looks();
  // Entries of dead models go on each call, though a material that someone still holds lives on.
  // The map does not move its entries, so a returned reference holds while the model lives.
  std::erase_if(looks, [](const auto& entry) { return entry.first.expired(); });
  const auto [found, isNew] = looks.try_emplace(model);
  SharedLooks& entry = found->second;
  if (isNew) {
    // Textures come first because the materials pick theirs from this list by index.
    for (const Image& image : model->images)
      entry.textures.push_back(Texture::FromImage(image, Texture::Filter::Mipmapped, Texture::Wrap::Repeat));
    for (const MaterialData& data : model->materials)
      entry.materials.push_back(Material::FromData(data, entry.textures));
  }
  return entry;
}

std::vector<MaterialPtr> SlotsOf(const MeshData& mesh, const SharedLooks& looks) {
  std::vector<MaterialPtr> slots;
  for (const MeshData::Part& part : mesh.parts) {
    // An index of -1 or past the list gets the fallback, so the slots stay in step with the mesh's
    // parts.
    const bool isKnown = part.material >= 0 && static_cast<std::size_t>(part.material) < looks.materials.size();
    slots.push_back(isKnown ? looks.materials[static_cast<std::size_t>(part.material)] : looks.fallback);
  }
  return slots;
}

}  // namespace

const std::vector<MaterialPtr>& SharedMaterials(const std::shared_ptr<const ModelData>& model) {
  return LooksOf(model).materials;
}

void RegisterExtrasBuilder(std::string key, ExtrasBuilder builder) { Builders()[std::move(key)] = std::move(builder); }

void UnregisterExtrasBuilder(std::string_view key) {
  if (const auto found = Builders().find(key); found != Builders().end()) Builders().erase(found);
}

Object& InstantiateModel(std::shared_ptr<const ModelData> model, Object* parent, std::string name) {
  if (!model) throw std::invalid_argument("InstantiateModel was given no model");
  Object* top = nullptr;
  Scene::Wire([&] {
    const SharedLooks& looks = LooksOf(model);
    top = &Object::Create(std::move(name), parent);
    top->Add<ModelInstance>(model);

    // objects[i] stands for nodes[i]. A node looks its parent up here while the list is still
    // growing, so parents must come before their children in the model.
    std::vector<Object*> objects;
    objects.reserve(model->nodes.size());
    for (const NodeData& node : model->nodes) {
      Object* nodeParent = node.parent >= 0 ? objects[static_cast<std::size_t>(node.parent)] : top;
      Object& object = Object::Create(node.name, nodeParent);
      object.SetLocalPose(node.pose);
      objects.push_back(&object);
    }

    // Needs all the objects made, since a skin may name joints that come later in the list than
    // its mesh.
    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
      const NodeData& node = model->nodes[i];
      if (node.mesh < 0) continue;
      const MeshData& mesh = model->meshes[static_cast<std::size_t>(node.mesh)];
      if (node.skin < 0) {
        objects[i]->Add<MeshRenderer>(model, node.mesh, SlotsOf(mesh, looks));
        continue;
      }
      auto& skinned = objects[i]->Add<SkinnedMeshRenderer>(model, node.mesh, SlotsOf(mesh, looks));
      const SkinData& skin = model->skins[static_cast<std::size_t>(node.skin)];
      // The skin's joint order must be kept: vertices refer to joints by position, and the inverse
      // bind matrices pair with them by index.
      for (const int joint : skin.joints) skinned.joints.emplace_back(objects[static_cast<std::size_t>(joint)]);
      skinned.inverseBindMatrices = skin.inverseBindMatrices;
    }

    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
      const Json& extras = model->nodes[i].extras;
      if (!extras.is_object()) continue;
      for (const auto& [key, value] : extras.items()) {
        const auto found = Builders().find(key);
        if (found == Builders().end()) continue;
        // A copy, since a builder may register others.
        const ExtrasBuilder build = found->second;
        // For a node named Lamp the label reads: Lamp (extras "particles").
        Log::Failures(fmt::format("{} (extras \"{}\")", objects[i]->name, key), [&] { build(*objects[i], value); });
      }
    }
  });
  return *top;
}

}  // namespace sashay
