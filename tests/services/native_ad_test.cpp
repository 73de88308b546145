// The native ad panel: the view's check of its touch boxes and its render of one ad, and the handler's request
// cycle through the placement controller, the facade and an adapter (retries while the network fails, a refresh
// while it serves).

#include <mutex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "platform/desktop/desktop_ad_request_client.h"
#include "platform/desktop/main_thread_queue.h"
#include "services/ads/admob_mediation.h"
#include "services/ads/ads_manager.h"
#include "services/ads/level_play_mediation.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/ads/native_ad_handler.h"
#include "services/ads/native_ad_view.h"
#include "support/test_folder.h"
#include "support/world.h"

namespace sashay {
namespace {

using Orvik::Ads::NativeAdView;
using testing::ElementsAre;
using testing::HasSubstr;
using Part = NativeAd::Part;

// A native ad that refuses one part, and says which it was asked to register.
class FakeNativeAd final : public NativeAd {
 public:
  // Without an argument no part is refused, because an empty optional compares unequal to any
  // part.
  explicit FakeNativeAd(std::optional<Part> refused = std::nullopt) : refused_(refused) {
    content_ = {.headline = "Beach Babe",
                .body = "A tankini.",
                .callToAction = "Get it",
                .advertiser = "Sashay",
                .store = "Boutique",
                .price = "Free"};
  }
  const NativeAdContent& Content() const override { return content_; }
  bool Register(Part part, Object& object) override {
    // Noted before the answer, so a refused part is in the list as well. The tests count on this
    // to see where a render stopped.
    registered.emplace_back(part, object.name);
    return part != refused_;
  }
  void SetPaidHandler(std::function<void(const AdPaidValue&)>) override {}
  void Destroy() override { isDestroyed = true; }

  std::vector<std::pair<Part, std::string>> registered;
  bool isDestroyed = false;

