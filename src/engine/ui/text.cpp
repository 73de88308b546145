/*
 * Lays out and draws text with optional tags for weight, colour, size and links. Parse turns the
 * string into styled characters, and Arrange gives them glyphs, breaks them into lines and places
 * them. Current keeps the last layout and rebuilds it only when one of its inputs has changed;
 * painting, link lookup and the size queries read from it. PreferredSize makes a layout of its own
 * and leaves the kept one alone.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/screen.h"

namespace sashay {
namespace {

// The link is an index into the list of links, or -1 outside any link.
struct Styled {
  char32_t code;
  Color color;
  float size;
  bool bold;
  int link;
};

// One character from UTF-8, moving `at` past it; a broken sequence gives U+FFFD.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The top bits of the lead byte give the length: 0xE2 shifted by 4 is 14, so three bytes. A
  // stray continuation byte matches nothing and gives 0.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask strips the length bits. For the bytes C3 A9, the lead leaves 3, and 3 << 6 | 0x29 is
  // 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next >> 6) != 2) {
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // read.
      ++at;
      return 0xFFFD;
    }
    code = code << 6 | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

std::string_view Unquoted(std::string_view value) {
  // Only a matching pair of quotes is removed; a single one stays part of the value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Splits rich text into styled characters, the links, and the text without its tags.
std::vector<Styled> Parse(std::string_view text, bool rich, const Styled& base, std::vector<TextLink>& links,
                          std::string& plain) {
  std::vector<Styled> characters;
  // The stacks keep their base entry at the bottom, and a closing tag pops only what lies above
  // it, so reading the back is valid throughout.
  std::vector<Color> colors{base.color};
  std::vector<float> sizes{base.size};
  std::vector<int> linkStack{-1};
  int bold = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (rich && text[at] == '<') {
      const std::size_t end = text.find('>', at);
      if (end != std::string_view::npos) {
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        const std::size_t equals = tag.find('=');
        // Without an equals sign, the name is the whole tag.
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : Unquoted(tag.substr(equals + 1));
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
        } else if (name == "color" && ParseColor(value)) {
          colors.push_back(*ParseColor(value));
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (name == "size" && !value.empty()) {
          float size = 0;
          const auto [end2, error] = std::from_chars(value.data(), value.data() + value.size(), size);
          // The whole value must be a number above 0. Otherwise the tag counts as unknown and its
          // characters are shown as ordinary text.
          known = error == std::errc() && end2 == value.data() + value.size() && size > 0;
          if (known) sizes.push_back(size);
        } else if (tag == "/size" && sizes.size() > 1) {
          sizes.pop_back();
        } else if (name == "link" && equals != std::string_view::npos) {
          linkStack.push_back(static_cast<int>(links.size()));
          links.push_back({std::string(value), "", static_cast<int>(links.size())});
        } else if (tag == "/link" && linkStack.size() > 1) {
          linkStack.pop_back();
        } else {
          known = false;
        }
        if (known) {
          at = end + 1;
          continue;
        }
      }
    }
    const std::size_t start = at;
    const char32_t code = NextCharacter(text, at);
    const std::string_view bytes = text.substr(start, at - start);
    plain += bytes;
    // In nested links, a character belongs to the innermost one only.
    if (linkStack.back() >= 0) links[static_cast<std::size_t>(linkStack.back())].text += bytes;
    characters.push_back({code, colors.back(), sizes.back(), bold > 0, linkStack.back()});
  }
  return characters;
}

// Characters between which a line may break although there is no space: CJK and emoji.
bool BreaksFreely(char32_t code) { return (code >= 0x2E80 && code <= 0x9FFF) || code >= 0x1F000; }
bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == 0x3000; }

float PixelsPerUnit() { return Screen::Find() ? Screen::PixelsPerUnit() : 1; }

// Stands for the Text's own colour, read when it draws, so that tinting and fading need no new layout.
constexpr Color kOwnColor{-1};

}  // namespace

Font& Text::UsedFont() const { return font ? *font : *Fonts::Text(); }

float Text::SizeUsed() const { return Current().fontSize; }
std::string Text::PlainText() const { return Current().plain; }
int Text::LineCount() const { return Current().lines; }
bool Text::Overflows() const { return !Current().fits; }
Vec2 Text::ContentSize() const { return Current().size; }
std::vector<TextLink> Text::Links() const { return Current().links; }

// Measured in endless room without wrapping, so only written line breaks count. Only the size is
// meaningful, as the glyph positions depend on the room.
Vec2 Text::PreferredSize() const { return Arrange({Vec2(0), Vec2(kInfinity)}, fontSize, false).size; }

const Text::Layout& Text::Current() const {
  // Whatever Arrange reads from the text's settings has to be among these inputs, or a change to
  // it would leave the old layout in use. The text's own colour is left out because Paint reads
  // it.
  const Inputs now{text,      &UsedFont(), fontSize, minSize, lineSpacing, PixelsPerUnit(), Rect().LocalRect(),
                   alignment, wrap,        richText, bestFit};
  if (inputs_ == now) return layout_;
  inputs_ = now;
  layout_ = Arrange(now.rect, fontSize, wrap);
  if (bestFit && !layout_.fits) {
    // The largest whole size that fits, at least the smallest allowed.
    int low = static_cast<int>(std::ceil(minSize)), high = static_cast<int>(std::floor(fontSize)) - 1;
    // The starting answer is the smallest allowed size, which stays in use even if it overflows
    // when nothing larger fits.
    Layout best = Arrange(now.rect, minSize, wrap);
    while (low <= high) {
      // Halves the range on the premise that a smaller size fits wherever a larger one does.
      // Between 10 and 39 it tries 24 first, and goes on with 25 to 39 if that fits.
      const int middle = (low + high) / 2;
      Layout tried = Arrange(now.rect, static_cast<float>(middle), wrap);
      if (tried.fits) {
        best = std::move(tried);
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
    layout_ = std::move(best);
  }
  return layout_;
}

Text::Layout Text::Arrange(const Area& rect, float size, bool wraps) const {
  Layout layout;
  layout.fontSize = size;
  Font& primary = UsedFont();
  // Sizes from tags shrink along with the text: with a font size of 40 laid out at 20, a tag of 30
  // gives 15.
  const float scale = size / fontSize, pixelsPerUnit = PixelsPerUnit();
  const std::vector<Styled> characters =
      Parse(text, richText, {0, kOwnColor, fontSize, false, -1}, layout.links, layout.plain);

  struct Item {
    Placed placed;
    float lineHeight;
    bool isSpace, isBreak, breaksFreely;
  };
  std::vector<Item> items;
  for (const Styled& character : characters) {
    // The emoji variation selector, the zero width joiner and carriage returns have no shape of
    // their own, so they take no glyph and no room.
    if (character.code == 0xFE0F || character.code == 0x200D || character.code == '\r') continue;
    const float units = character.size * scale;
    // Glyphs are made at whole pixel sizes, and unitsPerPixel scales them back to the exact size.
    // 10 units at 1.25 pixels each round to 13 pixels, so a pixel counts for 10 / 13 units.
    const int pixels = std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
    const float unitsPerPixel = units / static_cast<float>(pixels);
    Font* used = &primary;
    std::uint32_t glyph = primary.GlyphIndex(character.code);
    // Glyph 0 means the font lacks the character. The first fallback that has it wins, and if none
    // does, the primary font's glyph 0 stays.
    for (std::size_t i = 0; glyph == 0 && i < primary.fallbacks.size(); ++i) {
      if (const std::uint32_t found = primary.fallbacks[i]->GlyphIndex(character.code)) {
        used = primary.fallbacks[i].get();
        glyph = found;
      }
    }
    // Taken from the primary font even for a fallback glyph, so a borrowed character does not
    // change the line's height.
    const Font::LineMetrics metrics = primary.Metrics(pixels);
    const bool isBreak = character.code == '\n';
    Item item{{used, glyph, pixels, unitsPerPixel, Vec2(0),
               isBreak ? 0 : used->Advance(glyph, pixels, character.bold) * unitsPerPixel, character.color,
               character.bold, character.link, metrics.ascender * unitsPerPixel, metrics.descender * unitsPerPixel},
              metrics.height * unitsPerPixel,
              IsSpace(character.code),
              isBreak,
              BreaksFreely(character.code)};
    // Kerning goes into the advance of the glyph before, and only between glyphs of the same font
    // and pixel size.
    if (!items.empty() && items.back().placed.font == used && items.back().placed.pixelSize == pixels) {
      items.back().placed.advance += used->Kerning(items.back().placed.glyph, glyph, pixels) * unitsPerPixel;
    }
    items.push_back(item);
  }

  // Lines, greedily: a line that grows too wide breaks after its last space, or inside a word that has none.
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  // The small slack keeps rounding from wrapping a line that fills the width exactly.
  const float width = rect.Size().x + 0.01f;
  // Both are indices into the items; breakAt is where the next line would begin. When it is not
  // past start, the current line has no place to break yet.
  std::size_t start = 0, breakAt = 0;
  float x = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.isBreak) {
      lines.emplace_back(start, i);
      start = breakAt = i + 1;
      x = 0;
      continue;
    }
    if (item.breaksFreely) breakAt = i;
    // A space never starts a new line but hangs past the edge. Asking for i > start leaves at
    // least one item on each line, so even a glyph wider than the room makes progress.
    if (wraps && i > start && !item.isSpace && x + item.placed.advance > width) {
      if (breakAt <= start) {
        // Breaking inside a word makes the layout count as not fitting, so best fit goes on to a
        // smaller size.
        layout.brokeWord = true;
        breakAt = i;
      }
      lines.emplace_back(start, breakAt);
      start = breakAt;
      x = 0;
      // The items between the break and this one move to the new line, so their widths are added
      // up again.
      for (std::size_t j = start; j < i; ++j) x += items[j].placed.advance;
    }
    x += item.placed.advance;
    if (item.isSpace || item.breaksFreely) breakAt = i + 1;
  }
  // Added even when it is empty: an empty text has one line, and a text ending in a line break has
  // an empty last one.
  lines.emplace_back(start, items.size());

  // Heights from the base size where a line is empty.
  const int basePixels = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
  const float baseUnits = size / static_cast<float>(basePixels);
  const Font::LineMetrics base = primary.Metrics(basePixels);
  struct Line {
    float width = 0, ascender = 0, descender = 0, height = 0;
  };
  std::vector<Line> measured;
  float blockHeight = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Line line{0, base.ascender * baseUnits, base.descender * baseUnits, base.height * baseUnits};
    auto [first, last] = lines[l];
    // A line with items takes its heights from them alone, so one set wholly in small type is
    // lower than the base size.
    if (first < last) line = {};
    // Trailing spaces are left out of the width, so they do not shift centred or right-aligned
    // lines.
    std::size_t visibleEnd = last;
    while (visibleEnd > first && items[visibleEnd - 1].isSpace) --visibleEnd;
    for (std::size_t i = first; i < last; ++i) {
      if (i < visibleEnd) line.width += items[i].placed.advance;
      line.ascender = std::max(line.ascender, items[i].placed.ascender);
      // The minimum, because descenders are negative below the baseline.
      line.descender = std::min(line.descender, items[i].placed.descender);
      line.height = std::max(line.height, items[i].lineHeight);
    }
    // Line spacing applies between lines, not after the last: two lines of 20 at a spacing of 1.5
    // make 30 + 20 = 50.
    blockHeight += l + 1 < lines.size() ? line.height * lineSpacing : line.height;
    layout.size.x = std::max(layout.size.x, line.width);
    measured.push_back(line);
  }
  layout.size.y = blockHeight;
  layout.lines = static_cast<int>(lines.size());
  layout.fits = !layout.brokeWord && blockHeight <= rect.Size().y + 0.5f && layout.size.x <= width + 0.5f;

  const Vec2 align = AlignFraction(alignment);
  float top = rect.max.y - (rect.Size().y - blockHeight) * (1 - align.y);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = measured[l];
    // The glyphs' box sits in the middle of the line's height.
    const float baseline = top - (line.height - (line.ascender - line.descender)) / 2 - line.ascender;
    float pen = rect.min.x + (rect.Size().x - line.width) * align.x;
    for (std::size_t i = lines[l].first; i < lines[l].second; ++i) {
      Placed placed = items[i].placed;
      placed.pen = {pen, baseline};
      pen += placed.advance;
      // Spaces move the pen but leave no glyph, so nothing is painted for them and LinkAt finds no
      // link there.
      if (!items[i].isSpace) layout.glyphs.push_back(placed);
    }
    top -= line.height * lineSpacing;
  }
  return layout;
}

std::optional<TextLink> Text::LinkAt(Vec2 worldPoint) const {
  const Layout& layout = Current();
  const Vec2 local = Rect().ToLocal(worldPoint);
  for (const Placed& placed : layout.glyphs) {
    if (placed.link < 0) continue;
    // The box spans the full advance and line extent rather than the glyph's shape, so a touch
    // beside a thin letter still counts.
    const Area box{placed.pen + Vec2(0, placed.descender), placed.pen + Vec2(placed.advance, placed.ascender)};
    if (box.Contains(local)) return layout.links[static_cast<std::size_t>(placed.link)];
  }
  return std::nullopt;
}

void Text::Paint(UiPainter& painter, const Area& /*rect*/) const {
  const Layout& layout = Current();
  // A colour tag keeps the text's own alpha, so that fading the text fades it too.
  const auto colorOf = [&](const Placed& placed) {
    return placed.color == kOwnColor ? color : Color(Vec3(placed.color), placed.color.a * color.a);
  };
  const auto draw = [&](const Placed& placed, int outline, Vec2 offset, Color tint) {
    const GlyphImage& image = placed.font->Glyph(placed.glyph, placed.pixelSize, outline, placed.bold);
    // Glyphs that carry their own colours get no outline. They are painted in white below, so that
    // only the alpha of the tint affects them.
    if (!image.page || (outline > 0 && image.isColor)) return;
    const Vec2 min = placed.pen + offset + image.offset * placed.unitsPerPixel;
    painter.Rect({min, min + image.size * placed.unitsPerPixel}, image.uv,
                 image.isColor ? Color(1, 1, 1, tint.a) : tint, {&image.page->Current()});
  };
  const auto outlinePixels = [&](const Placed& placed) {
    // Turns the width from units into pixels, at least 1 so that a thin outline does not vanish: 2
    // units at 0.5 units a pixel make 4.
    return outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth / placed.unitsPerPixel))) : 0;
  };
  // Shadows, outlines and faces are drawn in separate passes over the whole text, so that no
  // glyph's shadow or outline covers its neighbour's face.
  if (shadowOffset != Vec2(0) && shadowColor.a > 0) {
    for (const Placed& placed : layout.glyphs) {
      if (placed.font->IsColor()) continue;
      draw(placed, outlinePixels(placed), shadowOffset, {Vec3(shadowColor), shadowColor.a * colorOf(placed).a});
    }
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    for (const Placed& placed : layout.glyphs) {
      draw(placed, outlinePixels(placed), Vec2(0), {Vec3(outlineColor), outlineColor.a * colorOf(placed).a});
    }
  }
  for (const Placed& placed : layout.glyphs) draw(placed, 0, Vec2(0), colorOf(placed));
}

}  // namespace sashay
