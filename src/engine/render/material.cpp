/*
 * Chooses the draw queue of a material and turns a model file's material data into a live one.
 * FromData copies the plain fields first and then lets the extras change the result, so an extra
 * wins over what it touches.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

namespace sashay {

int Material::Queue() const {
  // An explicit queue wins over the blend, so an Opaque material with renderQueue 3000 counts as
  // transparent. A negative value falls through to the blend.
  if (renderQueue >= 0) return renderQueue;
  switch (blend) {
    case Blend::Opaque: return kOpaqueQueue;
    case Blend::Cutout: return kCutoutQueue;
    case Blend::Transparent:
    case Blend::Additive: return kTransparentQueue;
  }
  return kOpaqueQueue;
}

std::shared_ptr<Material> Material::FromData(const MaterialData& data, std::span<const TexturePtr> textures) {
  auto made = std::make_shared<Material>();
  made->name = data.name;
  made->color = data.baseColor;
  // An index of -1 or past the list leaves the texture empty.
  if (data.texture >= 0 && static_cast<std::size_t>(data.texture) < textures.size())
    made->texture = textures[static_cast<std::size_t>(data.texture)];
  switch (data.blend) {
    case MaterialData::Blend::Opaque: made->blend = Blend::Opaque; break;
    case MaterialData::Blend::Cutout: made->blend = Blend::Cutout; break;
    case MaterialData::Blend::Transparent: made->blend = Blend::Transparent; break;
  }
  made->cutoff = data.cutoff;
  made->isDoubleSided = data.isDoubleSided;
  made->isUnlit = data.isUnlit;

  const Json& extras = data.extras;
  if (!extras.is_object()) return made;
  if (const auto outline = extras.find("outline"); outline != extras.end()) {
    if (outline->is_boolean()) made->hasOutline = outline->get<bool>();
    // 0.01 turns the outline on at that width and 0 turns it off, while a plain true keeps the
    // default width.
    if (outline->is_number()) {
      made->hasOutline = outline->get<float>() > 0;
      made->outlineWidth = outline->get<float>();
    }
  }
  const auto number = [&](const char* key, float& field) {
    if (const auto found = extras.find(key); found != extras.end() && found->is_number()) field = found->get<float>();
  };
  number("rim", made->rim);
  number("specular", made->specular);
  if (const auto queue = extras.find("queue"); queue != extras.end() && queue->is_number_integer())
    made->renderQueue = queue->get<int>();
  // Comes last, as it replaces the blend copied above.
  if (extras.value("additive", false)) made->blend = Blend::Additive;
  return made;
}

}  // namespace sashay
