/*
 * Turns SDL events into reports to Input and into the flags that IsAway and HasQuit read. Handle
 * sorts each event by type and passes window, finger and key events on to their own methods. Mouse
 * positions are in window points and go through PointToCanvas, which relies on the last
 * MeasureSurface, so the surface must be measured before the first of them and again when the
 * window changes. Finger positions come as fractions of the window and need only the canvas size.
 */
#include "engine/host/window_events.h"

#include <algorithm>

#include "engine/core/screen.h"

namespace sashay {
namespace {

// Letters by their capital, digits of both rows; nothing for other keys.
char KeyName(SDL_Keycode code) {
  // SDL's letter codes run in order, so SDLK_c lies 2 after SDLK_a and gives 'C'.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<char>('A' + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<char>('0' + (code - SDLK_0));
  // On the keypad 0 comes after 9, so it can't share this range and is tested by itself.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<char>('1' + (code - SDLK_KP_1));
  if (code == SDLK_KP_0) return '0';
  return 0;
}

}  // namespace

void WindowEvents::MeasureSurface() {
  if (!window_) {
    // Screen keeps the size it has, and one point counts as one pixel.
    pointSize_ = Vec2(Screen::Pixels());
    pixelsPerPoint_ = 1;
    return;
  }
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
  if (pixelWidth <= 0) SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
  // At least one point each way, so that the division below can't be by zero.
  pointSize_ = glm::max(Vec2(width, height), Vec2(1));
  // A window 1280 points wide with 2560 pixels gives 2. The width's ratio serves both axes.
  pixelsPerPoint_ = pixelWidth > 0 ? static_cast<float>(pixelWidth) / pointSize_.x : 1;
  Screen::Resize({pixelWidth, pixelHeight});
}

Vec2 WindowEvents::PointToCanvas(float x, float y) const {
  // SDL counts y from the top, the canvas from the bottom. In a window 720 points high, with 2
  // pixels per point and 4 per unit, (100, 20) becomes (50, 350).
  return Vec2(x, pointSize_.y - y) * pixelsPerPoint_ / Screen::PixelsPerUnit();
}

void WindowEvents::ReportMouse(int x, int y, Touch::Phase phase) {
  Input::Get().ReportTouch(
      {.phase = phase, .finger = 0, .position = PointToCanvas(static_cast<float>(x), static_cast<float>(y))});
}

void WindowEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: hasQuit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      isInBackground_ = true;
      Input::Get().ReleaseAll();
      break;
    case SDL_APP_DIDENTERFOREGROUND: isInBackground_ = false; break;
    case SDL_WINDOWEVENT: HandleWindow(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches that SDL also reports as a mouse arrive on their own as fingers.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // Remembered because motion is reported only while the button is held.
      isMouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
      ReportMouse(event.button.x, event.button.y, isMouseDown_ ? Touch::Phase::Down : Touch::Phase::Up);
      break;
    case SDL_MOUSEMOTION:
      // Only a pressed button is a finger on the glass; a hovering mouse touches nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !isMouseDown_) break;
      ReportMouse(event.motion.x, event.motion.y, Touch::Phase::Move);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports the opposite sign; negating it gives both kinds one direction.
      const float notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      Input::Get().ReportTouch(
          {.phase = Touch::Phase::Wheel,
           .position = PointToCanvas(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
           .wheel = notches});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    default: break;
  }
}

void WindowEvents::HandleWindow(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Another display may have another pixel density, even at the same size in points.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: MeasureSurface(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      hasLostFocus_ = true;
      isMouseDown_ = false;
      // The releases may go to another window. With its entry gone, a finger still down is ignored
      // until it touches again.
      fingers_.clear();
      Input::Get().ReleaseAll();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: hasLostFocus_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: isMinimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: isMinimized_ = false; break;
    case SDL_WINDOWEVENT_CLOSE: hasQuit_ = true; break;
    default: break;
  }
}

void WindowEvents::HandleFinger(const SDL_TouchFingerEvent& event) {
  // A mouse that SDL also reports as a finger is already finger 0.
  if (event.touchId == SDL_MOUSE_TOUCHID) return;
  auto found = fingers_.find(event.fingerId);
  if (found == fingers_.end()) {
    if (event.type != SDL_FINGERDOWN) return;
    // The lowest number that no finger holds now.
    int finger = 1;
    while (std::ranges::any_of(fingers_, [&](const auto& held) { return held.second == finger; })) ++finger;
    // With 1 and 3 held, a new finger becomes 2, and keeps that number until it lifts.
    found = fingers_.emplace(event.fingerId, finger).first;
  }
  const Vec2 canvas = Screen::CanvasSize();
  const Touch::Phase phase = event.type == SDL_FINGERDOWN ? Touch::Phase::Down
                             : event.type == SDL_FINGERUP ? Touch::Phase::Up
                                                          : Touch::Phase::Move;
  // On a canvas of 400 by 800, the fraction (0.25, 0.25) becomes (100, 600).
  Input::Get().ReportTouch(
      {.phase = phase, .finger = found->second, .position = {event.x * canvas.x, (1 - event.y) * canvas.y}});
  // Erased only after the report, which still reads the number; from here on a new finger may take
  // it.
  if (phase == Touch::Phase::Up) fingers_.erase(found);
}

void WindowEvents::HandleKey(const SDL_KeyboardEvent& event) {
  // A held key sends repeated downs, which would look like new presses.
  if (event.repeat) return;
  if (const char key = KeyName(event.keysym.sym)) Input::Get().ReportKey(key, event.type == SDL_KEYDOWN);
}

}  // namespace sashay
