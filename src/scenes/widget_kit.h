#pragma once

// The one widget kit that every screen is made of: glossy rounded buttons with a white rim and a darker lip that
// dip when pressed, cream panels with a title ribbon and a round close button, cards, pills, red dots, and the
// game's pictures. Sizes are canvas units (1920 x 1080); text is at least 28 units and a target at least 88.
// Each function makes a new active object under `parent`, centred, named `name`, and returns its main part; the
// caller anchors and places it. The pictures are baked into "ui/" beside the game and read once, on first use.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay::kit {

inline constexpr Color kPink = Rgb(0xF5359B);
inline constexpr Color kViolet = Rgb(0x8257F0);
inline constexpr Color kGreen = Rgb(0x3DBE3A);  // go on
inline constexpr Color kGold = Rgb(0xFFB020);   // coins
inline constexpr Color kBlue = Rgb(0x2FA8F0);   // watch an ad
inline constexpr Color kInk = Rgb(0x4A2160);
inline constexpr Color kCream = Rgb(0xFFF6E9);

inline constexpr float kMinText = 28;
inline constexpr float kMinTarget = 88;

// A baked picture by name, at two pixels to a unit and with its nine-slice borders: "coin", "star", "star_off", "ad",
// "clock", "gear", "close", "lock", "check", "trophy", "crown", "camera", "arrow_left", "arrow_right", "theme_Modern"
// (one per level theme, and "theme_random"), "icon_Hat" (one per ItemType name), "perfect" and "good" (the instant
// rating's badges), the shop floor's "circle_white", "circle_pink", "ring", "mark_coin", "mark_ad",
// "joystick_base" and "joystick_handle", the podium's "dial" (its centre at the middle of its bottom edge, 6 % of its
// height up) and "arrow" (turning about the middle of its hub, 12.5 % of its height up), "curtain_left",
// "curtain_right", "stage_light", the gift box's "gift_box" and "burst", the bonus show's "disco_ball", the boot
// screen's "sky" and "bubble", and the parts of the widgets. The 3D scene
// may take a picture's texture for a material. An unknown name or a missing file is logged and draws plain white.
Sprite Picture(std::string_view name);
// Every name that Picture() knows.
std::span<const std::string_view> PictureNames();

struct ButtonLook {
  Color color = kPink;
  Vec2 size{360, 120};
  std::string label;  // May be empty; outlined white text in the text font.
  std::string icon;   // A Picture name shown left of the label, or alone; empty for none.
  float fontSize = 46;
};

// The button's own image is its white rim, which takes the touches; the tinted body is the child "body", which
// darkens while held, and the label ("label") and icon ("icon") lie on it. Find them by name.
Button& AddButton(Object& parent, std::string name, const ButtonLook& look);
// A round button with a picture in it: settings, close, and the like.
Button& AddRoundButton(Object& parent, std::string name, std::string_view icon, Color color = kPink,
                       float diameter = 104);
// Colours a kit button anew (its body and its label's rim), as for a choice that was made.
void SetButtonColor(Button& button, Color color);

// A cream panel with the title on a pink ribbon across its top and a round close button "closeBtn" at its top right
// (none when `withClose` is false). Returns the panel's image; lay the contents out inside its rectangle.
UiImage& AddPanel(Object& parent, std::string name, Vec2 size, std::string title, bool withClose = true);
// A white card with a soft shadow, for a row or a tile.
UiImage& AddCard(Object& parent, std::string name, Vec2 size);
// A rounded pill of `color`; its text is the child "text".
UiImage& AddPill(Object& parent, std::string name, Vec2 size, Color color, std::string text = "");
// The red dot that says something waits.
UiImage& AddDot(Object& parent, std::string name, float diameter = 40);
// A coin pill: coin picture and the balance, whose text is returned.
Text& AddCoinPill(Object& parent, std::string name, float width = 260);
// Black at `alpha` over the whole parent, taking every touch: what a popup lies on.
UiImage& AddDimmer(Object& parent, std::string name = "dimmer", float alpha = 0.55f);

// A rounded track with a pink-to-violet glossy fill that grows from the left; returns the fill, the child
// `fillName`, whose fillAmount the caller drives. The fill keeps its round ends at any amount: it is drawn sliced
// and stretched to the amount after each update.
UiImage& AddBar(Object& parent, std::string name, Vec2 size, std::string fillName = "fill");

// Text in the text font, ink by default; rich text on. Its rectangle starts at the size of its text on one line.
Text& AddLabel(Object& parent, std::string name, std::string text, float size = 40, Color color = kInk);
// A heading in the title font: pink with a thick white rim, its rectangle at the size of its text.
Text& AddTitle(Object& parent, std::string name, std::string text, float size = 96);
UiImage& AddPicture(Object& parent, std::string name, std::string_view picture, Vec2 size);

}  // namespace sashay::kit
