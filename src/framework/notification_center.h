#pragma once

#include <any>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace sashay::Orvik::Utilities {

struct Notification {
  Notification(Ref<Component> aSender, std::string aName, std::any aData = {})
      : sender(aSender), name(std::move(aName)), data(std::move(aData)) {}

  Ref<Component> sender;
  std::string name;
  std::any data;
};

// What a component derives from to answer notifications: it names an operation for each one it answers,
// usually in its constructor. Components without it are passed over.
class NotificationReceiver {
 public:
  using Handler = std::function<void(const Notification&)>;

  // Runs the operation of that name; false when there is none.
  bool Receive(std::string_view operation, const Notification& notification) const;

 protected:
  NotificationReceiver() = default;
  ~NotificationReceiver() = default;

  void Answer(std::string operation, Handler handler) { handlers_.insert_or_assign(std::move(operation), handler); }

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

// Named notifications: a post reaches the components registered for its name when it was made, at the next
// drain of the MainThreadDispatcher, by running the operation of that name on every component of each one's
// object. For a dotted name the operation is the part after the last '.'. Main thread only.
class NotificationCenter : public Component {
 public:
  // Created on first use, on an object that survives scene loads.
  static NotificationCenter& DefaultCenter();

  // Once per observer and name.
  void AddObserver(Ref<Component> observer, const std::string& name);
  // The sender is not used.
  void AddObserver(Ref<Component> observer, const std::string& name, Ref<Component> sender);
  // The name is dropped with its last observer.
  void RemoveObserver(Ref<Component> observer, const std::string& name);

  void PostNotification(Ref<Component> aSender, std::string aName, std::any aData = {});
  void PostNotification(const Notification& aNotification);

 private:
  static inline Ref<NotificationCenter> defaultCenter_;
  static inline std::mutex lock_;
  std::unordered_map<std::string, std::vector<Ref<Component>>> notifications_;
};

}  // namespace sashay::Orvik::Utilities
