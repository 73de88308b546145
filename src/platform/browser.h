#pragma once

// The system's web browser, for the pages that the game sends the player to: its privacy policy, its store page.

#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Browser : public Sole<Browser> {
 public:
  virtual ~Browser() = default;
  // Main thread. Does not wait for the page.
  virtual void OpenUrl(const std::string& url) = 0;

 protected:
  Browser() = default;
};

}  // namespace sashay
