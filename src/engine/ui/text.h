#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace sashay {

// A link of rich text: its id, the text it covers, and its place among the links of its Text.
struct TextLink {
  std::string id;
  std::string text;
  int index = -1;

  bool operator==(const TextLink&) const = default;
};

// Draws text in its rectangle. Sizes are canvas units; glyphs are rendered at the size they appear on screen.
//
// Rich text (on by default) understands <color=#RRGGBB> (or #RRGGBBAA), <size=N>, <b> and <link="id">, each
// closed by its </...>; a tag it does not know stays as written. Characters the font lacks come from its
// fallbacks, so emoji show in colour. An outline is the glyph grown by `outlineWidth`, drawn sharp behind it in
// `outlineColor`; the shadow is the outlined shape again, offset by `shadowOffset`.
class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string content, float size = 36) : text(std::move(content)), fontSize(size) {}

  std::string text;
  FontPtr font;  // None: Fonts::Text().
  float fontSize = 36;
  Align alignment = Align::Center;
  bool wrap = true;
  bool richText = true;
  // Shrinks the text, in whole units down to `minSize`, until it fits its rectangle without breaking a word.
  bool bestFit = false;
  float minSize = 18;
  float lineSpacing = 1;
  Color outlineColor = kBlack;
  float outlineWidth = 0;
  Color shadowColor{0, 0, 0, 0.35f};
  Vec2 shadowOffset{0};  // Zero: no shadow.

  // The size that best fit chose, or fontSize.
  float SizeUsed() const;
  // The text without its tags.
  std::string PlainText() const;
  int LineCount() const;
  // Whether the text is wider or taller than the rectangle, after best fit.
  bool Overflows() const;
  // The space the text takes: its widest line and the height of its lines, in its rectangle's width.
  Vec2 ContentSize() const;
  // Its size on one line, without wrapping.
  Vec2 PreferredSize() const;

  std::vector<TextLink> Links() const;
  // The link under a world point (canvas units on a screen canvas), if any.
  std::optional<TextLink> LinkAt(Vec2 worldPoint) const;

  void Paint(UiPainter& painter, const Area& rect) const override;

  // A character as laid out: its pen position on the baseline, in the rectangle's space.
  struct Placed {
    Font* font;
    std::uint32_t glyph;
    int pixelSize;
    float unitsPerPixel;
    Vec2 pen;
    float advance;  // Units.
    Color color;    // Of a colour tag; the text's own colour otherwise.
    bool bold;
    int link;
    float ascender, descender;  // Units about the baseline.
  };
  struct Layout {
    std::vector<Placed> glyphs;
    std::vector<TextLink> links;
    std::string plain;
    Vec2 size{0};
    int lines = 0;
    float fontSize = 0;
    bool fits = true;
    bool brokeWord = false;
  };

 private:
  struct Inputs {
    std::string text;
    Font* font;
    float fontSize, minSize, lineSpacing, pixelsPerUnit;
    Area rect;
    Align alignment;
    bool wrap, richText, bestFit;
    bool operator==(const Inputs&) const = default;
  };

  Font& UsedFont() const;
  const Layout& Current() const;
  Layout Arrange(const Area& rect, float size, bool wraps) const;

  mutable std::optional<Inputs> inputs_;
  mutable Layout layout_;
};

}  // namespace sashay
