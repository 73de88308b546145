/*
 * Maps the pointer to a point on the text and asks the text which link lies there. LateUpdate does
 * this each frame and remembers the last link, so that resting on it raises no further event;
 * OnClick repeats the lookup for itself and works without a selection listener.
 */
#include "framework/text_link_event_handler.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sashay {

void TextLinkEventHandler::OnCreate() {
  m_TextComponent = Owner().Get<Text>();
  m_Canvas = CanvasOf(Owner());
  if (!m_Canvas) return;
  m_Camera = m_Canvas->space == Canvas::Space::Screen ? nullptr : Camera::Main();
}

std::optional<Vec2> TextLinkEventHandler::PointUnder(Vec2 pointer) const {
  if (!m_Canvas) return std::nullopt;
  if (m_Canvas->space == Canvas::Space::Screen) return pointer;
  if (!m_Camera) return std::nullopt;
  const Ray ray = m_Camera->ScreenPointToRay(pointer * Screen::PixelsPerUnit());
  const Vec3 normal = Owner().Forward();
  const float facing = glm::dot(ray.direction, normal);
  // A ray almost parallel to the text's plane has no usable crossing, and the division below would
  // blow up.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // With the ray's origin 10 units in front of the plane and its direction along the normal, this
  // is 10 / 1 = 10. A negative result lies behind the origin.
  const float distance = glm::dot(Owner().Position() - ray.origin, normal) / facing;
  if (distance < 0) return std::nullopt;
  return Vec2(ray.At(distance));
}

void TextLinkEventHandler::LateUpdate() {
  if (!m_TextComponent) return;
  const std::optional<Vec2> point = PointUnder(Input::PointerPosition());
  if (!onLinkSelection.IsWired() || !point || !m_TextComponent->Rect().Contains(*point)) {
    m_selectedLink = -1;
    return;
  }
  const std::optional<TextLink> link = m_TextComponent->LinkAt(*point);
  // A gap between links keeps the stored index: link 0, gap, link 0 is reported once, but links 0,
  // 1, 0 three times.
  if (!link || link->index == m_selectedLink) return;
  // Stored before the event, so a listener that reads SelectedLink sees the new link.
  m_selectedLink = link->index;
  SendOnLinkSelection(link->id, link->text, link->index);
}

void TextLinkEventHandler::OnClick(const PointerEvent& event) {
  if (!m_TextComponent) return;
  const std::optional<Vec2> point = PointUnder(event.position);
  if (!point) return;
  if (const std::optional<TextLink> link = m_TextComponent->LinkAt(*point)) {
    SendOnLinkClick(link->id, link->text, link->index);
  }
}

}  // namespace sashay
