/*
 * Looks up the rectangle a graphic needs, naming the object in the error otherwise.
 */
#include "engine/ui/graphic.h"

#include <stdexcept>

#include "engine/scene/object.h"

namespace sashay {

UiRect& Graphic::Rect() const {
  if (UiRect* rect = Owner().Get<UiRect>()) return *rect;
  throw std::logic_error(Owner().name + " draws UI but has no UiRect");
}

}  // namespace sashay
