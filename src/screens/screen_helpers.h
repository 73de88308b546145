#pragma once

// Small shared steps of the screens whose fields a layout may leave empty: an empty field is nothing to show.

#include <string>

#include "engine/anim/tween.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay::screens {

// The truncating remainder, where a divisor of 0 leaves the dividend itself.
constexpr int Modulo(int dividend, int divisor) { return divisor == 0 ? dividend : dividend % divisor; }

// Shows or hides the object of a field, when the field is set.
template <class T>
void Show(const Ref<T>& field, bool isShown) {
  if (field) field->Owner().SetActive(isShown);
}
inline void Show(const Ref<Object>& field, bool isShown) {
  if (field) field->SetActive(isShown);
}
inline void Show(Object* object, bool isShown) {
  if (object) object->SetActive(isShown);
}

inline void SetText(const Ref<Text>& field, std::string text) {
  if (field) field->text = std::move(text);
}

// Tweens a bar's fill amount to `to` over `seconds`, linearly unless told, in scaled time; nothing without a bar.
inline Tween FillTo(const Ref<UiImage>& bar, float to, float seconds, Ease ease = Ease::Linear) {
  if (!bar) return {};
  UiImage& image = *bar;
  return Tweens::To<float>(
             image, [&image] { return image.fillAmount; }, [&image](float fill) { image.fillAmount = fill; }, to,
             seconds)
      .SetEase(ease);
}

}  // namespace sashay::screens
