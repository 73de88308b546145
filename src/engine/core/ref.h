#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace sashay {

// Base of everything a Ref can point at. Created and destroyed on the main thread only.
class Referable {
 public:
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;

  // False once destroyed; the memory itself may stay until the frame ends.
  bool IsAlive() const { return cell_->load(std::memory_order_relaxed) == generation_; }

 protected:
  Referable();
  ~Referable();

  // Makes every Ref to this read as absent.
  void Expire() { cell_->store(generation_ + 1, std::memory_order_relaxed); }

 private:
  template <class>
  friend class Ref;
  using Cell = std::atomic<std::uint64_t>;

  Cell* cell_;  // Outlives this object, and counts up each time it is handed on.
  std::uint64_t generation_;
};

// A pointer that owns nothing and reads as absent once its target is destroyed. Following an absent Ref
// throws, so that a stale callback costs a log line instead of the game. Any thread may copy or test one.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U* target) {
    if (!target) return;
    const Referable& referable = *target;
    target_ = target;
    cell_ = referable.cell_;
    generation_ = referable.generation_;
  }

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(U& target) : Ref(&target) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return cell_ && cell_->load(std::memory_order_relaxed) == generation_ ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T& operator*() const {
    if (T* target = Get()) return *target;
    throw std::logic_error("followed a reference that is empty or whose target was destroyed");
  }
  T* operator->() const { return &**this; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* target_ = nullptr;
  const Referable::Cell* cell_ = nullptr;
  std::uint64_t generation_ = 0;
};

// Wraps a callback so that it does nothing once `owner` is destroyed; it may then capture `this` freely.
template <class Callback>
auto WhileAlive(const Referable& owner, Callback callback) {
  return [alive = Ref<const Referable>(owner), callback = std::move(callback)](auto&&... arguments) {
    if (alive) callback(std::forward<decltype(arguments)>(arguments)...);
  };
}

}  // namespace sashay
