#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/image.h"
#include "engine/core/math.h"
#include "engine/core/sole.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"

namespace sashay {

// What a camera sees, handed to the world layers that draw with it.
struct WorldView {
  const Camera& camera;
  Mat4 view, projection, viewProjection;
  Vec3 eye;
  Int2 viewportPixels;
};

// Something another part draws over the whole window after every camera, such as a screen canvas. It is drawn
// while enlisted, lowest `order` first, equal orders in the order they enlisted. Made and drawn on the main
// thread; being destroyed withdraws it.
//
// The GL state a layer finds: the window's framebuffer and viewport; no depth test, no depth writes, no face
// culling, no scissor; blending on with SRC_ALPHA, ONE_MINUS_SRC_ALPHA for colour and ONE, ONE_MINUS_SRC_ALPHA
// for alpha; texture unit 0 active. It may change programs, buffers, vertex arrays, textures, the blend
// function and the scissor (switched off again before it returns), but not the framebuffer or the viewport.
// It reports its draws through Renderer::CountDraw so that the frame's figures stay true.
class ScreenLayer {
 public:
  int order = 0;

  virtual void DrawOnScreen(Int2 windowPixels) = 0;

  void Enlist();
  void Withdraw();
  bool IsEnlisted() const { return enlisted_ != 0; }

 protected:
  ScreenLayer() = default;
  ScreenLayer(const ScreenLayer&) = delete;
  ScreenLayer& operator=(const ScreenLayer&) = delete;
  ~ScreenLayer() { Withdraw(); }

 private:
  friend class Renderer;
  std::uint64_t enlisted_ = 0;  // Its place in line; 0 when out.
};

// Something drawn in the world with each camera that sees it, such as a world-space canvas: inside the camera's
// transparent pass, sorted back to front with the other transparent things by SortPoint(). Enlisted and withdrawn
// like a ScreenLayer, and finds the same GL state, but with the camera's framebuffer and viewport and with the
// depth test on (LEQUAL) and depth writes off.
class WorldLayer {
 public:
  virtual void DrawInWorld(const WorldView& view) = 0;
  virtual Vec3 SortPoint() const = 0;
  virtual bool IsSeenBy(const Camera& /*camera*/) const { return true; }

  void Enlist();
  void Withdraw();
  bool IsEnlisted() const { return enlisted_ != 0; }

 protected:
  WorldLayer() = default;
  WorldLayer(const WorldLayer&) = delete;
  WorldLayer& operator=(const WorldLayer&) = delete;
  ~WorldLayer() { Withdraw(); }

 private:
  friend class Renderer;
  std::uint64_t enlisted_ = 0;
};

// The figures of the last Draw.
struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;  // Renderers that a camera skipped because they lay outside its view.
  int programChanges = 0;
  int cameras = 0;
};

// Draws the scene through a GlContext, which must outlive it. Exists only while there is a context: the
// simulation never needs it, and components hold plain data that the renderer turns into GPU objects lazily.
//
// Each Draw: cameras with a target, then those of the window, each set by `depth`. A camera clears, culls its
// renderers by their world bounds, and draws the opaque queue front to back (by how far each thing reaches),
// the outlines in a pass of their own, cutout, then everything transparent (also sprites, particles, blob
// shadows and world layers) back to front. Then the screen layers. The host swaps the buffers.
class Renderer : public Sole<Renderer> {
 public:
  explicit Renderer(GlContext& context);
  ~Renderer();

  void Draw();
  // The window's pixels as they are now, top row first.
  Image Shot() const;
  // What a render target holds, top row first.
  Image Shot(Texture& target) const;

  const FrameStats& LastFrame() const { return last_; }
  // For layers, which draw by themselves.
  void CountDraw(int triangles);

  GlContext& Context() const { return context_; }
  Int2 WindowPixels() const { return context_.DrawableSize(); }

 private:
  struct Impl;

  GlContext& context_;
  std::unique_ptr<Impl> impl_;
  FrameStats frame_, last_;
};

}  // namespace sashay
