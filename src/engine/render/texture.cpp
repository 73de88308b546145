/*
 * Keeps a picture or a render target and brings its GL objects up to date on demand. Replace and
 * Resize only record the change and set isStale_; Bind, Handle and Framebuffer go through
 * MakeCurrent, which creates or refills the GL objects while that flag is set. context_ records
 * which GL context the names belong to, so a change of context leads to a fresh upload from the
 * kept image_.
 */
#include "engine/render/texture.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include "engine/render/gl_context.h"

namespace sashay {

std::shared_ptr<Texture> Texture::FromImage(Image image, Filter filter, Wrap wrap) {
  std::shared_ptr<Texture> made(new Texture());
  made->filter_ = filter;
  made->wrap_ = wrap;
  made->Replace(std::move(image));
  return made;
}

std::shared_ptr<Texture> Texture::RenderTarget(Int2 size) {
  if (size.x <= 0 || size.y <= 0)
    throw std::invalid_argument(fmt::format("a render target of {} x {}", size.x, size.y));
  std::shared_ptr<Texture> made(new Texture());
  made->isTarget_ = true;
  made->filter_ = Filter::Linear;
  made->size_ = size;
  return made;
}

Texture::~Texture() { Release(); }

void Texture::Replace(Image image) {
  if (isTarget_) return Resize(image.size);
  // Four bytes a pixel: 2 x 2 needs 16. The upload reads that many from image_, so a shorter
  // buffer would be read past its end.
  if (image.pixels.size() != static_cast<std::size_t>(image.size.x) * image.size.y * 4)
    throw std::invalid_argument(
        fmt::format("a {} x {} picture with {} bytes", image.size.x, image.size.y, image.pixels.size()));
  image_ = std::move(image);
  average_.reset();
  size_ = image_.size;
  isStale_ = true;
}

// An opaque red pixel and a fully transparent blue one average to pure red, since the blue is
// weighed by 0. Dividing by alpha undoes the weights, and by 255 brings bytes to 0..1.
Color Texture::Average() const {
  if (average_) return *average_;
  double red = 0, green = 0, blue = 0, alpha = 0;
  for (std::size_t i = 0; i + 3 < image_.pixels.size(); i += 4) {
    const double weight = image_.pixels[i + 3];
    red += image_.pixels[i] * weight;
    green += image_.pixels[i + 1] * weight;
    blue += image_.pixels[i + 2] * weight;
    alpha += weight;
  }
  average_ = alpha > 0 ? Color(static_cast<float>(red / alpha / 255), static_cast<float>(green / alpha / 255),
                               static_cast<float>(blue / alpha / 255), 1)
                       : kWhite;
  return *average_;
}

void Texture::Resize(Int2 size) {
  if (!isTarget_) throw std::logic_error("only a render target can be resized");
  if (size.x <= 0 || size.y <= 0)
    throw std::invalid_argument(fmt::format("a render target of {} x {}", size.x, size.y));
  // A new glTexImage2D would discard what was drawn, so an unchanged size keeps the drawing.
  if (size == size_) return;
  size_ = size;
  isStale_ = true;
}

void Texture::Release() {
  // Names mean something only in their own context: in another, the same numbers could belong to
  // other objects, so there they are just forgotten.
  if (context_ && context_ == GlContext::Current()) {
    glDeleteTextures(1, &texture_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  context_ = 0;
  texture_ = framebuffer_ = depth_ = 0;
  isStale_ = true;
}

void Texture::MakeCurrent() {
  if (context_ != GlContext::Current()) Release();
  if (!isStale_) return;
  if (!GlContext::Current()) throw std::logic_error("a texture was bound without an OpenGL context");
  context_ = GlContext::Current();
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);

  const bool isMipmapped = filter_ == Filter::Mipmapped && !isTarget_;
  const GLint magnify = filter_ == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = wrap_ == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Without mipmaps the minifying filter must not ask for them, or GL treats the texture as
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, isMipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

  if (isTarget_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the check can throw, so preparing a target leaves drawing directed where it
    // was. After a throw isStale_ is still set, and the next use tries again.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error(fmt::format("a {} x {} render target is incomplete ({:#x})", size_.x, size_.y, status));
  } else if (!image_.IsEmpty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so a texture coordinate's v runs down the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.pixels.data());
    if (isMipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    // An empty picture samples as opaque white, the colour Average gives for it.
    const std::uint32_t white = 0xffffffff;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  }
  isStale_ = false;
}

void Texture::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  // After the unit is chosen, because an upload binds to the active one. The bind below is still
  // needed: MakeCurrent returns early when nothing is stale.
  MakeCurrent();
  glBindTexture(GL_TEXTURE_2D, texture_);
}

std::uint32_t Texture::Handle() {
  MakeCurrent();
  return texture_;
}

std::uint32_t Texture::Framebuffer() {
  MakeCurrent();
  return framebuffer_;
}

}  // namespace sashay
