#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace sashay {

// An SDL window with an OpenGL ES 3.0 context, current on the thread that made it. The host makes a visible one
// for the game; tools and tests make a hidden one, which needs no display (the offscreen video driver is chosen
// when there is none). On a software rasteriser no multisampling is asked for, whatever the options say.
class GlContext {
 public:
  struct Options {
    std::string title = "Sashay";
    Int2 size{1280, 720};
    bool isVisible = false;  // Visible windows can also be resized by the user.
    bool wantsMsaa = false;  // 4x, on a real GPU only.
  };

  // Throws std::runtime_error saying what SDL or the driver refused.
  explicit GlContext(const Options& options);
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;
  ~GlContext();

  // Counts up with each context made; 0 while none lives. GPU objects remember the one they were made in, so
  // that an object that outlives its context neither frees a stranger's name nor is used in the next one.
  static std::uint64_t Current();

  SDL_Window* Window() const { return window_; }
  // The size of the drawing surface in pixels, which can exceed the window's size on HiDPI screens.
  Int2 DrawableSize() const;
  void SwapBuffers();
  // Whether frames wait for the display's refresh; not every driver can.
  bool SetVsync(bool isOn);

  bool IsSoftware() const { return isSoftware_; }
  int Samples() const { return samples_; }
  const std::string& RendererName() const { return rendererName_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string rendererName_;
  bool isSoftware_ = false;
  int samples_ = 0;
};

}  // namespace sashay