 private:
  NativeAdContent content_;
  std::optional<Part> refused_;
};

// The panel's parts, each a UI object that takes touches, on a view whose object starts hidden.
struct Panel {
  explicit Panel(Object& parent) {
    UiRect& root = AddUiObject(parent, "nativeAd");
    // Hidden before the view is added, so the view's start waits until a test activates the
    // object. A test can change the parts in between.
    root.Owner().SetActive(false);
    view = &root.Owner().Add<MirelNativeAdView>();
    const auto add = [&](const char* name) -> Object& { return AddUiObject(root.Owner(), name).Owner(); };
    view->icon = &add("icon").Add<RawImage>();
    view->headline = &add("headline").Add<Text>();
    view->adChoises = &add("adChoises").Add<RawImage>();
    Object& action = add("callToAction");
    action.Add<UiImage>();
    view->callToAction = &action.Add<Button>();
    // The label is a child of the button's object and has its own text. It is drawn with the ad,
    // but the object registered for the call to action is the button's.
    view->callToActionText = &AddUiObject(action, "label").Owner().Add<Text>();
    view->advertiser = &add("advertiser").Add<Text>();
    view->bodyText = &add("bodyText").Add<Text>();
    view->store = &add("store").Add<Text>();
    view->price = &add("price").Add<Text>();
  }
  MirelNativeAdView* view;
};

// The world is a base class, so it exists before the panel is built and outlives the members. The
// lines are declared before the listener that writes to them, so the listener goes first.
class NativeAdViewTest : public testing::Test, public test::World {
 protected:
  std::vector<std::string> lines_;
  Log::Listener listener_{[this](Log::Level, const std::string& line) { lines_.push_back(line); }};
  Panel panel_{Object::Create("home")};
};

TEST_F(NativeAdViewTest, RendersEveryPartOnShowAndStopsAtARefusedOne) {
  // Hides one part before the render. It must then get neither text nor registration, which is why
  // the advertiser is absent from the list below.
  panel_.view->advertiser->Owner().SetActive(false);
  auto first = std::make_shared<FakeNativeAd>();
  // The panel's root is still inactive here, and its parts are filled in all the same.
  panel_.view->AdRender(first);
  EXPECT_EQ(panel_.view->headline->text, "Beach Babe");
  EXPECT_EQ(panel_.view->callToActionText->text, "Get it");
  EXPECT_EQ(panel_.view->store->text, "Boutique");
  EXPECT_EQ(panel_.view->advertiser->text, "") << "a part that is not on show is skipped";
  EXPECT_THAT(
      first->registered,
      ElementsAre(std::pair{Part::Icon, std::string("icon")}, std::pair{Part::Headline, std::string("headline")},
                  std::pair{Part::ChoicesLogo, std::string("adChoises")},
                  std::pair{Part::CallToAction, std::string("callToAction")},
                  std::pair{Part::Body, std::string("bodyText")}, std::pair{Part::Body, std::string("store")},
                  std::pair{Part::Price, std::string("price")}));

  // Refuses the third part in the order above. The icon and headline are accepted, the logo is
  // noted and refused, and nothing after it is tried, which gives three entries.
  auto second = std::make_shared<FakeNativeAd>(Part::ChoicesLogo);
  try {
    panel_.view->AdRender(second);
    ADD_FAILURE() << "the refused part stops the render";
  } catch (const NativeAdView::RegisterNativeAdviewException& refused) {
    EXPECT_STREQ(refused.what(), "adChoises");
  }
  EXPECT_TRUE(first->isDestroyed) << "the previous ad is released before the new one is drawn";
  EXPECT_EQ(second->registered.size(), 3u);
  // The view keeps the ad whose render failed. That is what lets it release this ad later, as the
  // end of the test shows.
  EXPECT_EQ(panel_.view->_nativeAd, second);

  // The test shares ownership of both ads, so their flags can be read after the view is gone. The
  // view pointer itself must not be used from here on.
  panel_.view->Owner().Destroy();
  Frame();
  EXPECT_TRUE(second->isDestroyed) << "the view releases its ad when it goes";
}

TEST_F(NativeAdViewTest, ItsStartDemandsTouchBoxesOnTheRequiredPartsAndHidesOptionalOnesWithout) {
  // Changed before activation, because the check runs in the view's start and the next frame is
  // when that happens.
  panel_.view->store->raycastTarget = false;
  panel_.view->Owner().SetActive(true);
  Frame();
  EXPECT_FALSE(panel_.view->store->Owner().IsActiveSelf());
  EXPECT_TRUE(panel_.view->price->Owner().IsActiveSelf());
  EXPECT_THAT(lines_, ElementsAre("NativeAdView: Missing BoxCollider in store"));

  Panel broken(Object::Create("other"));
  // Two required parts are bad at once: a headline that takes no touches and an icon that is
  // absent. One line is logged and it names the icon, so the check stops at its first finding.
  broken.view->headline->raycastTarget = false;
  broken.view->icon = nullptr;
  broken.view->Owner().SetActive(true);
  Frame();
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_THAT(lines_[1], HasSubstr("NativeAdView: Missing BoxCollider in Icon")) << "the first missing part is named";
}

// The request cycle, through the placement controller and the facade to the adapter that the native unit names.
class NativeAdHandlerTest : public testing::Test, public test::World {
 protected:
  // The members are built by now, but no frame has run. The controller gets its unit id and a
  // consent step that ends at once before its first frame, and the native unit is then pointed at
  // the failing adapter.
  NativeAdHandlerTest() {
    controller_.sceneUnitIds.native = "native";
    controller_.showConsentFlowUI = []() -> Routine { co_return; };
    Frame();
    Serve(levelPlay_);
    handler_.adView = panel_.view;
    handler_.nativeAdObject = &Object::Create("content");
    handler_.AdLoaded = &Object::Create("loaded");
  }

  // Calling this again for the same unit replaces its adapter. The tests use it to switch the
  // network under a running handler, and the handler's next request goes to the new one.
  void Serve(Orvik::Ads::AdsMediation& adapter) {
    Orvik::Ads::AdsManager::AddNewNativeAdUnitInfo("native", Orvik::Ads::AdUnitInfo(&adapter));
  }
  // Runs callbacks that were posted to the main thread before the fixed steps of a frame, so an ad
  // client's answer reaches the game as the test advances.
  void BeforeFixedSteps() override { MainThreadQueue::Drain(); }
  // The game time of each request that reached the failing network.
  std::vector<double> Failures() {
    // Returns a copy made under the lock, so a caller can compare counts or times while the
    // listener goes on adding.
    const std::scoped_lock lock(mutex_);
    return failures_;
  }

