/*
 * Checks work that is put off to a later frame: callbacks posted to the main thread's queue, and
 * timers tied to a host component. A post only queues its callback, and the drain during a frame
 * runs the queue in order. The callbacks write to a shared list, so each test can compare what
 * ran, and in what order, after driving the frames itself.
 */
#include <atomic>
#include <thread>

#include "frame_fixture.h"
#include "framework/main_thread_dispatcher.h"
#include "framework/timer.h"

namespace sashay {
namespace {

using Orvik::Utilities::MainThreadDispatcher;
using testing::ElementsAre;

class DispatcherTest : public FrameTest {
 protected:
  DispatcherTest() : FrameTest({[] {}}) {}
  std::vector<std::string> ran;
};

TEST_F(DispatcherTest, WorkerPostsRunOnTheMainThreadInQueueOrderAtTheNextDrain) {
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  EXPECT_EQ(dispatcher.Owner().name, "Main Thread Dispatcher");
  RunFrame();

  const std::thread::id main = std::this_thread::get_id();
  std::atomic<int> posted = 0;
  const auto post = [&](std::string name) {
    // The name is captured by copy because the callback runs after the worker's call, and its
    // parameter, are gone.
    dispatcher.RunOnMainThread([&, name] {
      EXPECT_EQ(std::this_thread::get_id(), main);
      ran.push_back(name);
    });
    ++posted;
  };
  std::thread first(post, "first");
  // Joining the first worker before the second starts fixes the queue order; side by side, either
  // could post first.
  first.join();
  std::thread second(post, "second");
  second.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs inside the post";
  RunFrame();
  EXPECT_THAT(ran, ElementsAre("first", "second"));
}

TEST_F(DispatcherTest, APostFromInsideTheDrainRunsInTheSameDrainAfterThoseBeforeIt) {
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  dispatcher.RunOnMainThread([&] {
    ran.push_back("outer");
    // This joins the end of the queue being drained, so it runs behind the entry posted below but
    // still within the one frame.
    dispatcher.RunOnMainThread([&] { ran.push_back("inner"); });
  });
  dispatcher.RunOnMainThread([&] { ran.push_back("queued before inner"); });
  RunFrame();
  EXPECT_THAT(ran, ElementsAre("outer", "queued before inner", "inner"));
}

TEST_F(DispatcherTest, AFailingEntryIsLoggedAndTheDrainGoesOn) {
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  dispatcher.RunOnMainThread([] { throw std::runtime_error("broken callback"); });
  dispatcher.RunOnMainThread([&] { ran.push_back("after"); });
  // An exception from an async post goes into its future instead of the log, which is why a single
  // error line is expected.
  std::future<bool> failed = dispatcher.RunOnMainThreadAsync([] { throw std::runtime_error("async failure"); });
  std::future<bool> done = dispatcher.RunOnMainThreadAsync([&] { ran.push_back("async"); });
  RunFrame();
  EXPECT_THAT(ran, ElementsAre("after", "async"));
  EXPECT_THAT(Lines(Log::Level::Error), ElementsAre(testing::HasSubstr("broken callback")));
  // The futures are read only after the frame. Waiting on them earlier would block the very thread
  // that has to drain the queue.
  EXPECT_TRUE(done.get());
  EXPECT_THROW(failed.get(), std::runtime_error);
}

// Needs three frames to finish. It holds a reference to the list, which must outlive the routine.
Routine Ticks(std::vector<std::string>& ran) {
  for (int i = 0; i < 3; ++i) {
    ran.push_back("tick");
    co_await NextFrame{};
  }
}

TEST_F(DispatcherTest, APostedRoutineOutlivesASceneLoad) {
  MainThreadDispatcher::Instance().RunOnMainThread(Ticks(ran));
  RunFrame();
  // The load falls between two ticks; a routine stopped by it would leave fewer than three
  // entries.
  Scene::Load(0);
  RunFrame();
  RunFrame();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(DispatcherTest, ASecondDispatcherRemovesOnlyItself) {
  MainThreadDispatcher& registered = MainThreadDispatcher::Instance();
  Object& other = Object::Create("Other");
  other.Add<MainThreadDispatcher>();
  RunFrame();
  EXPECT_TRUE(other.IsAlive());
  // The surplus component goes, while its object and the registered dispatcher stay.
  EXPECT_EQ(other.Get<MainThreadDispatcher>(), nullptr);
  EXPECT_EQ(&MainThreadDispatcher::Instance(), &registered);
}

struct Host : Component {};

TEST_F(DispatcherTest, TimerRunsAfterItsDelayUnlessTheHostGoes) {
  Host& host = Object::Create("Host").Add<Host>();
  Timer::Schedule(host, 0.5f, [&] { ran.push_back("half"); });
  Timer::Schedule(host, 0.2f, [&] { ran.push_back("fifth"); });
  // After 0.3 seconds only the 0.2 timer is due, though it was scheduled second; 0.6 in all also
  // passes the 0.5 one.
  RunSeconds(0.3);
  EXPECT_THAT(ran, ElementsAre("fifth"));
  RunSeconds(0.3);
  EXPECT_THAT(ran, ElementsAre("fifth", "half"));

  // Deactivated during the wait, or inactive, absent, or under an inactive parent from the start.
  Timer::Schedule(host, 0.1f, [&] { ran.push_back("cancelled"); });
  host.Owner().SetActive(false);
  Timer::Schedule(host, 0.1f, [&] { ran.push_back("inactive"); });
  // Switching the host back on revives neither the timer cancelled above nor the one refused while
  // it was inactive.
  host.Owner().SetActive(true);
  Timer::Schedule(nullptr, 0.1f, [&] { ran.push_back("absent"); });
  Object& parent = Object::Create("Parent");
  Host& child = parent.AddChild("Child").Add<Host>();
  parent.SetActive(false);
  Timer::Schedule(child, 0.1f, [&] { ran.push_back("hidden"); });
  Host& doomed = Object::Create("Doomed").Add<Host>();
  Timer::Schedule(doomed, 0.1f, [&] { ran.push_back("destroyed"); });
  doomed.Owner().Destroy();
  RunSeconds(0.5);
  EXPECT_THAT(ran, ElementsAre("fifth", "half"));
}

TEST_F(DispatcherTest, TimerHoldsWhileTimeStandsStill) {
  Host& host = Object::Create("Host").Add<Host>();
  Timer::Schedule(host, 0.1f, [&] { ran.push_back("done"); });
  Time::SetScale(0);
  // Ten times the delay goes by, but at scale 0 none of it counts toward the timer.
  RunSeconds(1);
  EXPECT_TRUE(ran.empty());
  Time::SetScale(1);
  RunSeconds(0.2);
  EXPECT_THAT(ran, ElementsAre("done"));
}

}  // namespace
}  // namespace sashay
