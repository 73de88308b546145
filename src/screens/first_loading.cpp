/*
 * Runs the boot as one routine that OnOpen starts. The routine and the retry button talk through
 * isRetryShown_: the routine raises it and sleeps, and the click lowers it, which lets the routine
 * wait for the catalogs again.
 */
#include "screens/first_loading.h"

#include "catalog/scriptable_data.h"
#include "engine/scene/scene.h"
#include "screens/screen_helpers.h"

namespace sashay {

void FirstLoading::OnOpen() {
  Owner().SetActive(true);
  screens::Show(retryBtn, false);
  StartRoutine(ie_Boot());
}

Tween FirstLoading::SetPercent(float to, float time) { return screens::FillTo(fillImg, to, time); }

Routine FirstLoading::ie_Boot() {
  SetPercent(0.25f, 0.5f);
  co_await Seconds{0.1f};
  ScriptableData& data = *ScriptableData::ins;
  data.StartLoading();
  co_await Seconds{1.5f};
  SetPercent(0.45f, 1);
  co_await Seconds{1.5f};
  SetPercent(0.7f, 1.5f);
  // The Ref lets the waits notice a loader that has been destroyed; the boot then ends without
  // loading a scene.
  Ref<ScriptableData> loader = &data;
  while (true) {
    co_await Until{[loader] { return !loader || loader->AllPresent() || !loader->Failed().empty(); }};
    if (!loader) co_return;
    if (loader->AllPresent()) break;
    // A failed load does not come back by itself: the player asks for it again.
    screens::SetText(messageTxt, kFailedText);
    screens::Show(retryBtn, true);
    isRetryShown_ = true;
    co_await Until{[this] { return !isRetryShown_; }};
  }
  Scene::Load(kGameScene);
}

void FirstLoading::OnClickRetry() {
  // A second click before the next failure does nothing, so one failure asks for one retry.
  if (!isRetryShown_) return;
  isRetryShown_ = false;
  screens::Show(retryBtn, false);
  screens::SetText(messageTxt, kLoadingText);
  if (ScriptableData* data = ScriptableData::ins.Get()) data->Retry();
}

}  // namespace sashay
