#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image.h"
#include "engine/core/files.h"
#include "engine/core/sole.h"
#include "engine/render/texture.h"

namespace sashay {

// A texture of rendered glyphs, filled shelf by shelf. Its picture is white with the glyphs' coverage as alpha,
// and colour glyphs in their colours; not premultiplied, as every texture.
class GlyphPage {
 public:
  static constexpr int kSize = 1024;

  GlyphPage();
  // A free place of that size, with a pixel of space around it; none when the page is full.
  std::optional<Int2> Allocate(Int2 size);
  Image& Pixels() { return image_; }
  void MarkChanged() { isChanged_ = true; }
  // The texture, brought up to date with the glyphs added since it was last asked for.
  Texture& Current() const;

 private:
  Image image_;
  mutable TexturePtr texture_;
  Int2 shelf_{1, 1};
  int shelfHeight_ = 0;
  mutable bool isChanged_ = true;
};

// A glyph as it lies in an atlas. Offsets and sizes are in pixels of the size it was rendered at, the offset
// from the pen on the baseline to the bitmap's bottom left corner.
struct GlyphImage {
  GlyphPage* page = nullptr;  // None for a glyph with nothing to draw, such as a space.
  Area uv;                    // At the bitmap's bottom left (min) and top right (max) corner.
  Vec2 offset{0};
  Vec2 size{0};
  bool isColor = false;
};

// A font file, with an atlas that holds its glyphs at every pixel size it is drawn at, so that texts of one font
// draw from the same pages whatever their sizes. Colour bitmap fonts (emoji) are scaled from
// their fixed size. Main thread only.
class Font {
 public:
  // Throws std::runtime_error naming the file when it is missing or is no font.
  static std::shared_ptr<Font> Load(const Path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Asked in order for a character that this font lacks.
  std::vector<std::shared_ptr<Font>> fallbacks;

  const std::string& Name() const { return name_; }
  bool IsColor() const;
  // 0 when the font has no glyph for the character.
  std::uint32_t GlyphIndex(char32_t character) const;

  struct LineMetrics {
    float ascender = 0, descender = 0, height = 0;  // Pixels; the descender is negative.
  };
  LineMetrics Metrics(int pixelSize);
  float Advance(std::uint32_t glyph, int pixelSize, bool bold);
  float Kerning(std::uint32_t left, std::uint32_t right, int pixelSize);
  // Renders the glyph into the atlas of that size on first use. A positive outline is the glyph grown by that
  // many pixels all round, drawn behind it.
  const GlyphImage& Glyph(std::uint32_t glyph, int pixelSize, int outlinePixels, bool bold);

 private:
  struct Face;
  struct Key {
    std::uint32_t glyph;
    int pixelSize, outline;
    bool bold;
    auto operator<=>(const Key&) const = default;
  };

  Font() = default;
  void SetSize(int pixelSize);
  GlyphImage Render(const Key& key);
  GlyphImage Place(const Image& bitmap, Vec2 offset, bool isColor, int pixelSize);

  std::string name_;
  std::unique_ptr<Face> face_;
  int currentSize_ = 0;
  std::map<Key, GlyphImage> glyphs_;
  std::map<std::pair<std::uint32_t, int>, float> advances_;
  std::vector<std::unique_ptr<GlyphPage>> pages_;
};

using FontPtr = std::shared_ptr<Font>;

// The game's three fonts from the content folder: text, titles, and the colour emoji that both fall back to.
class Fonts : public Sole<Fonts> {
 public:
  // Reads fonts/text.otf, fonts/title.otf and fonts/emoji.ttf below `contentDirectory`; throws naming a file that
  // is missing or broken.
  explicit Fonts(const Path& contentDirectory);

  static const FontPtr& Text() { return Get().text_; }
  static const FontPtr& Title() { return Get().title_; }
  static const FontPtr& Emoji() { return Get().emoji_; }

 private:
  FontPtr text_, title_, emoji_;
};

}  // namespace sashay
