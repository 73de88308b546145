#pragma once

#include <cstdint>
#include <map>

#include <SDL.h>

#include "engine/core/input.h"

namespace sashay {

// Turns the window's events into what the game understands: touches in canvas units (the mouse's left button is
// finger 0), keys by their capital letter or digit, the drawing surface's size, and whether the player is away
// or has asked to go. Needs the Input and Screen systems.
class WindowEvents {
 public:
  // Without a window, window points are taken to be pixels.
  explicit WindowEvents(SDL_Window* window = nullptr) : window_(window) {}

  void Handle(const SDL_Event& event);

  // Away: the window lost the focus, was minimised, or the system put the game in the background.
  bool IsAway() const { return hasLostFocus_ || isMinimized_ || isInBackground_; }
  // The window was closed, or the process was asked to end (SDL turns SIGINT and SIGTERM into a quit).
  bool HasQuit() const { return hasQuit_; }

  // Measures the window again, as after a resize.
  void MeasureSurface();

 private:
  Vec2 PointToCanvas(float x, float y) const;
  void ReportMouse(int x, int y, Touch::Phase phase);
  void HandleWindow(const SDL_WindowEvent& event);
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void HandleKey(const SDL_KeyboardEvent& event);

  SDL_Window* window_;
  Vec2 pointSize_{1280, 720};
  float pixelsPerPoint_ = 1;
  // SDL's finger ids are large; the game counts fingers from 1, after the mouse.
  std::map<SDL_FingerID, int> fingers_;
  bool isMouseDown_ = false;
  bool hasLostFocus_ = false, isMinimized_ = false, isInBackground_ = false, hasQuit_ = false;
};

}  // namespace sashay
