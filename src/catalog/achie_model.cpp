/*
 * Dresses a figure from a whole outfit record and sets it posing. Preset parts go on in routines
 * of their own once their records have loaded, so the start order does not settle the order in
 * which they go on. Coloured hair takes a separate route that ends in one material, retextured and
 * tinted for each hair. Poses pass through a single delayed call, so a new request replaces the
 * one still waiting.
 */
#include "catalog/achie_model.h"

#include "engine/core/random.h"
#include "framework/game_helper.h"

namespace sashay {

void AchieModel::WearPlayerPreset(const StyleData* data) {
  if (!data || data->type == StyleType::Title) {
    Log::Info("default aaa");
    return;
  }
  StartRoutine(ie_WearPreset(data->emoType));
  if (data->shirtType != ShirtType::None) StartRoutine(ie_WearPreset(data->shirtType));
  if (data->skirtType != SkirtType::None) StartRoutine(ie_WearPreset(data->skirtType));
  StartRoutine(ie_WearPreset(data->shoeType));
  if (data->isUseDefaultHair) {
    StartRoutine(Character::ie_WearPreset(data->hairType));
  } else {
    StartRoutine(ie_WearPreset(data->hairType, data->hairColor));
  }
  if (data->dressType != FullDressType::None) StartRoutine(ie_WearPreset(data->dressType));
  const auto wearOrTakeOff = [&]<class E>(E type) {
    if (type != E::None) {
      StartRoutine(ie_WearPreset(type));
    } else {
      Character::WearClothes(type);
    }
  };
  wearOrTakeOff(data->glassType);
  wearOrTakeOff(data->neckType);
  wearOrTakeOff(data->hatType);
}

Routine AchieModel::ie_WearPreset(HairType type, Color col) {
  return ie_LoadToWear<HairType>(type, [this, type, col](HairData&) { WearClothes(type, col); });
}

void AchieModel::WearClothes(HairType type, Color col) {
  // The old hair goes before the new one is known to exist, so a failure leaves no hair and
  // records HairType::None.
  if (hairHolder) GameHelper::RemoveAllChild(*hairHolder);
  Object* instance = config ? config->EnumToItem(type) : nullptr;
  if (!instance || !hairHolder) {
    if (instance) instance->Destroy();
    SetWorn(HairType::None);
    return;
  }
  hairItem = instance->GetInChildren<Item>();
  currentHair = instance->GetInChildren<SkinnedMeshRenderer>();
  SetWorn(type);
  // The pose set below includes a scale, so the model's own is read first and put back; Place
  // would set it to 1.
  const Vec3 scale = instance->LocalScale();
  instance->SetParent(hairHolder.Get());
  instance->SetLocalPose({Vec3(0), kNoRotation, scale});
  if (!hairMaterial) return;
  hairMaterial->texture = hairItem ? hairItem->hairTex : nullptr;
  hairMaterial->color = col;
  if (currentHair) {
    // A renderer with 3 materials gets slots 0 to 2; one with an empty list still gets slot 0.
    for (std::size_t slot = 0; slot < std::max<std::size_t>(1, currentHair->materials.size()); ++slot)
      currentHair->SetMaterial(static_cast<int>(slot), hairMaterial);
  }
}

void AchieModel::ChangeSelf(const StyleData* data) {
  WearPlayerPreset(data);
  static constexpr const char* kPoses[] = {"Dance", "Cheer", "Jump", "Excited", "Cute"};
  // The 5 is the length of kPoses and must change with it. The pose is queued even when the pack
  // is none or a Title.
  PoseLater(kPoses[Random::Range(0, 5)]);
}

void AchieModel::ChangeAnim() {
  static constexpr const char* kPoses[] = {"Dance", "Cheer", "Jump", "Excited", "Move", "Cute"};
  PoseLater(kPoses[Random::Range(0, 6)]);
}

void AchieModel::PoseLater(const std::string& state) {
  cou.Kill();
  // Unscaled, so that it plays behind a paused game as well.
  cou = Tweens::DelayedCall(*this, 0.5f, [this, state] { RefreshAnim(state); }).SetUnscaled();
}

void AchieModel::ResetAnimSmooth(const std::string& str) {
  if (anim) {
    anim->Owner().SetActive(false);
    anim->Owner().SetActive(true);
  }
  const Ref<Item> items[] = {itemDress, itemAdvancedShirt, itemAdvancedSkirt};
  for (const Ref<Item>& item : items) {
    if (!item) continue;
    item->Owner().SetActive(false);
    item->Owner().SetActive(true);
  }
  if (str.empty()) return;
  if (anim) anim->Play(str);
  for (const Ref<Item>& item : items) {
    // The fade lasts half the state's length: a length of 2 gives a fade of 1.
    if (item && item->anim) item->anim->CrossFade(str, 0.5f * item->anim->StateLength(str));
  }
}

}  // namespace sashay
