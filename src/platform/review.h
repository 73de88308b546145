#pragma once

// The in-app review client: first a ticket, then the review flow that spends it. Answers come on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Review : public Sole<Review> {
 public:
  // Permission for one review flow.
  struct Ticket {
    int id = 0;
  };

  virtual ~Review() = default;
  // `done` gets a ticket, or none with the reason.
  virtual void RequestFlow(std::function<void(std::optional<Ticket>, std::string error)> done) = 0;
  // Shows the review; `done` comes when the player is through, with an error text if it could not be shown. Like a
  // phone's, the answer itself is not told.
  virtual void LaunchFlow(Ticket ticket, std::function<void(std::string error)> done) = 0;

 protected:
  Review() = default;
};

}  // namespace sashay
