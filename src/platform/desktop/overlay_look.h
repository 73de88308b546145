#pragma once

// The few widgets that the desktop's house ads and forms are made of, in the look of the game's widget kit and
// drawn from the same baked pictures (ui/ beside the game), so that an ad or a form reads as part of the game. Each
// makes a new active object under `parent`, centred; the caller places it. Sizes are canvas units.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/image.h"
#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace sashay::look {

inline constexpr Color kPink = Rgb(0xF5359B);
inline constexpr Color kViolet = Rgb(0x8257F0);
inline constexpr Color kGreen = Rgb(0x3DBE3A);
inline constexpr Color kGold = Rgb(0xFFB020);
inline constexpr Color kBlue = Rgb(0x2FA8F0);
inline constexpr Color kInk = Rgb(0x4A2160);

// A baked picture of ui/ by name, or any picture of the content by its address ("icons/packs/20.png").
Sprite Picture(std::string_view nameOrAddress);
Sprite FromImage(const std::shared_ptr<const Image>& image);

UiImage& AddImage(Object& parent, std::string name, Sprite sprite, Vec2 size, bool keepAspect = true);
// A cream panel with a title ribbon (none when empty) and, when asked, a round close button "closeBtn".
UiImage& AddPanel(Object& parent, std::string name, Vec2 size, std::string title, bool withClose);
// A white card with a soft shadow.
UiImage& AddCard(Object& parent, std::string name, Vec2 size);
// A glossy button with an outlined white label; its body darkens while held.
Button& AddButton(Object& parent, std::string name, std::string label, Color color, Vec2 size, float fontSize = 44);
Button& AddRoundButton(Object& parent, std::string name, std::string_view icon, Color color, float diameter);
UiImage& AddPill(Object& parent, std::string name, Vec2 size, Color color, std::string text);
// Text in the text font (`isTitle` false) or the title font; rich text on, best fit down to 28.
Text& AddText(Object& parent, std::string name, std::string text, float size, Color color, bool isTitle = false);
// Dark over the whole parent, taking every touch.
UiImage& AddDimmer(Object& parent, float alpha);
// Stretches `rect` over its parent, less the insets (left, bottom, right, top).
void Inset(UiRect& rect, Vec4 inset);
// Anchors a rectangle at a point of its parent (fractions), with an offset.
void PlaceAt(UiRect& rect, Vec2 anchor, Vec2 offset = Vec2(0));

}  // namespace sashay::look
