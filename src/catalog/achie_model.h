#pragma once

// The preview figure of the achievement and special-event screens: it shows an outfit pack, colours its hair,
// and strikes a random pose half a second later.

#include <string>

#include "catalog/character.h"
#include "catalog/style_data.h"
#include "engine/anim/tween.h"

namespace sashay {

class AchieModel : public Character {
 public:
  using Character::WearClothes;

  // The one material that a coloured hair is drawn with; each preview figure has its own.
  MaterialPtr hairMaterial;
  Ref<SkinnedMeshRenderer> currentHair;
  Ref<Item> hairItem;
  Tween cou;  // The pending pose.

  // Wears the pack, then a random pose 0.5 s later.
  void ChangeSelf(const StyleData* data);
  // Starts the pack's preset routines on this figure; glasses, neck and hat of None come off at once. Skin,
  // bag and wing stay. None, or a Title, changes nothing.
  void WearPlayerPreset(const StyleData* data);
  // A hair drawn with hairMaterial: the hair's own texture tinted `col`.
  void WearClothes(HairType type, Color col);
  Routine ie_WearPreset(HairType type, Color col);
  using Character::ie_WearPreset;
  // A random pose 0.5 s later, the move pose among them.
  void ChangeAnim();
  // Restarts the animators and blends dress, shirt and skirt into `str`.
  void ResetAnimSmooth(const std::string& str);

 private:
  void PoseLater(const std::string& state);
};

}  // namespace sashay
