#pragma once

// What sits on the models that dress a figure: the Item on every wearable, the PlayerEffect on every effect.
// Both come from the model file, through the extras of a node:
//
//   "item": {"itemType": "Shirt", "type": "Coat3", "wearType": "AdvancedType", "itemId": 1903,
//            "isHideBody": false, "isHideUpperArm": true, "isHideLowerArm": false,
//            "mate": "Cloth", "mateClose": "FaceClosed", "hairTex": "Hair", "typeGroup": 0, "speed": 0}
//   "effect": {"isTop": true}
//
// Enumerations by member name; "type" is the member of the category's own enumeration. "mate" and "mateClose"
// name materials of the file; "hairTex" names the material whose texture colours a hair (by default the first
// material with a texture). Only "itemType" and "type" are required. An animated item gets an Animator on its
// node when the file gives it none; the figure that wears it hands it the body's controller.

#include <array>

#include "catalog/category.h"
#include "engine/anim/animator.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace sashay {

// How a figure wears an item.
enum class WearType : int {
  ModelType,     // a model under a holder
  MaterialType,  // a material on the figure's own meshes: shirts and skirts
  AdvancedType,  // an animated model with its own animator, run in step with the body
};

class Item : public Component {
 public:
  ItemType itemType = ItemType::Hat;
  WearType wearType = WearType::ModelType;
  int itemId = 0;
  bool isHideBody = false, isHideUpperArm = false, isHideLowerArm = false;
  Ref<Animator> anim;
  // What a material-mode shirt or skirt paints, or the open-eyes face of an emotion.
  MaterialPtr mate;
  // The closed-eyes face of an emotion.
  MaterialPtr mateClose;
  TexturePtr hairTex;
  int typeGroup = 0;  // The shelves read the catalog's group instead.
  // What the wearing figure copies in every frame, for an animated item's `Speed`.
  float speed = 0;

  // The item's type in category E; only the one of `itemType` means anything.
  template <ItemTypeEnum E>
  E Type() const {
    return static_cast<E>(types_[static_cast<std::size_t>(kCategoryOf<E>)]);
  }
  template <ItemTypeEnum E>
  void SetType(E type) {
    types_[static_cast<std::size_t>(kCategoryOf<E>)] = static_cast<int>(type);
  }

  // A new, unparented and active instance of the whole model this item sits on, with an Item of its own; none
  // when this item is on no model.
  Object* InstantiateModel() const;

  // An animated item steers its animator's `Speed` by `speed`, damped over 0.1 s.
  void Update() override;

 private:
  std::array<int, kCategoryCount> types_{};
};

// On the top of an effect model: where the worn effect goes.
class PlayerEffect : public Component {
 public:
  bool isTop = false;  // true above the player, false behind.
};

// Registers the readers of "item", "effect" and of the figure's marks (figure.h). Harmless to repeat.
void RegisterCatalogExtras();

}  // namespace sashay
