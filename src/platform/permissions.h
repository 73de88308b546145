#pragma once

// The device's runtime permissions, by their platform names. Main thread.

#include <functional>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Permissions : public Sole<Permissions> {
 public:
  static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

  virtual ~Permissions() = default;
  virtual bool IsGranted(const std::string& permission) const = 0;
  // Asks the player; `done` hears the answer at a later frame.
  virtual void Request(const std::string& permission, std::function<void(bool isGranted)> done) = 0;

 protected:
  Permissions() = default;
};

}  // namespace sashay
