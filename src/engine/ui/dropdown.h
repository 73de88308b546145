#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_image.h"

namespace sashay {

class Text;

// A choice among options, shown in `caption`. A tap opens the list of options below it (above, when there is no
// room below), drawn over every other canvas; a tap on an option chooses it, and a tap anywhere else closes it.
class Dropdown : public Selectable, public ClickHandler {
 public:
  static constexpr int kListSortOrder = 30000;

  struct Option {
    std::string text;
    Sprite icon;  // Without a texture: no icon.
  };

  std::vector<Option> options;
  Ref<Text> caption;
  Event<int> onValueChanged;

  // How the list looks.
  Sprite listSprite;  // Sliced.
  Color listColor = kWhite;
  Color chosenColor = Rgb(0xF5359B, 0.25f);
  Color textColor = Rgb(0x4A2160);
  FontPtr font;
  float itemHeight = 88;
  float textSize = 36;
  int mostShown = 5;  // Options seen at once; the list scrolls for more.

  int Value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changes and `notify` is set.
  void SetValue(int value, bool notify = true);
  // Shows the chosen option's text in the caption.
  void RefreshCaption() const;

  void Show();
  void Hide();
  bool IsShown() const { return static_cast<bool>(list_); }
  // The list's object while it is shown.
  Object* List() const { return list_.Get(); }

  void OnClick(const PointerEvent& event) override;
  void OnCreate() override { RefreshCaption(); }
  void OnDisable() override;

 private:
  int value_ = 0;
  Ref<Object> list_, blocker_;
};

}  // namespace sashay
