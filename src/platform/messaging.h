#pragma once

// Push messaging: the device's registration token, and the messages that reach the game while it runs.

#include <functional>
#include <map>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Messaging : public Sole<Messaging> {
 public:
  struct Message {
    std::string from, title, body;
    std::map<std::string, std::string> data;
  };
  struct Listener {
    // The token is a secret of the device: pass it on, never log it.
    std::function<void(const std::string& token)> onToken;
    std::function<void(const Message&)> onMessage;
  };

  virtual ~Messaging() = default;
  // Starts delivery: the token soon after, then each message as it comes. Both on a worker thread.
  virtual void Subscribe(Listener listener) = 0;

 protected:
  Messaging() = default;
};

}  // namespace sashay
