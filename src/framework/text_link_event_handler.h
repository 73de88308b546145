#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_events.h"

namespace sashay {

class Camera;
class Canvas;
class Text;

// Turns the pointer's moving onto a link of the rich text on its object, and clicks on links, into events.
class TextLinkEventHandler : public Component, public ClickHandler {
 public:
  // The link's id, its text and its index among the text's links.
  using LinkSelectionEvent = Event<std::string, std::string, int>;
  using LinkClickEvent = Event<std::string, std::string, int>;

  // Only listeners that the scene wires make the handler follow the pointer.
  LinkSelectionEvent onLinkSelection;
  LinkClickEvent onLinkClick;

  void SendOnLinkSelection(const std::string& linkID, const std::string& linkText, int linkIndex) {
    onLinkSelection.Raise(linkID, linkText, linkIndex);
  }
  void SendOnLinkClick(const std::string& linkID, const std::string& linkText, int linkIndex) {
    onLinkClick.Raise(linkID, linkText, linkIndex);
  }

  // The link last reported to onLinkSelection, or -1.
  int SelectedLink() const { return m_selectedLink; }

  void OnCreate() override;
  // A link is reported once as the pointer moves onto it, and again only after the pointer has left the text.
  void LateUpdate() override;
  void OnClick(const PointerEvent& event) override;

 private:
  // The world point under a pointer in screen canvas units: itself on a screen canvas, or where the camera's
  // ray through it meets the text's plane on a world canvas. None when it cannot be seen.
  std::optional<Vec2> PointUnder(Vec2 pointer) const;

  int m_selectedLink = -1;
  Ref<Text> m_TextComponent;
  Ref<Camera> m_Camera;  // None for a screen canvas.
  Ref<Canvas> m_Canvas;
};

}  // namespace sashay
