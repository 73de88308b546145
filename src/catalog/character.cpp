/*
 * Dresses a figure, keeps its animated garments in step with its body, and blinks its eyes. Bind
 * fills the fields first, and later steps skip those that stay absent. Shelf items enter through
 * ChooseClothesType and presets through ie_WearPreset, which waits for the record; both meet in
 * WearAny, which picks the WearClothes overload. The overloads for models empty their holders, ask
 * config for a new instance, record the type with SetWorn and place the model. The itemDress and
 * itemAdvanced fields remember animated garments, and AnimatedItems gathers them for later
 * replays.
 */
#include "catalog/character.h"

#include <utility>

#include <fmt/ranges.h>

#include "catalog/figure_model.h"
#include "engine/core/random.h"
#include "framework/game_helper.h"

namespace sashay {
namespace {

constexpr std::pair<const char*, Ref<Object> Character::*> kObjectFields[] = {
    {"leftFoot", &Character::leftFoot},           {"rightFoot", &Character::rightFoot},
    {"hatHolder", &Character::hatHolder},         {"shirtHolder", &Character::shirtHolder},
    {"skirtHolder", &Character::skirtHolder},     {"hairHolder", &Character::hairHolder},
    {"neckHolder", &Character::neckHolder},       {"wingHolder", &Character::wingHolder},
    {"glassHolder", &Character::glassHolder},     {"bagHolder", &Character::bagHolder},
    {"advancedShirt", &Character::advancedShirt}, {"advancedDress", &Character::advancedDress},
    {"advancedSkirt", &Character::advancedSkirt}, {"advancedShoe", &Character::advancedShoe},
    {"advancedScarf", &Character::advancedScarf},
};

constexpr std::pair<const char*, Ref<SkinnedMeshRenderer> Character::*> kMeshFields[] = {
    {"headMesh", &Character::headMesh},
    {"bodyTopMesh", &Character::bodyTopMesh},
    {"rightArmUpMesh", &Character::rightArmUpMesh},
    {"rightArmDownMesh", &Character::rightArmDownMesh},
    {"leftArmUpMesh", &Character::leftArmUpMesh},
    {"leftArmDownMesh", &Character::leftArmDownMesh},
    {"leftLegUpMesh", &Character::leftLegUpMesh},
    {"leftLegDownMesh", &Character::leftLegDownMesh},
    {"rightLegUpMesh", &Character::rightLegUpMesh},
    {"rightLegDownMesh", &Character::rightLegDownMesh},
};

void Empty(const Ref<Object>& holder) {
  if (holder) GameHelper::RemoveAllChild(*holder);
}

void SetActive(const Ref<SkinnedMeshRenderer>& mesh, bool isActive) {
  if (mesh) mesh->Owner().SetActive(isActive);
}

// Every slot of a one-layer mesh.
void PaintAll(const Ref<SkinnedMeshRenderer>& mesh, const MaterialPtr& material) {
  if (!mesh) return;
  const int slots = std::max<int>(1, static_cast<int>(mesh->materials.size()));
  for (int slot = 0; slot < slots; ++slot) mesh->SetMaterial(slot, material);
}

void Restart(Object& object) {
  object.SetActive(false);
  object.SetActive(true);
}

}  // namespace

void Character::Bind(Object& model) {
  for (FigureField* mark : model.GetAllInChildren<FigureField>()) {
    Object& node = mark->Owner();
    if (mark->name == "listSkinMesh" && mark->index >= 0) {
      // Marks may come in any order: index 7 met first grows the list to 8 entries, and the gaps
      // stay empty until their own marks are read.
      if (listSkinMesh.size() <= static_cast<std::size_t>(mark->index)) listSkinMesh.resize(mark->index + 1);
      listSkinMesh[static_cast<std::size_t>(mark->index)] = node.Get<SkinnedMeshRenderer>();
    }
    for (const auto& [name, field] : kObjectFields) {
      if (mark->name == name) this->*field = &node;
    }
    for (const auto& [name, field] : kMeshFields) {
      if (mark->name == name) this->*field = node.Get<SkinnedMeshRenderer>();
    }
  }
  std::vector<std::string_view> missing;
  for (const auto& [name, field] : kObjectFields) {
    if (!(this->*field)) this->*field = model.Find(name);
    if (!(this->*field)) missing.push_back(name);
  }
  for (const auto& [name, field] : kMeshFields) {
    if (Object* node = this->*field ? nullptr : model.Find(name)) this->*field = node->Get<SkinnedMeshRenderer>();
    if (!(this->*field)) missing.push_back(name);
  }
  if (listSkinMesh.empty()) {
    // The numbering must have no gap: with skin0, skin1 and skin3, the loop stops at the missing
    // skin2 and keeps two entries. A node without a renderer still takes its entry, so later
    // indexes hold.
    for (int i = 0; Object* node = model.Find(fmt::format("skin{}", i)); ++i)
      listSkinMesh.emplace_back(node->Get<SkinnedMeshRenderer>());
  }
  if (listSkinMesh.empty()) missing.push_back("listSkinMesh");
  anim = model.GetInChildren<Animator>();
  if (!anim) missing.push_back("anim");
  if (!missing.empty()) Log::Warning("{}: the figure's model has no {}", Owner().name, fmt::join(missing, ", "));
}

void Character::Place(Object& instance, Object& holder) {
  instance.SetParent(&holder);
  instance.SetLocalPose({Vec3(0), kNoRotation, Vec3(1)});
}

void Character::Adopt(Item& item) {
  // Garments carry the body's skeleton, so the body's clips move them too.
  if (item.anim && anim && anim->Controller()) item.anim->SetController(anim->Controller());
}

// The controller is handed over between the two restarts, so the garment's animator starts afresh
// with the body's controller already set.
void Character::Resync(Item& item) {
  if (anim) Restart(anim->Owner());
  Adopt(item);
  if (item.anim) Restart(item.anim->Owner());
}

template <ItemTypeEnum E>
Object* Character::InstanceFor(E type, const Ref<Object>& holder) const {
  Object* instance = config ? config->EnumToItem(type) : nullptr;
  // EnumToItem has already made the instance by now, so it is destroyed when there is nowhere to
  // hang it.
  if (instance && !holder) {
    instance->Destroy();
    return nullptr;
  }
  return instance;
}

template <ItemTypeEnum E>
void Character::WearModel(E type, const Ref<Object>& holder) {
  // Emptied before the instance is asked for, so a type without a model also takes off what was
  // worn, and the record says None.
  Empty(holder);
  Object* instance = InstanceFor(type, holder);
  if (!instance) return SetWorn(E::None);
  SetWorn(type);
  Place(*instance, *holder);
}

void Character::WearClothes(NeckType type) {
  // Both holders are emptied because the last neck item may hang under either.
  Empty(neckHolder);
  Empty(advancedScarf);
  itemAdvancedScarf = nullptr;
  // InstanceFor does not fit here: the holder is known only after the instance's wearType is read.
  Object* instance = config ? config->EnumToItem(type) : nullptr;
  if (!instance) return SetWorn(NeckType::None);
  SetWorn(type);
  Item* item = instance->GetInChildren<Item>();
  // An advanced scarf on a figure without advancedScarf falls through to neckHolder as a plain
  // model, without the body's controller.
  if (item && item->wearType == WearType::AdvancedType && advancedScarf) {
    itemAdvancedScarf = item;
    Place(*instance, *advancedScarf);
    Resync(*item);
  } else if (neckHolder) {
    Place(*instance, *neckHolder);
  } else {
    instance->Destroy();
    SetWorn(NeckType::None);
  }
}

void Character::WearClothes(ShoeType type) {
  Empty(advancedShoe);
  itemAdvancedShoe = nullptr;
  Object* instance = InstanceFor(type, advancedShoe);
  if (!instance) return SetWorn(ShoeType::None);
  Item* item = instance->GetInChildren<Item>();
  itemAdvancedShoe = item;
  SetWorn(type);
  Place(*instance, *advancedShoe);
  if (item) Resync(*item);
}

void Character::WearClothes(EmotionType type) {
  const MaterialPtr open = config ? config->EnumToMaterial(type) : nullptr;
  const MaterialPtr closed = config ? config->GetMaterialEyeClose(type) : nullptr;
  // Without an open-eyed material the base head serves for both states, so a blink swaps it for
  // itself. With no config it is null, and EyeCloseOneShot then returns at once.
  if (!open) {
    SetWorn(EmotionType::None);
    const MaterialPtr head = config ? config->baseHead : nullptr;
    if (headMesh) headMesh->SetMaterial(0, head);
    eyeMatCurrent = eyeCloseMatCurrent = head;
    return;
  }
  SetWorn(type);
  if (headMesh) headMesh->SetMaterial(0, open);
  eyeMatCurrent = open;
  eyeCloseMatCurrent = closed;
}

void Character::WearClothes(SkirtType type, const Item* item) {
  // Skirt and dress come off before the wear mode is looked at. Each case below records the new
  // type only once its model or material is there, so a failure leaves SkirtType::None on record.
  Empty(skirtHolder);
  Empty(advancedSkirt);
  Empty(advancedDress);
  ShowAll(true);
  itemAdvancedSkirt = nullptr;
  itemDress = nullptr;
  SetWorn(FullDressType::None);
  PaintLower(nullptr);
  SetWorn(SkirtType::None);
  // Only taking the skirt off paints the default skin; with an item, the layer keeps the null
  // material set above unless the item is a material itself.
  if (!item) return PaintLower(DefaultSkin());
  if (!config) return;
  switch (item->wearType) {
    case WearType::ModelType:
      if (Object* instance = InstanceFor(type, skirtHolder)) {
        SetWorn(type);
        Place(*instance, *skirtHolder);
      }
      break;
    case WearType::MaterialType:
      if (const MaterialPtr material = config->EnumToMaterial(type)) {
        SetWorn(type);
        PaintLower(material);
      }
      break;
    case WearType::AdvancedType:
      if (Object* instance = InstanceFor(type, advancedSkirt)) {
        Item* worn = instance->GetInChildren<Item>();
        itemAdvancedSkirt = worn;
        SetWorn(type);
        Place(*instance, *advancedSkirt);
        if (worn) Resync(*worn);
      }
      break;
  }
}

void Character::WearClothes(ShirtType type, const Item* item) {
  Empty(shirtHolder);
  Empty(advancedShirt);
  Empty(advancedDress);
  ShowAll(true);
  itemDress = nullptr;
  SetWorn(FullDressType::None);
  itemAdvancedShirt = nullptr;
  PaintUpper(nullptr);
  SetWorn(ShirtType::None);
  if (!item || !config) return;
  switch (item->wearType) {
    case WearType::ModelType:
      if (Object* instance = InstanceFor(type, shirtHolder)) {
        SetWorn(type);
        Place(*instance, *shirtHolder);
      }
      break;
    case WearType::MaterialType:
      if (const MaterialPtr material = config->EnumToMaterial(type)) {
        SetWorn(type);
        PaintUpper(material);
      }
      break;
    case WearType::AdvancedType: {
      Object* instance = InstanceFor(type, advancedShirt);
      if (!instance) {
        HideBody(false);
        HideUpperArm(false);
        HideLowerArm(false);
        break;
      }
      Item* worn = instance->GetInChildren<Item>();
      itemAdvancedShirt = worn;
      SetWorn(type);
      if (worn) {
        // The hide flags come from the new instance. ShowAll has already undone those of the
        // garment before, so they do not add up.
        HideBody(worn->isHideBody);
        HideUpperArm(worn->isHideUpperArm);
        HideLowerArm(worn->isHideLowerArm);
      }
      Place(*instance, *advancedShirt);
      if (worn) Resync(*worn);
      break;
    }
  }
}

void Character::WearClothes(FullDressType type, const Item* /*item*/) {
  Empty(advancedDress);
  // Both calls also clear the dress record and show the whole body, so they must run before the
  // new dress is recorded and its hide flags applied. The second leaves the default skin on the
  // lower body.
  WearClothes(ShirtType::None, nullptr);
  WearClothes(SkirtType::None, nullptr);
  Object* instance = InstanceFor(type, advancedDress);
  if (!instance) {
    SetWorn(FullDressType::None);
    itemDress = nullptr;
    ShowAll(false);
    return;
  }
  Item* worn = instance->GetInChildren<Item>();
  itemDress = worn;
  if (worn) {
    Adopt(*worn);
    HideBody(worn->isHideBody);
    HideUpperArm(worn->isHideUpperArm);
    HideLowerArm(worn->isHideLowerArm);
  }
  SetWorn(type);
  Place(*instance, *advancedDress);
  // RefreshAnim instead of Resync: it restarts a worn animated shoe and scarf with the body as
  // well. It finds the dress through itemDress, set above.
  RefreshAnim("");
}

void Character::ChooseClothesType(const Item& item) {
  VisitCategory(item.itemType, [&]<class E>(E) { WearAny(item.Type<E>(), &item); });
  OnChooseClothesSuccess.Raise();
}

template <ItemTypeEnum E>
void Character::WearAny(E type, const Item* item) {
  // These three overloads take the item as well. The hair overload is virtual, so a subclass's
  // version is reached from here.
  if constexpr (std::same_as<E, ShirtType> || std::same_as<E, SkirtType> || std::same_as<E, FullDressType>) {
    WearClothes(type, item);
  } else {
    WearClothes(type);
  }
}

template <ItemTypeEnum E>
Routine Character::ie_LoadToWear(E type, std::function<void(ItemRecord<E>& record)> wear) {
  // The wait can outlast the figure, so a Ref held in the routine is tested on resuming, before
  // anything touches the figure.
  const Ref<Character> self = this;
  ItemRecord<E>* record = config ? config->GetData(type) : nullptr;
  if (!record) {
    Log::Error("{}: the {} {} has no record to wear", Owner().name, kCategory<E>.name, EnumName(type));
    co_return;
  }
  record->LoadAsset();
  // Ends on success or on a failure text; without the second half, a record that cannot load would
  // be waited for without end.
  co_await Until{[record] { return (record->GetItem() && record->GetDeco()) || !record->LoadFailure().empty(); }};
  if (!self) co_return;
  // The models decide, not the failure text: a record with both present is worn even if a text is
  // set.
  if (!record->GetItem() || !record->GetDeco()) {
    Log::Error("{}: {}; it is not worn", self->Owner().name, record->LoadFailure());
    co_return;
  }
  wear(*record);
}

// The preview figure's coloured hair loads the same way.
template Routine Character::ie_LoadToWear(HairType, std::function<void(HairData&)>);

template <ItemTypeEnum E>
  requires(!std::same_as<E, BagType> && !std::same_as<E, WingType>)
Routine Character::ie_WearPreset(E type) {
  return ie_LoadToWear<E>(type, [this, type](ItemRecord<E>& record) { WearAny(type, record.GetItem()); });
}

// The template's body is in this .cpp, so other files can link only the types listed here, and a
// further type needs its own line. Bag and wing are ruled out by the constraint above.
template Routine Character::ie_WearPreset(HatType);
template Routine Character::ie_WearPreset(SkirtType);
template Routine Character::ie_WearPreset(ShirtType);
template Routine Character::ie_WearPreset(ShoeType);
template Routine Character::ie_WearPreset(EmotionType);
template Routine Character::ie_WearPreset(HairType);
template Routine Character::ie_WearPreset(FullDressType);
template Routine Character::ie_WearPreset(GlassType);
template Routine Character::ie_WearPreset(NeckType);

void Character::HideUpperArm(bool bu) {
  SetActive(rightArmUpMesh, !bu);
  SetActive(leftArmUpMesh, !bu);
  for (const std::size_t i : {1u, 7u})
    if (i < listSkinMesh.size()) SetActive(listSkinMesh[i], !bu);
}

void Character::HideLowerArm(bool bu) {
  SetActive(rightArmDownMesh, !bu);
  SetActive(leftArmDownMesh, !bu);
  for (const std::size_t i : {2u, 8u})
    if (i < listSkinMesh.size()) SetActive(listSkinMesh[i], !bu);
}

void Character::HideBody(bool bu) {
  SetActive(bodyTopMesh, !bu);
  if (!listSkinMesh.empty()) SetActive(listSkinMesh[0], !bu);
}

// The three Hide operations are virtual, so a subclass may do something else in them;
// activateMeshes also switches the five upper clothing meshes on directly.
void Character::ShowAll(bool activateMeshes) {
  HideUpperArm(false);
  HideLowerArm(false);
  HideBody(false);
  if (!activateMeshes) return;
  for (const auto* mesh : {&bodyTopMesh, &rightArmUpMesh, &rightArmDownMesh, &leftArmUpMesh, &leftArmDownMesh})
    SetActive(*mesh, true);
}

// Two layers share bodyTopMesh, so only slot 0 is set here and PaintLower keeps to slot 1;
// painting every slot would overwrite the skirt layer.
void Character::PaintUpper(const MaterialPtr& material) {
  if (bodyTopMesh) bodyTopMesh->SetMaterial(0, material);
  for (const auto* mesh : {&rightArmUpMesh, &rightArmDownMesh, &leftArmUpMesh, &leftArmDownMesh})
    PaintAll(*mesh, material);
}

void Character::PaintLower(const MaterialPtr& material) {
  if (bodyTopMesh) bodyTopMesh->SetMaterial(1, material);
  for (const auto* mesh : {&leftLegUpMesh, &leftLegDownMesh, &rightLegUpMesh, &rightLegDownMesh})
    PaintAll(*mesh, material);
}

MaterialPtr Character::DefaultSkin() const {
  return config && !config->listSkinMat.empty() ? config->listSkinMat[0] : nullptr;
}

std::vector<Item*> Character::AnimatedItems() const {
  std::vector<Item*> items;
  for (const auto* item : {&itemDress, &itemAdvancedShirt, &itemAdvancedSkirt, &itemAdvancedShoe, &itemAdvancedScarf})
    if (Item* present = item->Get()) items.push_back(present);
  return items;
}

void Character::RefreshAnim(const std::string& str) {
  if (anim) Restart(anim->Owner());
  const std::vector<Item*> items = AnimatedItems();
  for (Item* item : items) Restart(item->Owner());
  if (str.empty()) return;
  if (anim) anim->Play(str);
  for (Item* item : items)
    if (item->anim) item->anim->Play(str);
}

std::string Character::ChooseFunAnim() {
  static constexpr const char* kNames[] = {AnimUtility::DANCE, AnimUtility::EXCITED, AnimUtility::JUMP,
                                           AnimUtility::CHEER, AnimUtility::CUTE};
  return kNames[Random::Range(0, 5)];
}

void Character::PlayAnimationWear() {
  if (anim) anim->Play("Show");
  for (Item* item : AnimatedItems())
    if (item->anim) item->anim->Play("Show");
}

void Character::EyeCloseOneShot() {
  if (!eyeCloseMatCurrent) return;
  if (headMesh) headMesh->SetMaterial(0, eyeCloseMatCurrent);
  CallAfter("EyeOpenOneShot", 0.2f, [this] { EyeOpenOneShot(); });
}

// Reads eyeMatCurrent when the delay ends, so a face changed during the 0.2 s opens as the new
// one.
void Character::EyeOpenOneShot() {
  if (headMesh) headMesh->SetMaterial(0, eyeMatCurrent);
}

void Character::Start() {
  // Takes whatever the head shows as the open eyes. An emotion worn before Start is already on
  // slot 0, so it is kept.
  if (headMesh) eyeMatCurrent = headMesh->Material(0);
  // Eyes close at 5, 10 and 15 s and open at 5.2, 10.2 and 15.2 s. Start sets no closed material,
  // so nothing blinks until eyeCloseMatCurrent is set.
  CallRepeatedly("EyeCloseOneShot", 5, 5, [this] { EyeCloseOneShot(); });
}

}  // namespace sashay
