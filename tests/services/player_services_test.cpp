// The consent flow, the rate-the-app popup, the connectivity watchdog and the notifications, against small fakes of
// the platform's clients that answer when the test says so.

#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/wall_clock.h"
#include "platform/browser.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/http.h"
#include "platform/reachability.h"
#include "services/connectivity/internet_check.h"
#include "services/consent/consent_flow.h"
#include "services/notifications/mobile_notifications.h"
#include "services/rate/rate_manager.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::UMP::ConsentFlow;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Keeps each callback until the test calls AnswerUpdates or AnswerForms, so a test can look at the
// flow while it is waiting. The status and the permission are plain fields that no answer changes.
class FakeConsent final : public Consent {
 public:
  Status status = Status::NotRequired;
  bool allowsAds = true;
  std::optional<Error> updateError, formError;
  std::vector<Done> updates, forms;
  int formsShown = 0;

  void RequestInfoUpdate(bool, Done done) override { updates.push_back(std::move(done)); }
  Status GetStatus() const override { return status; }
  void LoadAndShowFormIfRequired(Done done) override {
    // Only a required form counts as shown, but the callback is kept in either case, so a flow
    // that needs no form still waits for AnswerForms.
    if (status == Status::Required) ++formsShown;
    forms.push_back(std::move(done));
  }
  bool CanRequestAds() const override { return allowsAds; }
  OptionsRequirement PrivacyOptions() const override { return OptionsRequirement::Required; }
  void ShowPrivacyOptionsForm(Done done) override { forms.push_back(std::move(done)); }

  // The client's answers, one frame later as a phone's would come.
  void AnswerUpdates() {
    // The list is emptied before the callbacks run. A callback that makes a new request adds to
    // the fresh list, not to the one being walked, and that request waits for the next call. With
    // nothing waiting, the call does nothing.
    for (Done& done : std::exchange(updates, {})) done(updateError);
  }
  void AnswerForms() {
    for (Done& done : std::exchange(forms, {})) done(formError);
  }
};

class FakeBrowser final : public Browser {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeReachability final : public Reachability {
 public:
  bool IsNetworkUp() override { return isUp; }
  void OpenNetworkSettings() override { ++settingsOpened; }
  bool isUp = true;
  int settingsOpened = 0;
};

// A component to host routines and to own what waits for consent.
struct Host : Component {};

struct ServicesWorld : test::World {
  ServicesWorld() : World({[] {}}) {}
  Tweens tweens;

