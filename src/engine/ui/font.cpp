/*
 * Renders glyphs with FreeType into RGBA atlas pages and measures them for text layout. Glyph
 * looks in a cache first; on a miss Render draws the glyph and Place copies it into the newest
 * page, whose texture is updated when Current is next called. One FreeType face serves all pixel
 * sizes, so methods that depend on the size call SetSize first. Bitmap fonts stay at one fixed
 * strike, and their measures and pictures are scaled from it.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace sashay {
namespace {

// Started on first use and never shut down, so faces released late in the program's exit still
// find it alive.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType did not start");
    return made;
  }();
  return library;
}

// FreeType counts in 64ths of a pixel: 96 is 1.5 pixels.
float FromFixed(FT_Pos value) { return static_cast<float>(value) / 64.f; }

// Copies a grey or colour FreeType bitmap into an RGBA picture, white with alpha for grey.
Image ToImage(const FT_Bitmap& bitmap) {
  Image image{{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}, {}};
  image.pixels.resize(static_cast<std::size_t>(image.size.x * image.size.y * 4));
  for (int y = 0; y < image.size.y; ++y) {
    // Rows are `pitch` bytes apart, which can be more than the width because of padding.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < image.size.x; ++x) {
      std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * image.size.x + x) * 4)];
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // Premultiplied blue, green, red, alpha.
        const unsigned char* from = row + x * 4;
        pixel[0] = from[2];
        pixel[1] = from[1];
        pixel[2] = from[0];
        pixel[3] = from[3];
      } else {
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = row[x];
      }
    }
  }
  return image;
}

// Scales premultiplied colour down by averaging the source pixels under each target pixel, and undoes the
// premultiplication, since atlases hold plain colour.
Image ScaledColor(const Image& source, float scale) {
  // Rounds up, and to at least one pixel, so that no edge is cut off and no picture vanishes: 5
  // pixels at scale 0.5 become 3.
  const Int2 size = glm::max(Int2(glm::ceil(Vec2(source.size) * scale)), Int2(1));
  Image scaled{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x * size.y * 4))};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const Int2 from = glm::min(Int2(Vec2(x, y) / scale), source.size - 1);
      // At scale 0.5, target pixel 1 averages source pixels 2 and 3. The lower bound of from + 1
      // keeps at least one source pixel in the block, so the division below never meets zero.
      const Int2 to = glm::max(glm::min(Int2(Vec2(x + 1, y + 1) / scale), source.size), from + 1);
      Vec4 sum(0);
      for (int sy = from.y; sy < to.y; ++sy) {
        for (int sx = from.x; sx < to.x; ++sx) {
          const std::uint8_t* pixel = &source.pixels[static_cast<std::size_t>((sy * source.size.x + sx) * 4)];
          sum += Vec4(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
      }
      sum /= static_cast<float>((to.x - from.x) * (to.y - from.y));
      std::uint8_t* pixel = &scaled.pixels[static_cast<std::size_t>((y * size.x + x) * 4)];
      const float alpha = sum.a;
      for (int c = 0; c < 3; ++c) {
        // An average red of 64 at alpha 128 becomes 127. Fully transparent pixels turn white like
        // the empty page, so that linear filtering does not draw dark fringes around a glyph.
        pixel[c] = static_cast<std::uint8_t>(alpha > 0 ? std::min(255.f, sum[c] * 255 / alpha) : 255);
      }
      pixel[3] = static_cast<std::uint8_t>(std::round(alpha));
    }
  }
  return scaled;
}

}  // namespace

struct Font::Face {
  FT_Face face = nullptr;
  float strikeHeight = 0;  // Of a colour bitmap font; 0 for an outline font.

  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

GlyphPage::GlyphPage() {
  image_.size = Int2(kSize);
  image_.pixels.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);
  // Only alpha starts at zero; the white stays, so filtering at a glyph's edge fades its coverage
  // and not its colour.
  for (std::size_t i = 3; i < image_.pixels.size(); i += 4) image_.pixels[i] = 0;
}

// Fills the page left to right and top to bottom and never returns to an earlier shelf. On an
// empty page a 20 by 30 glyph lands at (1, 1) and the next one at (22, 1). A shelf is as high as
// its tallest glyph plus the spare pixel, and the next shelf starts right below it.
std::optional<Int2> GlyphPage::Allocate(Int2 size) {
  const Int2 padded = size + 1;
  if (shelf_.x + padded.x > kSize) shelf_ = {1, shelf_.y + shelfHeight_}, shelfHeight_ = 0;
  if (shelf_.y + padded.y > kSize || padded.x > kSize) return std::nullopt;
  const Int2 place = shelf_;
  shelf_.x += padded.x;
  shelfHeight_ = std::max(shelfHeight_, padded.y);
  return place;
}

// However many glyphs were added since the last call, they cost one upload. The Texture object is
// made once and then refilled, so references to it stay valid as the page grows.
Texture& GlyphPage::Current() const {
  if (!texture_) {
    texture_ = Texture::FromImage(image_, Texture::Filter::Linear);
  } else if (isChanged_) {
    texture_->Replace(image_);
  }
  isChanged_ = false;
  return *texture_;
}

std::shared_ptr<Font> Font::Load(const Path& file) {
  std::shared_ptr<Font> font(new Font);
  font->name_ = file.filename().string();
  font->face_ = std::make_unique<Face>();
  if (FT_New_Face(Library(), file.c_str(), 0, &font->face_->face) != 0) {
    throw std::runtime_error(fmt::format("{} is missing or is not a font", file.string()));
  }
  FT_Face face = font->face_->face;
  // A font without outlines is fixed to its first strike here. Its height is in whole pixels,
  // hence the factor of 64 before FromFixed.
  if (!FT_IS_SCALABLE(face)) {
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
      throw std::runtime_error(fmt::format("{} has neither outlines nor a bitmap size", file.string()));
    }
    font->face_->strikeHeight = FromFixed(face->size->metrics.y_ppem * 64);
  }
  return font;
}

// Defined here because destroying the unique_ptr needs the complete Face type, which the header
// only declares.
Font::~Font() = default;

bool Font::IsColor() const { return FT_HAS_COLOR(face_->face); }

std::uint32_t Font::GlyphIndex(char32_t character) const { return FT_Get_Char_Index(face_->face, character); }

void Font::SetSize(int pixelSize) {
  // A strike font keeps the size selected in Load; callers scale its results instead.
  if (face_->strikeHeight > 0 || pixelSize == currentSize_) return;
  FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize));
  currentSize_ = pixelSize;
}

Font::LineMetrics Font::Metrics(int pixelSize) {
  SetSize(pixelSize);
  const FT_Size_Metrics& metrics = face_->face->size->metrics;
  const float scale = face_->strikeHeight > 0 ? static_cast<float>(pixelSize) / face_->strikeHeight : 1;
  return {FromFixed(metrics.ascender) * scale, FromFixed(metrics.descender) * scale, FromFixed(metrics.height) * scale};
}

// The cache holds the plain advance, and the bold extra is added on the way out, so both weights
// share an entry. A glyph that fails to load is remembered with an advance of 0.
float Font::Advance(std::uint32_t glyph, int pixelSize, bool bold) {
  const auto key = std::pair(glyph, pixelSize);
  auto found = advances_.find(key);
  if (found == advances_.end()) {
    SetSize(pixelSize);
    float advance = 0;
    // Outline fonts load with the same flags as in Render, so that the spacing matches the hinted
    // shapes.
    const FT_Int32 flags = face_->strikeHeight > 0 ? FT_LOAD_COLOR : FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(face_->face, glyph, flags) == 0) {
      advance = FromFixed(face_->face->glyph->advance.x);
      if (face_->strikeHeight > 0) advance *= static_cast<float>(pixelSize) / face_->strikeHeight;
    }
    found = advances_.emplace(key, advance).first;
  }
  // Emboldening widens a glyph by about a 24th of its size.
  return found->second + (bold ? static_cast<float>(pixelSize) / 24 : 0);
}

float Font::Kerning(std::uint32_t left, std::uint32_t right, int pixelSize) {
  if (!FT_HAS_KERNING(face_->face) || face_->strikeHeight > 0) return 0;
  SetSize(pixelSize);
  FT_Vector kerning{};
  FT_Get_Kerning(face_->face, left, right, FT_KERNING_DEFAULT, &kerning);
  return FromFixed(kerning.x);
}

const GlyphImage& Font::Glyph(std::uint32_t glyph, int pixelSize, int outlinePixels, bool bold) {
  // Render ignores outline and bold for strike fonts, so they are zeroed here; otherwise one emoji
  // would fill several places in the atlas. Empty results are cached too, and references into the
  // map survive later insertions.
  const Key key{glyph, pixelSize, face_->strikeHeight > 0 ? 0 : outlinePixels, bold && face_->strikeHeight == 0};
  auto found = glyphs_.find(key);
  if (found == glyphs_.end()) found = glyphs_.emplace(key, Render(key)).first;
  return found->second;
}

GlyphImage Font::Render(const Key& key) {
  FT_Face face = face_->face;
  SetSize(key.pixelSize);
  if (face_->strikeHeight > 0) {
    if (FT_Load_Glyph(face, key.glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0 || face->glyph->bitmap.width == 0)
      return {};
    const float scale = static_cast<float>(key.pixelSize) / face_->strikeHeight;
    const Image strike = ToImage(face->glyph->bitmap);
    const Image scaled = ScaledColor(strike, scale);
    const Vec2 offset{static_cast<float>(face->glyph->bitmap_left) * scale,
                      static_cast<float>(face->glyph->bitmap_top - static_cast<int>(face->glyph->bitmap.rows)) * scale};
    return Place(scaled, offset, true, key.pixelSize);
  }
  if (FT_Load_Glyph(face, key.glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};
  // Has to happen before FT_Get_Glyph copies the outline. The strength is in 64ths of a pixel: 48
  // px gives 128, the 2 pixels that Advance adds.
  if (key.bold) FT_Outline_Embolden(&face->glyph->outline, key.pixelSize * 64 / 24);
  FT_Glyph shape = nullptr;
  if (FT_Get_Glyph(face->glyph, &shape) != 0) return {};
  if (key.outline > 0) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(Library(), &stroker);
    // The radius is in 64ths of a pixel as well, so an outline of 3 is 192.
    FT_Stroker_Set(stroker, key.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border only, which renders as a filled, grown glyph. The last argument frees
    // the old shape and leaves the new one in `shape`.
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
  }
  GlyphImage placed;
  // On success the bitmap glyph replaces the outline in `shape`; on failure the outline stays.
  // Either way the single FT_Done_Glyph below releases what is left.
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(shape);
    if (bitmap->bitmap.width > 0 && bitmap->bitmap.rows > 0) {
      // FreeType gives the height of the top row above the baseline; taking off the rows yields
      // the bottom edge. A top of 30 with 40 rows gives -10, a glyph reaching below the line.
      const Vec2 offset{static_cast<float>(bitmap->left),
                        static_cast<float>(bitmap->top - static_cast<int>(bitmap->bitmap.rows))};
      placed = Place(ToImage(bitmap->bitmap), offset, false, key.pixelSize);
    }
  }
  FT_Done_Glyph(shape);
  return placed;
}

GlyphImage Font::Place(const Image& bitmap, Vec2 offset, bool isColor, int pixelSize) {
  // Only the newest page is tried; space left in older ones stays unused. Pages are held by
  // pointer, so the page addresses kept in cached glyphs survive growth of the vector.
  std::optional<Int2> place = pages_.empty() ? std::nullopt : pages_.back()->Allocate(bitmap.size);
  if (!place) {
    pages_.push_back(std::make_unique<GlyphPage>());
    place = pages_.back()->Allocate(bitmap.size);
    // A fresh page is empty, so a second refusal means that the glyph can fit on no page.
    if (!place)
      throw std::runtime_error(fmt::format("a glyph of {} px is too big for an atlas of {}", pixelSize, name_));
  }
  GlyphPage& page = *pages_.back();
  Image& pixels = page.Pixels();
  for (int y = 0; y < bitmap.size.y; ++y) {
    std::copy_n(&bitmap.pixels[static_cast<std::size_t>(y * bitmap.size.x * 4)], bitmap.size.x * 4,
                &pixels.pixels[static_cast<std::size_t>(((place->y + y) * GlyphPage::kSize + place->x) * 4)]);
  }
  page.MarkChanged();
  const Vec2 min = Vec2(*place) / static_cast<float>(GlyphPage::kSize);
  const Vec2 max = Vec2(*place + bitmap.size) / static_cast<float>(GlyphPage::kSize);
  // Bitmap rows run top first, as the page's do, so v grows downwards.
  return {&page, {{min.x, max.y}, {max.x, min.y}}, offset, Vec2(bitmap.size), isColor};
}

Fonts::Fonts(const Path& contentDirectory) {
  const Path folder = contentDirectory / "fonts";
  emoji_ = Font::Load(folder / "emoji.ttf");
  text_ = Font::Load(folder / "text.otf");
  title_ = Font::Load(folder / "title.otf");
  // Set after all three loads, because the lists copy the pointers as they are at this moment. The
  // emoji font has no fallbacks of its own, so the fonts do not own each other in a circle.
  text_->fallbacks = {emoji_};
  title_->fallbacks = {text_, emoji_};
}

}  // namespace sashay
