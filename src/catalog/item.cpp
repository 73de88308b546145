/*
 * Builds Item and PlayerEffect components from the extras of model nodes, makes new instances of
 * an item's model and feeds animated items their speed. BuildItem reads the fields into a fresh
 * Item, resolves material names against the model its node belongs to, and gathers field problems
 * to throw as one message. RegisterCatalogExtras has to run before a model's extras can reach
 * these builders.
 */
#include "catalog/item.h"

#include <stdexcept>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "catalog/figure_model.h"
#include "catalog/json_fields.h"
#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

// The shared material of that name in the model that `node` belongs to.
MaterialPtr FindMaterial(const Object& node, const std::string& name) {
  const ModelInstance* instance = node.GetInParents<ModelInstance>();
  if (!instance) throw std::invalid_argument("the node is on no model");
  const auto& data = instance->model->materials;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The index found by name in the model's data is used on the shared materials, so both lists
    // must keep the same order.
    if (data[i].name == name) return SharedMaterials(instance->model)[i];
  }
  throw std::invalid_argument(fmt::format("the model has no material \"{}\"", name));
}

TexturePtr FirstTexture(const Object& node) {
  const ModelInstance* instance = node.GetInParents<ModelInstance>();
  if (!instance) return nullptr;
  for (const MaterialPtr& material : SharedMaterials(instance->model)) {
    if (material->texture) return material->texture;
  }
  return nullptr;
}

void BuildItem(Object& node, const Json& value) {
  if (!value.is_object()) throw std::invalid_argument("\"item\" must be an object");
  Item& item = node.Add<Item>();
  JsonFields fields(value, JsonFields::Enums::ByName);
  if (fields.Read("itemType", item.itemType)) {
    // Turns the run-time category into the enumeration type E, so that "type" is read among the
    // right members: with "Shirt", "Coat3" is sought in ShirtType. Without a readable itemType
    // there is no enumeration to read it by, and "type" is skipped.
    VisitCategory(item.itemType, [&]<class E>(E) {
      E type = E::None;
      if (fields.Read("type", type)) item.SetType(type);
    });
  }
  fields.Read("wearType", item.wearType, false);
  fields.Read("itemId", item.itemId, false);
  fields.Read("isHideBody", item.isHideBody, false);
  fields.Read("isHideUpperArm", item.isHideUpperArm, false);
  fields.Read("isHideLowerArm", item.isHideLowerArm, false);
  fields.Read("typeGroup", item.typeGroup, false);
  fields.Read("speed", item.speed, false);
  std::string name;
  // An unknown material name throws from FindMaterial at once, ahead of the problems gathered in
  // fields.
  if (fields.Read("mate", name, false)) item.mate = FindMaterial(node, name);
  if (fields.Read("mateClose", name, false)) item.mateClose = FindMaterial(node, name);
  if (fields.Read("hairTex", name, false)) {
    // A named material is final: if it has no texture, hairTex stays empty and FirstTexture is not
    // tried.
    item.hairTex = FindMaterial(node, name)->texture;
  } else {
    item.hairTex = FirstTexture(node);
  }
  if (item.wearType == WearType::AdvancedType) {
    // An Animator on this node or below it is preferred; a new one is added only when there is
    // none, so Update finds anim set.
    Animator* animator = node.GetInChildren<Animator>();
    item.anim = animator ? animator : &node.Add<Animator>();
  }
  if (!fields.problems.empty()) throw std::invalid_argument(fmt::format("{}", fmt::join(fields.problems, "; ")));
}

void BuildEffect(Object& node, const Json& value) {
  PlayerEffect& effect = node.Add<PlayerEffect>();
  JsonFields fields(value, JsonFields::Enums::ByName);
  fields.Read("isTop", effect.isTop, false);
  if (!fields.problems.empty()) throw std::invalid_argument(fmt::format("{}", fmt::join(fields.problems, "; ")));
}

}  // namespace

Object* Item::InstantiateModel() const {
  const ModelInstance* instance = Owner().GetInParents<ModelInstance>();
  if (!instance) return nullptr;
  // Only the model and the name are passed on, so changes made to this Item at run time don't
  // reach the new instance.
  return &sashay::InstantiateModel(instance->model, nullptr, instance->Owner().name);
}

void Item::Update() {
  if (wearType != WearType::AdvancedType) return;
  if (!anim) {
    Log::Error("{} is no avilable anim", Owner().name);
    return;
  }
  anim->SetFloat("Speed", speed, 0.1f, Time::Delta());
}

void RegisterCatalogExtras() {
  RegisterExtrasBuilder("item", BuildItem);
  RegisterExtrasBuilder("effect", BuildEffect);
  RegisterFigureExtras();
}

}  // namespace sashay