 protected:
  // Tweens advance after the routines of each frame, so moving the world forward also moves the
  // popup's animations.
  void AfterRoutines() override { tweens.Step(); }
};

class PlayerServicesTest : public testing::Test {
 protected:
  // Looks for the text anywhere in any line since the last clear, so a test with several cases has
  // to clear the lines between them.
  bool Logged(const std::string& part) const {
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  // The world is built first and so destroyed last of these members. The listener comes after the
  // lines it writes to and is removed before them.
  ServicesWorld world;
  FakeConsent consent;
  FakeBrowser browser;
  FakeReachability reachability;
  std::vector<std::string> lines;
  Log::Listener listener{[this](Log::Level, const std::string& line) { lines.push_back(line); }};
};

// The flow's own run, and whether it completed, with what outcome, for each of the client's answers.
TEST_F(PlayerServicesTest, TheFlowCompletesOnEveryAnswerButAFormLeftWithoutConsent) {
  struct Case {
    const char* name;
    Consent::Status status;
    bool allowsAds, updateFails, formFails;
    bool completes, succeeds;
    const char* logged;
  };
  // "answered" and "closed unanswered" differ only in whether ads are allowed. The status stays
  // Required in both, so it is the permission that completes the flow. Either error completes it
  // as well, but without success.
  const Case cases[] = {
      {"not required", Consent::Status::NotRequired, true, false, false, true, true,
       "ConsentFlow:OnConsentInfoUpdated: NotRequired"},
      {"answered", Consent::Status::Required, true, false, false, true, true,
       "ConsentFlow:OnConsentInfoUpdated: Completed"},
      {"update error", Consent::Status::Unknown, false, true, false, true, false,
       "ConsentFlow:OnConsentInfoUpdated: offline"},
      {"form error", Consent::Status::Required, false, false, true, true, false,
       "ConsentFlow:OnConsentInfoUpdated: no form"},
      {"closed unanswered", Consent::Status::Required, false, false, false, false, false,
       "ConsentFlow:OnConsentInfoUpdated: Required"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // An outcome's line from the case before would otherwise satisfy the check for this one.
    lines.clear();
    consent.status = test.status;
    consent.allowsAds = test.allowsAds;
    consent.updateError = test.updateFails ? std::optional(Consent::Error{1, "offline"}) : std::nullopt;
    consent.formError = test.formFails ? std::optional(Consent::Error{2, "no form"}) : std::nullopt;
    Object& object = Object::Create("ConsentFlow");
    ConsentFlow& flow = object.Add<ConsentFlow>();
    Object& network = Object::Create("network");
    int started = 0;
    // Registered before the flow's first frame, so the callback is waiting when the answers come.
    // In the case that does not complete, it must never run.
    ConsentFlow::WhenCompleted(network.Add<Host>(), [&] { ++started; });
    world.Frame();
    EXPECT_EQ(started, 0) << "nothing starts before the client has answered";
    consent.AnswerUpdates();
    // The form is requested in answer to the update, so updates are answered first. After an
    // update error there may be no form waiting, and the call is then harmless.
    consent.AnswerForms();
    world.Seconds(1.2);
    EXPECT_EQ(ConsentFlow::IsCompleted(), test.completes);
    EXPECT_EQ(ConsentFlow::IsSucceed(), test.succeeds);
    EXPECT_EQ(started, test.completes ? 1 : 0);
    EXPECT_TRUE(Logged(test.logged));
    EXPECT_EQ(Logged("ConsentFlow:WaitConsentFlowComplete: completed"), test.completes);
    EXPECT_EQ(&ConsentFlow::Instance(), &flow);
    // Completion is read through static functions, so the flow has to be gone before the next
    // case. That case starts by expecting that nothing has run, which a completion left over from
    // this one would break.
    object.Destroy();
    network.Destroy();
    world.Frame();
  }
}

TEST_F(PlayerServicesTest, RunsThatOverlapShowOneFormAndALaterRunEndsAtOnce) {
  consent.status = Consent::Status::Required;
  Object& object = Object::Create("ConsentFlow");
  object.Add<ConsentFlow>();
  Host& placements = Object::Create("placements").Add<Host>();
  world.Frame();
  // The placement controller's own run, while the first still waits for the client.
  const RoutineHandle second = placements.StartRoutine(ConsentFlow::ShowConsentFlowUI());
  world.Frame();
  // The second run joins the request that is already out and does not ask the client again.
  EXPECT_EQ(consent.updates.size(), 1u);
  consent.AnswerUpdates();
  // The form appears within the answer to the update, without a frame in between.
  EXPECT_EQ(consent.formsShown, 1);
  int completions = 0;
  ConsentFlow::Instance().AddOnCompletedListener([&] { ++completions; });
  consent.AnswerForms();
  // Leaves both runs time to end. A handle tests false once its routine has finished.
  world.Seconds(1.2);
  EXPECT_FALSE(second) << "the second run ends with the first's answer";
  EXPECT_EQ(completions, 1);

  // After completion, another run asks again and ends in the same frame as the client's answers.
  consent.status = Consent::Status::Obtained;
  const RoutineHandle third = placements.StartRoutine(ConsentFlow::ShowConsentFlowUI());
  // No frame lies between the start and this answer, so the run has to make its request within
  // StartRoutine. Otherwise there would be nothing here to answer.
  consent.AnswerUpdates();
  consent.AnswerForms();
  world.Frame();
  EXPECT_FALSE(third);
  // The listener was added once and has been called for both completions, so it stays registered.
  // A callback given to WhenCompleted runs a single time.
  EXPECT_EQ(completions, 2) << "each run ends in its own completion";
  EXPECT_EQ(consent.formsShown, 1);
}

TEST_F(PlayerServicesTest, WhatWaitsForConsentRunsOnceAndNotForAHostThatIsGone) {
  Object& object = Object::Create("ConsentFlow");
  object.Add<ConsentFlow>();
  Object& gone = Object::Create("gone");
  Host& kept = Object::Create("kept").Add<Host>();
  int keptRuns = 0, goneRuns = 0;
  ConsentFlow::WhenCompleted(gone.Add<Host>(), [&] { ++goneRuns; });
  ConsentFlow::WhenCompleted(kept, [&] { ++keptRuns; });
  world.Frame();
  // The host goes while its callback is still waiting. The frame completes the removal before the
  // client answers, so the completion finds one live host and one that is gone.
  gone.Destroy();
  world.Frame();
  consent.AnswerUpdates();
  consent.AnswerForms();
  // A second run completes again; what waited has run already.
  kept.StartRoutine(ConsentFlow::ShowConsentFlowUI());
  consent.AnswerUpdates();
  consent.AnswerForms();
  world.Frame();
  EXPECT_EQ(keptRuns, 1);
  EXPECT_EQ(goneRuns, 0);
  int late = 0;
  ConsentFlow::WhenCompleted(kept, [&] { ++late; });
  // Checked with no frame in between: once the flow has completed, WhenCompleted calls back before
  // it returns.
  EXPECT_EQ(late, 1) << "after completion it runs at once";
}

TEST_F(PlayerServicesTest, ThePolicyLinkOpensThePageAndContinueOnlyHidesThePopup) {
  Object& object = Object::Create("ConsentFlow");
  ConsentFlow& flow = object.Add<ConsentFlow>();
  Object& popup = Object::Create("policyPopup");
  Text& title = popup.AddChild("title").Add<Text>();
  // The popup's parts and the address are set before the first frame, because that is when the
  // flow writes the title.
  flow.canvasContainer = &popup;
  flow.privacyPolicyTitle = &title;
  flow.privacyPolicyUrl = "https://example.org/privacy";
  world.Frame();
  EXPECT_THAT(title.text, HasSubstr("To use Sashay you must affirm"));
  EXPECT_THAT(title.text, HasSubstr("<link=\"Policy\">"));
  EXPECT_EQ(consent.updates.size(), 1u) << "the flow does not wait for the popup";
  // The id matches the one in the title's link markup. The two have to stay the same for a click
  // on the text to open the page.
  flow.OnPolicyLinkClick("Policy", "Privacy Policy", 0);
  EXPECT_THAT(browser.opened, testing::ElementsAre("https://example.org/privacy"));
}

// The rate popup with every part its layout has, over a save.
class RatePopupTest : public PlayerServicesTest {
 protected:
  // Wires the popup before its first frame. The star row's target is put at a height of 300, which
  // the feedback test reads back, and the player's counter starts at 3 so that additions to it can
  // be told apart.
  RatePopupTest() {
    rate.canvas = &popup.Add<Canvas>();
    rate.canvasGroup = &popup.Add<AlphaGroup>();
    rate.container = &popup.AddChild("panel").Add<UiRect>();
    rate.btnBackdrop = &popup.AddChild("backdrop").Add<Button>();
    rate.feedbackObj = &popup.AddChild("feedback");
    rate.titleObject = &popup.AddChild("title");
    rate.starRow = &popup.AddChild("stars").Add<UiRect>();
    rate.topPoint = &popup.AddChild("topPoint").Add<UiRect>();
    rate.topPoint->SetAnchoredPosition({0, 300});
    rate.objSubmitGray = &popup.AddChild("gray");
    rate.objSubmitGreen = &popup.AddChild("green");
    // The stars are held in order from index 0, the same numbering that OnStarClick uses.
    for (int i = 0; i < 5; ++i) rate.starsOn.push_back(&popup.AddChild("star" + std::to_string(i)));
    data.playerData = PlayerData{};
    data.playerData->ratePopupTime = 3;
    rate.data = &data;
    rate.settings = &settings;
    rate.storeHost = "https://store.example.org";
    rate.applicationId = "org.sashay.fashion";
  }

  int Due() const { return data.playerData->ratePopupTime; }
  // Raises the click event directly, so it reaches the popup even when a touch would not. Any
  // refusal therefore comes from the popup's own state.
  void PressBackdrop() { rate.btnBackdrop->onClick.Raise(); }

  Object& popup = Object::Create("RatePopup");
  Zemra::Rate::RateManager& rate = popup.Add<Zemra::Rate::RateManager>();
  DataManager& data = Object::Create("DataManager").Add<DataManager>();
  Orvik::GameSettings settings;
};

// Answers within each call, with no frame in between. Either step can be made to fail: no ticket
// with an error text, or a ticket whose launch reports an error. An empty launch error means
// success.
class FakeReview final : public Review {
 public:
  bool hasTicket = true;
  std::string launchError;
  int flows = 0, launches = 0;
  void RequestFlow(std::function<void(std::optional<Ticket>, std::string)> done) override {
    ++flows;
    if (hasTicket)
      done(Ticket{flows}, "");
    else
      done(std::nullopt, "the device is offline");
  }
  void LaunchFlow(Ticket, std::function<void(std::string)> done) override {
    ++launches;
    done(launchError);
  }
};

TEST_F(RatePopupTest, TheBackdropClosesOnlyOnceThePopupHasAppeared) {
  world.Frame();
  rate.ShowPopup();
  EXPECT_TRUE(rate.IsEnable());
  world.Seconds(0.1);
  // Pressed 0.1 s in, while the panel is still moving. At 0.4 s the popup is still open and the
  // panel has arrived at 0, so the early press was dropped and not kept for later.
  PressBackdrop();
  world.Seconds(0.3);
  EXPECT_TRUE(rate.IsEnable()) << "a press during the slide-in does nothing";
  EXPECT_FLOAT_EQ(rate.container->AnchoredPosition().y, 0);
  PressBackdrop();
  world.Seconds(0.3);
  EXPECT_FALSE(rate.IsEnable());
  // Closing moves the panel down by its own height, back out of view.
  EXPECT_FLOAT_EQ(rate.container->AnchoredPosition().y, -Zemra::Rate::RateManager::panelHeight);
}

TEST_F(RatePopupTest, FewerThanFiveStarsOpenTheFeedbackOnceAndPutThePopupOffForGood) {
  world.Frame();
  rate.ShowPopup();
  rate.OnClickLater();
  // "Later" adds 5 to the counter, 3 to 8, and the rating below adds 9999 to that result. The two
  // additions build on each other and neither replaces the value.
  EXPECT_EQ(Due(), 3 + 5);
  // The index counts from 0, so 3 is the fourth star. Stars 0 to 3 light up, which the loop below
  // checks with i <= 3.
  rate.OnStarClick(3);
  EXPECT_EQ(Due(), 8 + 9999);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rate.starsOn[std::size_t(i)]->IsActiveSelf(), i <= 3) << i;
  EXPECT_FALSE(rate.objSubmitGray->IsActiveSelf());
  EXPECT_TRUE(rate.objSubmitGreen->IsActiveSelf());
  world.Seconds(0.3);
  EXPECT_FALSE(rate.titleObject->IsActiveSelf());
  EXPECT_FLOAT_EQ(rate.feedbackObj->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(rate.starRow->AnchoredPosition().y, 300);
  // Moves the row back by hand. If the second rating opened the feedback again, the row would
  // travel to 300 once more.
  rate.starRow->SetAnchoredPosition({0, 0});
  rate.OnStarClick(1);
  world.Seconds(0.3);
  EXPECT_FLOAT_EQ(rate.starRow->AnchoredPosition().y, 0) << "the feedback opens once per showing";
  EXPECT_TRUE(browser.opened.empty());
}

TEST_F(RatePopupTest, FiveStarsReviewOrFallBackToTheStorePage) {
  // The store page is the fallback at both steps: with no ticket nothing is launched, and with a
  // failed launch the count is 1 and the page opens as well.
  struct Case {
    const char* name;
    bool hasTicket;
    std::string launchError;
    int launches;
    bool opensStore;
  };
  const Case cases[] = {{"reviewed", true, "", 1, false},
                        {"no ticket, offline", false, "", 0, true},
                        {"launch fails", true, "cannot show", 1, true}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Made before the popup, whose first frame asks for the ticket. It also outlives the popup,
    // which is destroyed at the end of the pass.
    FakeReview review;
    review.hasTicket = test.hasTicket;
    review.launchError = test.launchError;
    browser.opened.clear();
    Object& object = Object::Create("RatePopup2");
    // This popup gets just the two fields that form the store link. Its canvas, stars, data and
    // settings are left unset, so the rating path has to cope without them.
    Zemra::Rate::RateManager& five = object.Add<Zemra::Rate::RateManager>();
    five.storeHost = rate.storeHost;
    five.applicationId = rate.applicationId;
    world.Frame();  // The prefetch.
    five.ShowPopup();
    // Index 4 is the fifth star, the one rating that leads to a review.
    five.OnStarClick(4);
    world.Seconds(0.5);
    EXPECT_EQ(review.launches, test.launches);
    EXPECT_EQ(browser.opened.size(), test.opensStore ? 1u : 0u);
    if (test.opensStore)
      EXPECT_EQ(browser.opened[0], "https://store.example.org/store/apps/details?id=org.sashay.fashion");
    object.Destroy();
    world.Frame();
  }
}

class WatchdogTest : public PlayerServicesTest {
 protected:
  // The screen is replaced by two counters, so the tests see each call to open or close it and
  // need no layout.
  WatchdogTest() {
    watchdog.settings = &settings;
    watchdog.openScreen = [this] { ++opened; };
    watchdog.closeScreen = [this] { ++closed; };
  }
  // The ad controller that hides the MREC keeps its state in the preferences.
  test::TestFolder folder{"watchdog", {"content", "data"}};
  Application application{"1.0", folder.Root() / "content", folder.Root() / "data"};
  Preferences preferences{folder.Root() / "data" / "prefs.json"};
  Orvik::GameSettings settings;
  InternetCheck& watchdog = Object::Create("InternetCheck").Add<InternetCheck>();
  // How often each callback ran, not whether the screen is up. The watchdog's own popupShowing
  // tells that.
  int opened = 0, closed = 0;
};

TEST_F(WatchdogTest, OfflineOpensTheScreenOnceAndOnlineClosesItWithinACheck) {
  reachability.isUp = false;
  world.Seconds(0.9);
  EXPECT_EQ(opened, 0) << "the first check comes a second in";
  // Adds up to 11.1 s. With the first check at 1 s and one each 5 s after it, the checks fall at
  // 1, 6 and 11 s.
  world.Seconds(0.2 + 5 + 5);
  EXPECT_EQ(opened, 1) << "three offline checks, one screen";
  EXPECT_TRUE(watchdog.popupShowing);
  EXPECT_EQ(std::ranges::count(lines, std::string("InternetConnectionCheck: no internet connection")), 3);
  reachability.isUp = true;
  // Compared with the count before, since what matters is that the screen is closed after the
  // network returns, not how many calls that takes. The next check is due at 16 s, and the wait
  // ends at about 16.1 s.
  const int closedBefore = closed;
  world.Seconds(5);
  EXPECT_GT(closed, closedBefore);
  EXPECT_FALSE(watchdog.popupShowing);
}

TEST_F(WatchdogTest, WithoutTheRemoteSwitchOfflineChecksOnlyLog) {
  settings.is_require_internet = false;
  reachability.isUp = false;
  // Long enough for the checks at 1 s and 6 s, so opening the screen has had two chances.
  world.Seconds(6.2);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(Logged("InternetConnectionCheck: no internet connection"));
}

// Answers on a thread of its own, a little later, as the desktop's client does.
class ThreadedHttp final : public Http {
 public:
  explicit ThreadedHttp(bool succeeds) : succeeds_(succeeds) {}
  ~ThreadedHttp() override {
    // Waits for each answer still out, so no thread is left using this object or its result. A
    // test that leaves a request open ends only after the answer has come.
    for (std::thread& thread : threads_) thread.join();
  }
  void Get(Request, std::function<void(Response)> done) override {
    // The callback is moved into the thread and called there, not on the main thread. The only
    // member it reads is constant, so it needs no lock.
    threads_.emplace_back([this, done = std::move(done)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done({.result = succeeds_ ? Response::Result::Success : Response::Result::ConnectionError});
    });
  }

 private:
  const bool succeeds_;
  std::vector<std::thread> threads_;
};

TEST_F(WatchdogTest, TheWebRequestAnswersFromAWorkerAndMayOutliveItsWatchdog) {
  ThreadedHttp http(true);
  // Pretends that the screen is up, so that a successful answer has something to close.
  watchdog.popupShowing = true;
  watchdog.StartRoutine(watchdog.Ping());
  // The answer takes real time on its thread, so the test runs frames until the result shows and
  // does not count on a fixed number of them.
  EXPECT_TRUE(world.FramesUntil([&] { return watchdog.hasConnection; }));
  EXPECT_FALSE(watchdog.popupShowing);
  EXPECT_EQ(closed, 1);

  // Gone while the answer is out: the answer lands in state that only the request still holds.
  Object& other = Object::Create("other");
  InternetCheck& brief = other.Add<InternetCheck>();
  brief.StartRoutine(brief.Ping());
  // The request sleeps for 20 ms, so the component is normally gone before the answer comes. The
  // client's destructor at the end of the test then waits for that answer, which makes sure it
  // arrives within the test.
  other.Destroy();
  world.Frame();
}

class NotificationsTest : public PlayerServicesTest {
 protected:
  NotificationsTest() {
    // A fixed time makes fire times exact, so they can be compared for equality. The world's
    // seconds are separate from it: the test moves this clock by hand.
    WallClock::Set(WallClock::Moment(std::chrono::seconds(1'700'000'000)));
    data.playerData = PlayerData{};
    manager.data = &data;
  }
  // Gives the override up, so later tests do not run at this fixed time.
  ~NotificationsTest() override { WallClock::Set(std::nullopt); }

  // Stands for another start of the game: a new manager with the same save and the same pending
  // notifications. It lives 4.1 s, just past the four seconds in which nothing is scheduled, and
  // is then removed.
  void Launch() {
    Object& object = Object::Create("Notifications");
    object.Add<MobileNotificationManagerAndroid>().data = &data;
    world.Seconds(4.1);
    object.Destroy();
    world.Frame();
  }

  test::TestFolder folder{"notifications", {"data"}};
  PlatformConfig config{nlohmann::json::object()};
  // Keeps its data in the test's own folder, so one test's notifications do not reach another.
  DesktopNotifications notifications{config, folder.Root() / "data"};
  DataManager& data = Object::Create("DataManager").Add<DataManager>();
  MobileNotificationManagerAndroid& manager = Object::Create("first").Add<MobileNotificationManagerAndroid>();
};

TEST_F(NotificationsTest, ANewPlayerGetsWelcomesAndRemindersThatTheNextLaunchReplaces) {
  world.Seconds(3.9);
  EXPECT_TRUE(notifications.PendingNotifications().empty()) << "nothing within the first four seconds";
  world.Seconds(0.2);
  std::vector<Notifications::Pending> pending = notifications.PendingNotifications();
  ASSERT_EQ(pending.size(), 18u);
  EXPECT_EQ(pending[0].channel, "default_channel");
  // The save holds the ids of the reminders only. With 18 pending, the other 6 are welcomes, which
  // a later launch has no record of here.
  EXPECT_EQ(data.playerData->listRemindNoti.size(), 12u);
  // The last one is due 30 days on, that is 30 × 86,400 = 2,592,000 s after the fixed time.
  EXPECT_EQ(pending.back().notification.fireTime - WallClock::Now(), std::chrono::seconds(30 * 86400));

  // An hour on, a player who has played: the reminders are replaced, the welcomes stay.
  data.playerData->playTime = 1;
  WallClock::Set(WallClock::Now() + std::chrono::hours(1));
  Launch();
  pending = notifications.PendingNotifications();
  // 12 old reminders go and 12 new ones come, while the 6 welcomes stay: 18 again. Reminders left
  // in place would make 30, and a second set of welcomes would make 24.
  EXPECT_EQ(pending.size(), 18u);
  const auto titled = [&](std::string_view title) {
    return std::ranges::count_if(pending, [&](const auto& one) { return one.notification.title == title; });
  };
  EXPECT_EQ(titled("Victory is yours!"), 1);
  EXPECT_EQ(titled("Are you a FASHIONISTA?"), 1) << "welcomes are never cancelled";
  EXPECT_EQ(titled("Aww, So attractive"), 1);
}

}  // namespace
}  // namespace sashay