  test::TestFolder folder_{"native", {}};
  Preferences preferences_{folder_.Root() / "prefs.json"};
  // The mutex and the list are declared before the listener that uses them, so they are still
  // there when the listener is removed.
  std::mutex mutex_;
  std::vector<double> failures_;
  Log::Listener listener_{[this](Log::Level, const std::string& line) {
    const std::scoped_lock lock(mutex_);
    // The failing adapter is recognized by its exact log line. If that text changes, no failure is
    // counted and the timing checks lose their data.
    if (line == "LevelPlayMediation:LoadNativeAd: do nothing") failures_.push_back(Time::Now());
  }};
  Orvik::Ads::AdsManager& facade_ = Orvik::Ads::AdsManager::Instance();
  MirelAdController& controller_ = Object::Create("MirelAdController").Add<MirelAdController>();
  Orvik::Ads::LevelPlayMediation& levelPlay_ =
      facade_.Owner().AddChild("LevelPlay").Add<Orvik::Ads::LevelPlayMediation>();
  Panel panel_{Object::Create("home")};
  // Inactive before the handler is added, so requests start only when a test activates it. The
  // lambda returns a reference wrapper because a plain return would deduce a value and try to copy
  // the object.
  Object& handlerObject_ = [] {
    Object& object = Object::Create("NativeAdHandler");
    object.SetActive(false);
    return std::ref(object);
  }();
  NativeAdHandler& handler_ = handlerObject_.Add<NativeAdHandler>();
};

TEST_F(NativeAdHandlerTest, FailuresRetryAfterGrowingDelaysAndASuccessShowsTheAdAndRefreshes) {
  PlatformConfig config{nlohmann::json{{"ads",
                                        {{"house",
                                          {{{"headline", "Beach Babe"},
                                            {"call_to_action", "Get it"},
                                            {"picture", "none.png"},
                                            {"formats", {"native"}}}}}}}}};
  DesktopAdRequestClient client(config);
  handlerObject_.SetActive(true);
  Frame();
  // With the first request near time 0, the retries fall near 4, 12, 28, 60 and 92 s. The run ends
  // at about 92.5 s, so there are six failures and five gaps, and the delay stops doubling at 32
  // s.
  Seconds(4 + 8 + 16 + 32 + 32 + 0.5);
  std::vector<double> gaps;
  const std::vector<double> times = Failures();
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round(times[i] - times[i - 1]));
  EXPECT_THAT(gaps, ElementsAre(4, 8, 16, 32, 32));
  EXPECT_FALSE(handler_.isShowNative);
  EXPECT_FALSE(handler_.nativeAdObject->IsActiveSelf());

  Orvik::Ads::AdmobMediation& admob = facade_.Owner().AddChild("Admob").Add<Orvik::Ads::AdmobMediation>();
  // The new adapter must be initialized before it is made the unit's network, or the pending retry
  // could meet one that is not ready.
  ASSERT_TRUE(FramesUntil([&] {
    client.DrainForTest();
    return admob.IsInitialized();
  }));
  Serve(admob);
  // The next retry is due 32 s after the one near 92 s, so this wait carries the handler past it,
  // now with a network that serves.
  Seconds(32);
  ASSERT_TRUE(FramesUntil([&] {
    client.DrainForTest();
    return panel_.view->Owner().IsActiveSelf();
  }));
  EXPECT_TRUE(handler_.isShowNative);
  EXPECT_TRUE(handler_.nativeAdObject->IsActiveSelf() && handler_.AdLoaded->IsActiveSelf());
  // Success sets the delay back to its base of 2. A failure doubles it before waiting, which is
  // why the first retry comes after 4 s.
  EXPECT_EQ(handler_.retryDelay, 2);
  EXPECT_EQ(panel_.view->headline->text, "Beach Babe");
  const std::shared_ptr<NativeAd> shown = panel_.view->_nativeAd;

  // Back to the failing network, whose log makes the moment of the refresh visible.
  Serve(levelPlay_);
  const std::size_t before = Failures().size();
  // The ad may have come up to about half a second before this point, so 29 s stays under the 30 s
  // refresh and the next 1.5 s passes it.
  Seconds(29);
  EXPECT_EQ(Failures().size(), before) << "the refresh comes 30 s after the success";
  Seconds(1.5);
  EXPECT_EQ(Failures().size(), before + 1);
  Seconds(4);
  EXPECT_EQ(Failures().size(), before + 2) << "a failed refresh retries from 4 s";
  EXPECT_EQ(panel_.view->_nativeAd, shown) << "the last ad stays on show";
}

TEST_F(NativeAdHandlerTest, WithNativeAdsSwitchedOffNothingIsEverAsked) {
  Orvik::GameSettings settings;
  settings.enable_native_ad = false;
  // Given before activation, so that the handler's start already sees the switch off.
  handler_.settings = &settings;
  handlerObject_.SetActive(true);
  // With the switch on and the failing adapter in place, 10 s would hold the first request and the
  // retry after 4 s, so an empty list is a real result.
  Seconds(10);
  EXPECT_TRUE(Failures().empty());
  EXPECT_FALSE(handler_.isShowNative || handler_.nativeAdObject->IsActiveSelf() || handler_.AdLoaded->IsActiveSelf());
}

}  // namespace
}  // namespace sashay
