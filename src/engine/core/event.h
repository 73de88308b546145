#pragma once

#include <functional>
#include <vector>

namespace sashay {

using Action = std::function<void()>;

// A list of listeners: first those that the scene wired, then those added while running, each in order.
// A listener that may outlive its target is wrapped in WhileAlive.
template <class... Arguments>
class Event {
 public:
  using Listener = std::function<void(Arguments...)>;

  void Wire(Listener listener) { listeners_.insert(listeners_.begin() + wired_++, std::move(listener)); }
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Leaves the wired ones.
  void RemoveAllListeners() { listeners_.resize(wired_); }
  bool IsWired() const { return wired_ > 0; }

  void Raise(Arguments... arguments) const {
    // A copy, since listeners may change the list.
    for (const Listener& listener : std::vector(listeners_)) listener(arguments...);
  }

 private:
  std::vector<Listener> listeners_;
  int wired_ = 0;
};

}  // namespace sashay
