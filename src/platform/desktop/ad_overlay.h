#pragma once

// What the desktop draws over the game for the phone's services: the house ads (banner, MREC, native panel and the
// full-screen cards) and the services' forms (consent, review). It lives on a kept object "AdOverlay" with a screen
// canvas above every screen of the game. Main thread only.
//
// A full-screen card pauses the game behind it, as an ad on a phone does: the time scale goes to 0, the sound pauses
// and the scene hears a pause; closing it resumes all three. Its "closeBtn" closes it at any moment. A rewarded card
// pays once it has been up for its reward time (counted on the unscaled clock), and not if it is closed before.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "platform/ad_records.h"
#include "platform/ad_request_client.h"
#include "platform/desktop/house_ads.h"

namespace sashay {

class AdOverlay final : public Component {
 public:
  static constexpr int kSortOrder = 120;
  static constexpr Vec2 kBannerSize{640, 90};
  static constexpr Vec2 kMRecSize{450, 375};

  struct FullScreenCallbacks {
    Action onDisplayed, onClicked, onRewarded, onClosed;
  };
  struct FormButton {
    std::string name, label;
    Color color;
  };
  // A form of the services: a panel with a title, a text and a row of buttons.
  struct Form {
    std::string name, title, text;
    std::vector<FormButton> buttons;
    bool withClose = false;
  };

  // The overlay of the running scene, made when there is none. Needs the scene.
  static AdOverlay& Ensure();
  static AdOverlay* Find();

  void ShowBanner(const HouseAd& ad, Action onClicked);
  void HideBanner();
  bool IsBannerShown() const;
  // Left, halfway up, or with its centre at `point` (canvas units from the top left).
  void ShowMRec(const HouseAd& ad, std::optional<Vec2> point, Action onClicked);
  void HideMRec();
  bool IsMRecShown() const;

  // AppOpen, Interstitial or Rewarded; false, and nothing shown, while a card is up already.
  bool ShowFullScreen(AdFormat format, const HouseAd& ad, double rewardSeconds, FullScreenCallbacks callbacks);
  bool IsFullScreenShown() const { return card_.Get() != nullptr; }
  // As a press of the card's closeBtn.
  void CloseFullScreen();

  // Shows the form over the game until one of its buttons (or its close button, answering "") is pressed.
  void ShowForm(const Form& form, std::function<void(const std::string& answer)> done);
  // Five stars, "Submit" and "Not now": the stars chosen, or 0 for not now.
  void ShowRating(std::function<void(int stars)> done);
  bool IsFormShown() const { return form_.Get() != nullptr; }

  // A native ad's parts in the game's look, under `parent` (used where the game lays out no panel of its own).
  static Object& BuildNativePanel(Object& parent, const NativeAdContent& content);

  void Update() override;

 private:
  Object& Root() { return Owner(); }
  Object& AddAdBadge(Object& parent);
  void PauseGame(bool isPaused);
  void FinishCard();

  Ref<Object> banner_, mrec_, card_, form_;
  FullScreenCallbacks cardCallbacks_;
  double cardSeconds_ = 0, rewardSeconds_ = 0;
  bool isRewarded_ = false, hasPaid_ = false;
  float savedScale_ = 1;
};

}  // namespace sashay
