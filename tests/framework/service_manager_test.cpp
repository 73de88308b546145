/*
 * Drives service managers through start, success, failure and restart, with the test reporting the
 * outcome by hand. Probe wraps a manager base, appends its events to one shared list and lets the
 * test call the outcome handlers. A service is Idle when added, turns Starting when a frame runs
 * and stays so until Succeed or Fail makes it Finished, so the tests run a frame before they
 * report.
 */
#include "framework/service_manager.h"

#include "frame_fixture.h"

namespace sashay {
namespace {

using Orvik::Utilities::ManagerStatus;
using testing::ElementsAre;

// Records the events in the order heard; reports come from the test, as a client library's answer would.
template <class Base>
struct Probe : Base {
  // Not owned: it points at the fixture's list and is null until Listen runs. The lambdas that use
  // it are added there too, so a probe that never listens does not touch it.
  std::vector<std::string>* heard = nullptr;
  void Listen(std::vector<std::string>& events) {
    heard = &events;
    // Base is a template parameter, so its members need this-> to be found. The ready mark records
    // that IsInitialized is already true when success listeners run.
    this->AddOnInitSucceedListener([this] { heard->push_back(this->IsInitialized() ? "succeed(ready)" : "succeed"); });
    this->AddOnInitFailedListener([this] { heard->push_back("failed"); });
    this->AddOnInitFinishedListener([this] { heard->push_back("finished"); });
  }
  void Succeed() { this->OnInitSucceedHandler(); }
  void Fail() { this->OnInitFailedHandler(); }
  // Calling StartService only makes the coroutine; StartRoutine runs it. The tests check the
  // status straight afterwards, with no frame between.
  void Restart() { this->StartRoutine(this->StartService()); }
};

struct Adapter : Probe<Orvik::Utilities::ServiceManager> {};
struct Firebase : Probe<Orvik::Utilities::SingletonServiceManager<Firebase>> {};
struct Plain : Probe<Orvik::Utilities::SingletonManager<Plain>> {};

// An override that first runs the base start and then its own step, as the services do.
struct Chained : Probe<Orvik::Utilities::ServiceManager> {
  int ownSteps = 0;
  // A refused start must end the whole routine and not return to this one after co_await, so
  // ownSteps counts accepted starts only.
  Routine StartService() override {
    co_await ServiceManager::StartService();
    ++ownSteps;
  }
};

class ServiceManagerTest : public FrameTest {
 protected:
  template <class T>
  T& Make(const char* name) {
    T& service = Object::Create(name).Add<T>();
    // Listeners go on before any frame has run, so no event of the start is missed.
    service.Listen(events);
    return service;
  }
  std::vector<std::string> events;
};

TEST_F(ServiceManagerTest, SuccessAndFailureRunTheirHandlersInOrder) {
  Adapter& adapter = Make<Adapter>("Max");
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Idle);
  RunFrame();
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Starting);
  adapter.Succeed();
  EXPECT_THAT(events, ElementsAre("succeed(ready)", "finished"));
  EXPECT_TRUE(adapter.IsInitialized());
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Finished);
  EXPECT_THAT(Lines(Log::Level::Info), ElementsAre("Max is starting...", "Max init succeed", "Max was finished"));

  events.clear();
  lines.clear();
  Adapter& failing = Make<Adapter>("Admob");
  RunFrame();
  failing.Fail();
  EXPECT_THAT(events, ElementsAre("failed", "finished"));
  EXPECT_FALSE(failing.IsInitialized());
  EXPECT_EQ(failing.GetManagerStatus(), ManagerStatus::Finished);
  EXPECT_THAT(Lines(Log::Level::Info), ElementsAre("Admob is starting...", "Admob init failed", "Admob was finished"));
}

TEST_F(ServiceManagerTest, ARestartIsAcceptedAfterFailureAndRefusedAfterSuccess) {
  Adapter& adapter = Make<Adapter>("Adapter");
  Plain& plain = Make<Plain>("Plain");
  RunFrame();
  adapter.Fail();
  adapter.Restart();
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Starting);
  EXPECT_TRUE(Lines(Log::Level::Error).empty());

  adapter.Succeed();
  plain.Succeed();
  adapter.Restart();
  plain.Restart();
  // The messages differ by a closing full stop, absent for the service and present for the plain
  // manager, and the match is exact. A refusal changes neither the status nor the initialized
  // flag.
  EXPECT_THAT(Lines(Log::Level::Error),
              ElementsAre("Adapter: Cant start manager multiple times", "Plain: Cant start manager multiple times."));
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Finished);
  EXPECT_TRUE(adapter.IsInitialized());
}

TEST_F(ServiceManagerTest, SingletonServiceRaisesItsStartEventAndWiredListenersComeFirst) {
  Firebase& firebase = Object::Create("FirebaseManager").Add<Firebase>();
  firebase.AddOnInitStartListener([&] { events.push_back("start"); });
  firebase.AddOnInitFinishedListener([&] { events.push_back("added"); });
  // Registered last but heard before the listener added above: wired calls run ahead of added
  // ones.
  firebase.OnInitFinishedEvent().Wire([&] { events.push_back("wired"); });
  RunFrame();
  EXPECT_EQ(&Firebase::Instance(), &firebase);
  firebase.Succeed();
  EXPECT_THAT(events, ElementsAre("start", "wired", "added"));
}

TEST_F(ServiceManagerTest, AnOverrideRunsAfterTheBaseStartAndNotAfterARefusal) {
  Chained& chained = Make<Chained>("Chained");
  RunFrame();
  EXPECT_EQ(chained.ownSteps, 1);
  chained.Succeed();
  chained.Restart();
  EXPECT_EQ(chained.ownSteps, 1);
}

TEST_F(ServiceManagerTest, AServiceThatNeverAnswersStaysStarting) {
  Adapter& adapter = Make<Adapter>("Silent");
  // A second of frames passes without a report, and no timeout turns the silence into a failure.
  RunSeconds(1);
  EXPECT_EQ(adapter.GetManagerStatus(), ManagerStatus::Starting);
  EXPECT_FALSE(adapter.IsInitialized());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace sashay
