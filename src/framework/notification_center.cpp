/*
 * Delivers named notifications through a queue: a post looks up the name's observers, copies them
 * and the notification into an action, and leaves that action to the MainThreadDispatcher. When
 * the action runs, it derives the operation from the name and offers it to the receivers on each
 * observer's object, where Receive finds the handler. An observer must therefore be registered
 * before the post, while its handler need only exist by the drain.
 */
#include "framework/notification_center.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "framework/main_thread_dispatcher.h"

namespace sashay::Orvik::Utilities {

bool NotificationReceiver::Receive(std::string_view operation, const Notification& notification) const {
  const auto found = handlers_.find(operation);
  if (found == handlers_.end()) return false;
  found->second(notification);
  return true;
}

NotificationCenter& NotificationCenter::DefaultCenter() {
  if (!defaultCenter_) {
    const std::lock_guard hold(lock_);
    if (!defaultCenter_) {
      Object& object = Object::Create("Default Notification Center");
      defaultCenter_ = &object.Add<NotificationCenter>();
      object.KeepAcrossScenes();
    }
  }
  return *defaultCenter_;
}

void NotificationCenter::AddObserver(Ref<Component> observer, const std::string& name) {
  AddObserver(observer, name, nullptr);
}

void NotificationCenter::AddObserver(Ref<Component> observer, const std::string& name, Ref<Component> /*sender*/) {
  if (name.empty()) {
    Log::Warning("Null name specified for notification in AddObserver.");
    return;
  }
  std::vector<Ref<Component>>& observers = notifications_[name];
  const auto same = [&](const Ref<Component>& other) { return other.Get() == observer.Get(); };
  if (std::ranges::none_of(observers, same)) observers.push_back(observer);
}

void NotificationCenter::RemoveObserver(Ref<Component> observer, const std::string& name) {
  const auto list = notifications_.find(name);
  if (list == notifications_.end()) return;
  std::erase_if(list->second, [&](const Ref<Component>& other) { return other.Get() == observer.Get(); });
  // Keeps a name in the map only while its list has an entry, so a post after the last removal
  // takes the same path as one for a name never registered.
  if (list->second.empty()) notifications_.erase(list);
}

void NotificationCenter::PostNotification(Ref<Component> aSender, std::string aName, std::any aData) {
  PostNotification(Notification(aSender, std::move(aName), std::move(aData)));
}

void NotificationCenter::PostNotification(const Notification& aNotification) {
  Log::Info("PostNotification: {}", aNotification.name);
  if (aNotification.name.empty()) {
    Log::Warning("Null name sent to PostNotification.");
    return;
  }
  const auto list = notifications_.find(aNotification.name);
  if (list == notifications_.end()) {
    Log::Info("Notify list not found in PostNotification.");
    return;
  }
  // Both captures are copies, because the map and the caller's notification may change or go
  // before the drain. An observer removed after the post is still reached.
  MainThreadDispatcher::Instance().RunOnMainThread([observers = list->second, aNotification] {
    const std::string_view name = aNotification.name;
    // Without a dot find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    // In "Shop.Opened" the dot is at 4, so substr(5) gives "Opened".
    const std::string_view operation = name.substr(name.find_last_of('.') + 1);
    for (const Ref<Component>& observer : observers) {
      // Absent when the component was destroyed between the post and the drain.
      if (!observer) continue;
      observer->Owner().ForEach<NotificationReceiver>(
          [&](NotificationReceiver& receiver) { receiver.Receive(operation, aNotification); });
    }
  });
}

}  // namespace sashay::Orvik::Utilities
