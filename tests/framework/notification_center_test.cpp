/*
 * Checks how notifications are queued by a post and handed to observers when a frame runs. The
 * tests register a component under a name, post, run a frame and compare what its handler
 * recorded. Who receives a post is settled when it is made, while the handler runs only at the
 * drain, so an observer may come or go in between. Bad names and posts without observers end in
 * log lines, not exceptions.
 */
#include "framework/notification_center.h"

#include "frame_fixture.h"

namespace sashay {
namespace {

using Orvik::Utilities::Notification;
using Orvik::Utilities::NotificationCenter;
using testing::ElementsAre;

struct Listener : Component, Orvik::Utilities::NotificationReceiver {
  std::vector<std::string> heard;
  Listener() {
    // The handler is chosen by the part of the name after the dot, so game.OnLevelEnd lands here
    // too, while notification.name keeps the full name as posted.
    Answer("OnLevelEnd", [this](const Notification& notification) {
      heard.push_back(notification.name + (notification.data.has_value() ? "+data" : ""));
    });
  }
};
// Shares the object, answers nothing.
struct Bystander : Component {};

class NotificationCenterTest : public FrameTest {
 protected:
  NotificationCenter& center = NotificationCenter::DefaultCenter();
};

TEST_F(NotificationCenterTest, APostReachesEachObserverOnceAtTheNextDrainByItsLastNamePart) {
  EXPECT_EQ(center.Owner().name, "Default Notification Center");
  Object& object = Object::Create("Observer");
  object.Add<Bystander>();
  Listener& listener = object.Add<Listener>();
  center.AddObserver(listener, "OnLevelEnd");
  center.AddObserver(listener, "OnLevelEnd");
  center.AddObserver(listener, "game.OnLevelEnd");
  center.AddObserver(object.Get<Bystander>(), "OnLevelEnd");  // Its object's listener hears this one too.

  center.PostNotification(nullptr, "OnLevelEnd");
  center.PostNotification(nullptr, "game.OnLevelEnd", 5);
  EXPECT_TRUE(listener.heard.empty());
  RunFrame();
  // The first post is heard twice because listener and bystander are two observers on one object;
  // the duplicate registration adds no third. The second post has one observer.
  EXPECT_THAT(listener.heard, ElementsAre("OnLevelEnd", "OnLevelEnd", "game.OnLevelEnd+data"));
}

TEST_F(NotificationCenterTest, ObserversCountAsTheyWereWhenThePostWasMade) {
  Listener& early = Object::Create("Early").Add<Listener>();
  Listener& late = Object::Create("Late").Add<Listener>();
  Listener& doomed = Object::Create("Doomed").Add<Listener>();
  center.AddObserver(early, "OnLevelEnd");
  center.AddObserver(doomed, "OnLevelEnd");
  // The observers are fixed here: early and doomed are in, late is not, although it registers
  // before the frame runs.
  center.PostNotification(nullptr, "OnLevelEnd");
  center.AddObserver(late, "OnLevelEnd");
  // The drain now meets an observer that was present at the post but is gone, and has to pass over
  // it.
  doomed.Owner().DestroyImmediately();
  RunFrame();
  EXPECT_EQ(early.heard.size(), 1u);
  EXPECT_TRUE(late.heard.empty());
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverRemovesTheName) {
  Listener& listener = Object::Create("Observer").Add<Listener>();
  center.AddObserver(listener, "OnLevelEnd");
  center.RemoveObserver(listener, "OnLevelEnd");
  center.RemoveObserver(listener, "never registered");
  center.AddObserver(listener, "");
  // Nobody is left under this name, so the post logs that it found no list.
  center.PostNotification(nullptr, "OnLevelEnd");
  center.PostNotification(Notification(nullptr, ""));
  RunFrame();
  EXPECT_TRUE(listener.heard.empty());
  const std::vector<std::string> logged = Lines();
  EXPECT_THAT(logged, testing::Contains("Notify list not found in PostNotification."));
  EXPECT_THAT(logged, testing::Contains("Null name specified for notification in AddObserver."));
  EXPECT_THAT(logged, testing::Contains("Null name sent to PostNotification."));
}

}  // namespace
}  // namespace sashay
