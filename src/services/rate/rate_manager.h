#pragma once

// The rate-the-app popup: one to five stars. Five stars start the platform's in-app review (the store page opens
// when no review can be had); fewer open a feedback panel. The panel slides up from the bottom. A rating puts the
// popup off for good; "later" puts it off by `show_rate_interval` plays. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "catalog/player_data.h"
#include "engine/anim/tween.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/game_settings.h"
#include "platform/review.h"

namespace sashay::Zemra::Rate {

class RateManager : public Component {
 public:
  static constexpr float effectTime = 0.2f;
  static constexpr float panelHeight = 852;
  // Added to the due play count by a rating: the popup is not offered again.
  static constexpr int kRated = 9999;

  // The layout's parts; any may be absent.
  std::vector<Ref<Object>> starsOn;  // The five lit stars, one to five.
  Ref<UiRect> starRow, topPoint;     // The star row, and where it goes when the feedback opens.
  Ref<Object> feedbackObj, titleObject;
  Ref<UiRect> container;  // The sliding panel.
  Ref<Canvas> canvas;     // Enabled while shown.
  Ref<AlphaGroup> canvasGroup;
  Ref<Button> btnBackdrop;
  Ref<Object> objSubmitGray, objSubmitGreen;

  // The save whose `ratePopupTime` moves on, and the remote settings; defaults without them.
  Ref<DataManager> data;
  const Orvik::GameSettings* settings = nullptr;
  // The store's app page: STORE_HOST/store/apps/details?id=APPLICATION_ID.
  std::string storeHost, applicationId;

  void ShowPopup();
  void HidePopup();
  void OnClickLater();
  // 0 to 4 for one to five stars.
  void OnStarClick(int value);
  void RateAndReview();
  bool IsEnable() const;

  void Start() override;

 private:
  void ShowFeedback();
  Routine InitReview(bool force);
  Routine LaunchReview();
  void OpenStorePage() const;
  PlayerData* Save() const;
  const Orvik::GameSettings& Settings() const;

  Sequence sequence1_, sequence2_;
  bool showFB_ = false;
  std::optional<Review::Ticket> playReviewInfo_;
  RoutineHandle prefetch_;
};

}  // namespace sashay::Zemra::Rate
