#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/assets/image.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace sashay {

// A picture for the GPU, shared by std::shared_ptr. Made anywhere, even without a GL context: the pixels go
// up on the main thread the first time it is bound. A render target has no pixels of its own: a camera draws
// into it (colour and depth) and anything may then sample it.
class Texture {
 public:
  enum class Filter { Nearest, Linear, Mipmapped };
  enum class Wrap { Clamp, Repeat };

  static std::shared_ptr<Texture> FromImage(Image image, Filter filter = Filter::Mipmapped, Wrap wrap = Wrap::Clamp);
  static std::shared_ptr<Texture> RenderTarget(Int2 size);

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  Int2 Size() const { return size_; }
  // Whether it keeps smaller copies of its picture, to be sampled when drawn small; and how it wraps.
  bool IsMipmapped() const { return filter_ == Filter::Mipmapped && !isTarget_; }
  Wrap GetWrap() const { return wrap_; }
  bool IsRenderTarget() const { return isTarget_; }
  // Of a picture texture; empty for a target.
  const Image& Pixels() const { return image_; }
  // Swaps the picture, which goes up again at the next bind. A target gets the new size instead, and
  // `image` is ignored but for its size.
  void Replace(Image image);
  void Resize(Int2 size);
  // The picture's colour on the whole, its pixels weighed by their alpha; white for a target or an empty one.
  // Worked out on first use.
  Color Average() const;

  // GL side: main thread, with a current context.

  // Uploads first when needed.
  void Bind(int unit = 0);
  std::uint32_t Handle();
  // The framebuffer of a render target (0 for a picture texture).
  std::uint32_t Framebuffer();

 private:
  Texture() = default;
  void MakeCurrent();
  void Release();

  Image image_;
  mutable std::optional<Color> average_;
  Int2 size_{0};
  Filter filter_ = Filter::Linear;
  Wrap wrap_ = Wrap::Clamp;
  bool isTarget_ = false;
  bool isStale_ = true;

  std::uint64_t context_ = 0;
  std::uint32_t texture_ = 0, framebuffer_ = 0, depth_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace sashay
