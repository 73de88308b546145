/*
 * Shows the popup, takes its clicks, and carries a ticket for the platform's review from request
 * to use. A ticket is requested at the start, so that a press on the fifth star can launch the
 * review at once; without one the launch makes its own request and falls back to the store page.
 * Showing and hiding share one tween sequence, and each kills what the other left running. The
 * feedback panel has its own sequence, so both can run together.
 */
#include "services/rate/rate_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "platform/browser.h"

namespace sashay::Zemra::Rate {
namespace {

// The x is read once, when the tween is made, and held throughout the slide. The tween keeps a
// reference to `rect`, which must outlive it.
Tween SlideTo(UiRect& rect, float y, float seconds) {
  return Tweens::To<Vec2>(
             rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); },
             Vec2(rect.AnchoredPosition().x, y), seconds)
      .SetEase(Ease::Linear);
}

void Show(const Ref<Object>& object, bool isShown) {
  if (object) object->SetActive(isShown);
}

}  // namespace

void RateManager::Start() { prefetch_ = StartRoutine(InitReview(false)); }

PlayerData* RateManager::Save() const { return data && data->playerData ? &*data->playerData : nullptr; }

const Orvik::GameSettings& RateManager::Settings() const {
  // Static because a reference to it is returned.
  static const Orvik::GameSettings defaults;
  return settings ? *settings : defaults;
}

bool RateManager::IsEnable() const { return canvas && canvas->IsRunning(); }

void RateManager::ShowPopup() {
  Show(objSubmitGray, true);
  Show(objSubmitGreen, false);
  for (const Ref<Object>& star : starsOn) Show(star, false);
  showFB_ = false;
  if (canvas) canvas->SetEnabled(true);
  if (container) container->SetAnchoredPosition({container->AnchoredPosition().x, -panelHeight});
  if (canvasGroup) canvasGroup->alpha = 0;
  // Drops the listener of an earlier showing; the new one is added only when the sequence
  // completes, so there is never more than one.
  if (btnBackdrop) btnBackdrop->onClick.RemoveAllListeners();

  sequence1_.Kill();
  sequence1_ = Tweens::MakeSequence();
  if (canvasGroup) sequence1_.Append(Tweens::Fade(*canvasGroup, 1, effectTime).SetEase(Ease::Linear));
  if (container) sequence1_.Join(SlideTo(*container, 0, effectTime));
  // With neither part to animate, a bare wait of `effectTime` keeps the completion 0.2 seconds
  // away; otherwise the interval adds nothing.
  sequence1_.AppendInterval(canvasGroup || container ? 0 : effectTime);
  // Only a popup that has fully appeared goes away at a press of the backdrop.
  sequence1_.SetUnscaled().OnComplete(WhileAlive(*this, [this] {
    if (btnBackdrop) btnBackdrop->onClick.AddListener(WhileAlive(*this, [this] { HidePopup(); }));
  }));
}

void RateManager::HidePopup() {
  // A second press during the slide would start the hiding over.
  if (btnBackdrop) btnBackdrop->onClick.RemoveAllListeners();
  sequence1_.Kill();
  sequence1_ = Tweens::MakeSequence();
  if (container) sequence1_.Append(SlideTo(*container, -panelHeight, effectTime));
  if (canvasGroup) sequence1_.Join(Tweens::Fade(*canvasGroup, 0, effectTime).SetEase(Ease::Linear));
  sequence1_.AppendInterval(canvasGroup || container ? 0 : effectTime);
  // The canvas stays enabled until the end, or the slide out would not be seen.
  sequence1_.OnComplete(WhileAlive(*this, [this] {
    if (canvas) canvas->SetEnabled(false);
  }));
}

void RateManager::OnClickLater() {
  // Saved with the next save of the player record.
  if (PlayerData* save = Save()) save->ratePopupTime += Settings().show_rate_interval;
}

void RateManager::OnStarClick(int value) {
  if (PlayerData* save = Save()) save->ratePopupTime += kRated;
  Show(objSubmitGray, false);
  Show(objSubmitGreen, true);
  // `value` counts from 0: 2 lights stars 0, 1 and 2, which is a rating of three.
  for (std::size_t i = 0; i < starsOn.size(); ++i) Show(starsOn[i], static_cast<int>(i) <= value);
  if (value < 4)
    ShowFeedback();
  else
    RateAndReview();
}

void RateManager::ShowFeedback() {
  // Another low rating while the panel is open changes the stars but does not replay the opening;
  // `ShowPopup` clears the flag.
  if (showFB_) return;
  showFB_ = true;
  if (feedbackObj) feedbackObj->SetLocalScale(Vec3(0));
  Show(titleObject, false);
  sequence2_.Kill();
  sequence2_ = Tweens::MakeSequence();
  if (starRow && topPoint) {
    UiRect& row = *starRow;
    sequence2_.Append(Tweens::To<Vec2>(
                          row, [&row] { return row.AnchoredPosition(); },
                          [&row](Vec2 at) { row.SetAnchoredPosition(at); }, topPoint->AnchoredPosition(), effectTime)
                          .SetEase(Ease::Linear));
  }
  if (feedbackObj) sequence2_.Join(Tweens::Scale(*feedbackObj, 1, effectTime).SetEase(Ease::Linear));
  sequence2_.SetUnscaled();
}

void RateManager::RateAndReview() {
  StartRoutine(LaunchReview());
  HidePopup();
}

// `force` decides what a failure does: the early request at the start lets it pass, while a player
// who has just rated is sent to the store page. Success leaves the ticket in `playReviewInfo_`.
Routine RateManager::InitReview(bool force) {
  Review* review = Review::Find();
  if (!review) {
    if (force) OpenStorePage();
    co_return;
  }
  // `isIn` is separate from the ticket because a refusal is an answer too, and must end the wait.
  struct Answer {
    bool isIn = false;
    std::optional<Review::Ticket> ticket;
    std::string error;
  };
  // Shared with the callback, which may still answer after `LaunchReview` has stopped this
  // routine.
  auto answer = std::make_shared<Answer>();
  review->RequestFlow([answer](std::optional<Review::Ticket> ticket, std::string error) {
    *answer = {true, ticket, std::move(error)};
  });
  co_await Until{[answer] { return answer->isIn; }};
  if (answer->ticket) {
    playReviewInfo_ = answer->ticket;
  } else {
    Log::Warning("RateManager: no review ticket: {}", answer->error);
    if (force) OpenStorePage();
  }
}

Routine RateManager::LaunchReview() {
  // The early request may have failed or may still be waiting; it is stopped so that only the
  // forced one goes on to set the ticket.
  if (!playReviewInfo_) {
    StopRoutine(prefetch_);
    co_await InitReview(true);
    // Without a ticket the forced request has opened the store page already.
    if (!playReviewInfo_) co_return;
  }
  Review* review = Review::Find();
  if (!review) co_return;
  // No value means no answer yet, an empty text means success, and any other text is the error.
  auto error = std::make_shared<std::optional<std::string>>();
  review->LaunchFlow(*playReviewInfo_, [error](std::string text) { *error = std::move(text); });
  co_await Until{[error] { return error->has_value(); }};
  // One ticket per review.
  playReviewInfo_.reset();
  if (!(*error)->empty()) {
    Log::Warning("RateManager: the review could not be shown: {}", **error);
    OpenStorePage();
  }
}

void RateManager::OpenStorePage() const {
  Browser* browser = Browser::Find();
  if (!browser || storeHost.empty()) return;
  browser->OpenUrl(storeHost + "/store/apps/details?id=" + applicationId);
}

}  // namespace sashay::Zemra::Rate
