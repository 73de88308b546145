/*
 * Opens an SDL window with an OpenGL ES context and numbers each one it makes. The constructor
 * tries the wanted multisampling first, falls back to none, and then reads the renderer's name,
 * which may make it start over. The number of the current context is shared by the whole file and
 * is set only once construction has succeeded.
 */
#include "engine/render/gl_context.h"

#include <cstdlib>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/log.h"

namespace sashay {
namespace {

// Only grows, so a later context cannot be mistaken for one that was destroyed.
std::uint64_t madeContexts = 0;
std::uint64_t currentContext = 0;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(fmt::format("cannot make an OpenGL ES 3.0 window: {}: {}", what, SDL_GetError()));
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"); }

// SDL reads these attributes when it creates the window and context, so they must be set before
// each attempt.
void AskFor(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

bool IsSoftwareName(const std::string& name) {
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

}  // namespace

GlContext::GlContext(const Options& options) {
  // The hint has to come before the video subsystem starts, since that is when SDL picks its
  // driver.
  if (!options.isVisible && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no video");

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.isVisible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  const auto open = [&](int samples) {
    AskFor(samples);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                               options.size.y, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // A window without a context is dropped at once, so a failed attempt leaves nothing for the
    // next one to overwrite.
    if (window_ && !context_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    return context_ != nullptr;
  };

  // With multisampling wanted, a failure at 4 samples leads to a second try at 0; otherwise the
  // first try was already at 0 and its failure is final.
  if (!open(options.wantsMsaa ? 4 : 0) && !(options.wantsMsaa && open(0))) {
    // The destructor does not run when a constructor throws, so the subsystem is released by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Fail("no window or context");
  }

  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  rendererName_ = renderer ? renderer : "";
  isSoftware_ = IsSoftwareName(rendererName_);
  if (isSoftware_ && options.wantsMsaa) {
    // Multisampling on a software rasteriser costs more than the whole frame: start again without it.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // Must be cleared: if no window can be made, open leaves this pointer alone and reports
    // success by whether it is set.
    context_ = nullptr;
    window_ = nullptr;
    if (!open(0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      Fail("no window or context without multisampling");
    }
  }
  // Asks what was granted, which can differ from what was requested.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
  currentContext = ++madeContexts;
  Log::Info("OpenGL ES on {} ({} samples)", rendererName_, samples_);
}

GlContext::~GlContext() {
  currentContext = 0;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint64_t GlContext::Current() { return currentContext; }

Int2 GlContext::DrawableSize() const {
  Int2 size{0};
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

// SDL returns 0 on success, so false means that the requested setting was refused, be it on or
// off.
bool GlContext::SetVsync(bool isOn) { return SDL_GL_SetSwapInterval(isOn ? 1 : 0) == 0; }

}  // namespace sashay
