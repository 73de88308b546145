#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/names.h"

namespace sashay {

// Base of a system that exists at most once and is reached through its class while its owner keeps it.
template <class T>
class Sole {
 public:
  Sole(const Sole&) = delete;
  Sole& operator=(const Sole&) = delete;

  static T* Find() { return static_cast<T*>(current_); }
  static T& Get() {
    if (!current_) throw std::logic_error(std::string(TypeName<T>()) + " is not running");
    return *Find();
  }

 protected:
  Sole() {
    if (current_) throw std::logic_error(std::string(TypeName<T>()) + " is running already");
    current_ = this;
  }
  ~Sole() { current_ = nullptr; }

 private:
  static inline Sole* current_ = nullptr;
};

}  // namespace sashay
