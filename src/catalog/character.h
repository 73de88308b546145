#pragma once

// The dressable figure, base of the player, the opponents and the preview figure. It wears one item per
// category and records what it wears as one type per category. An item is worn by its wear mode: as a model
// under a holder, as a material on the figure's own clothing meshes (shirts and skirts), or as an animated
// model that the body's controller drives in step with the body. A dress replaces shirt and skirt, and a shirt
// or skirt a dress. The figure owns the instances under its holders; materials and Item templates belong to
// the catalogs and the registry.
//
// Its fields are bound to the figure's model by Bind. Subclasses that replace an overload of WearClothes bring
// the others back with `using Character::WearClothes;`.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "catalog/game_config.h"
#include "catalog/item.h"
#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/render/mesh_renderer.h"

namespace sashay {

class Character : public Component {
 public:
  // Handed in by the scene: catalogs, materials and the special hair.
  Ref<GameConfig> config;

  Ref<Animator> anim;
  Ref<Object> leftFoot, rightFoot;
  Ref<Object> hatHolder, shirtHolder, skirtHolder, hairHolder, neckHolder, wingHolder, glassHolder, bagHolder;
  Ref<Object> advancedShirt, advancedDress, advancedSkirt, advancedShoe, advancedScarf;
  Ref<SkinnedMeshRenderer> headMesh;
  // Slot 0 the upper-body (shirt) layer, slot 1 the lower-body (skirt) layer.
  Ref<SkinnedMeshRenderer> bodyTopMesh;
  Ref<SkinnedMeshRenderer> rightArmUpMesh, rightArmDownMesh, leftArmUpMesh, leftArmDownMesh;
  Ref<SkinnedMeshRenderer> leftLegUpMesh, leftLegDownMesh, rightLegUpMesh, rightLegDownMesh;
  // Entry 0 the body, 1 and 7 the upper arms, 2 and 8 the lower arms.
  std::vector<Ref<SkinnedMeshRenderer>> listSkinMesh;

  MaterialPtr eyeCloseMatCurrent;  // None stops the blink.
  MaterialPtr eyeMatCurrent;
  Ref<Item> itemHair;
  Ref<Item> itemAdvancedShirt, itemDress, itemAdvancedSkirt, itemAdvancedShoe, itemAdvancedScarf;
  Event<> OnChooseClothesSuccess;
  // Theme points of the worn items, by ItemType; the scorers write them.
  std::array<int, kCategoryCount> points{};

  // Binds the fields to the nodes of the figure's model below `model`: by their {"field": ...} marks, else by a
  // node named as the field (skin meshes "skin0" ...); the body's animator is the first below `model`.
  // Fields that find nothing are logged and stay absent.
  void Bind(Object& model);

  // What is worn now; None when nothing.
  template <ItemTypeEnum E>
  E Worn() const {
    return static_cast<E>(worn_[static_cast<std::size_t>(kCategoryOf<E>)]);
  }

  // Model-mode wear.
  void WearClothes(HatType type) { WearModel(type, hatHolder); }
  void WearClothes(GlassType type) { WearModel(type, glassHolder); }
  void WearClothes(BagType type) { WearModel(type, bagHolder); }
  void WearClothes(WingType type) { WearModel(type, wingHolder); }
  virtual void WearClothes(HairType type) { WearModel(type, hairHolder); }
  // Necklaces under neckHolder, animated scarves under advancedScarf.
  void WearClothes(NeckType type);
  // Always under advancedShoe, in step with the body.
  void WearClothes(ShoeType type);
  // The face: materials of the head.
  void WearClothes(EmotionType type);
  // By the wear mode of `item`, which only supplies it; none takes the category off.
  void WearClothes(ShirtType type, const Item* item);
  void WearClothes(SkirtType type, const Item* item);
  // Takes shirt and skirt off first. The dress always comes from the catalog by type.
  void WearClothes(FullDressType type, const Item* item = nullptr);

  // Wears a shelf item by its category; the worn model is always a new instance. Then raises
  // OnChooseClothesSuccess.
  void ChooseClothesType(const Item& item);

  // Loads the type's record and wears it once both of its models are there; a record that cannot be loaded is
  // logged and the routine ends. Started on any component; it ends quietly if this figure goes first.
  template <ItemTypeEnum E>
    requires(!std::same_as<E, BagType> && !std::same_as<E, WingType>)
  Routine ie_WearPreset(E type);

  virtual void HideUpperArm(bool bu);
  virtual void HideLowerArm(bool bu);
  virtual void HideBody(bool bu);

  // Restarts the body and every worn animated item from their first frame, then plays `str` on all of them
  // unless it is empty.
  void RefreshAnim(const std::string& str);
  // "Dance", "Excited", "Jump", "Cheer" or "Cute", each as likely.
  static std::string ChooseFunAnim();
  // "Show" on the body and every worn animated item.
  void PlayAnimationWear();
  void ResetPoint() { points = {}; }

  // The blink: closed eyes now, open again 0.2 s later.
  void EyeCloseOneShot();
  void EyeOpenOneShot();

  // Starts the blink: every 5 s from 5 s after start.
  void Start() override;

 protected:
  template <ItemTypeEnum E>
  void SetWorn(E type) {
    worn_[static_cast<std::size_t>(kCategoryOf<E>)] = static_cast<int>(type);
  }
  // Parents the instance under the holder at its origin, unturned and unscaled.
  static void Place(Object& instance, Object& holder);
  // Hands an animated item the body's controller.
  void Adopt(Item& item);
  // Restarts the body's animator and the item's together, so that they run in step.
  void Resync(Item& item);
  // Wears `type` as a shelf item or a preset does.
  template <ItemTypeEnum E>
  void WearAny(E type, const Item* item);
  // Loads the type's record and, once both of its models are there, hands it to `wear`, unless this figure has
  // gone by then; a record that cannot be loaded is logged and the routine ends.
  template <ItemTypeEnum E>
  Routine ie_LoadToWear(E type, std::function<void(ItemRecord<E>& record)> wear);

 private:
  // A new instance of the type's model for `holder`; none when either is missing, so that no instance is left
  // standing in the scene.
  template <ItemTypeEnum E>
  Object* InstanceFor(E type, const Ref<Object>& holder) const;
  template <ItemTypeEnum E>
  void WearModel(E type, const Ref<Object>& holder);
  // Shows the arms and body (through the virtual operations) and activates the clothing meshes.
  void ShowAll(bool activateMeshes);
  void PaintUpper(const MaterialPtr& material);
  void PaintLower(const MaterialPtr& material);
  MaterialPtr DefaultSkin() const;
  // The worn animated items that are present, in the order dress, shirt, skirt, shoe, scarf.
  std::vector<Item*> AnimatedItems() const;

  std::array<int, kCategoryCount> worn_{};
};

}  // namespace sashay
