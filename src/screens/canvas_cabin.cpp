/*
 * Grades the worn outfit against the level's theme and shows the result as one marker per category
 * row. Opening fills the header of the current mode and schedules the grading, which clears old
 * markers, grades the separate items and then lets a worn dress replace the shirt and skirt rows.
 * The static mode flag picks the header, the clock label and the HUD to return to, so it must be
 * set before the screen opens.
 */
#include "screens/canvas_cabin.h"

#include <array>

#include "catalog/category.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "framework/timer.h"
#include "level/camera_controller.h"
#include "level/enemy.h"
#include "level/map_manager.h"
#include "level/player_controller.h"
#include "screens/level_links.h"
#include "screens/screen_helpers.h"
#include "services/ads/mirel_ad_controller.h"
#include "services/analytics/ga_manager.h"

namespace sashay {

using screens::Show;

using Orvik::Firebase::Analytics::GAManager;

namespace {

// The row's marker for what the player wears in category E.
template <ItemTypeEnum E>
void GradeRow(CanvasCabin::Marks& marks, const PlayerController& player, ThemePool theme, int perfectScore) {
  const E worn = player.Worn<E>();
  if (worn == E::None) {
    Show(marks.empty, true);
    return;
  }
  // A missing player config ends up on the same path as a missing record: the row is logged and
  // marked empty, so it still shows a marker.
  const ItemRecord<E>* record = player.config ? player.config->GetData(worn) : nullptr;
  if (!record) {
    Log::Error("CanvasCabin: no {} record of {} to grade", kCategory<E>.name, EnumName(worn));
    Show(marks.empty, true);
    return;
  }
  // The threshold itself counts as perfect: with kPerfectScore at 3, a score of 3 shows perfect
  // and 2 shows notBad.
  Show(record->Score(theme) >= perfectScore ? marks.perfect : marks.notBad, true);
}

// The check's row of each category.
constexpr CanvasCabin::Row RowOf(ItemType category) {
  using Row = CanvasCabin::Row;
  // Indexed by the category's numeric value, so the entries must follow ItemType's order, not
  // Row's; a reordered category would put its grade in another row.
  constexpr std::array<Row, kCategoryCount> kRows{Row::Hat,     Row::Skirt, Row::Shirt, Row::Shoe,
                                                  Row::Emotion, Row::Hair,  Row::Dress, Row::Glass,
                                                  Row::Bag,     Row::Wing,  Row::Neck};
  return kRows[static_cast<std::size_t>(category)];
}

}  // namespace

void CanvasCabin::OnOpen() {
  UICanvas::OnOpen();
  Setup();
}

void CanvasCabin::OnClose() {
  UICanvas::OnClose();
  // Hidden here so that the next opening starts without rows until its own grading runs.
  for (const Ref<Object>& group : groups) Show(group, false);
  MirelAdController::Instance().ShowBannerAd(true, false);
}

void CanvasCabin::Setup() {
  Show(HeaderTimer, !isIdolMode);
  Show(HeaderTimeridol, isIdolMode);
  links::SetNumber(goldTxt.Get(), links::Save().coin);
  links::ShowTheme(titleTxt.Get(), iconTheme.Get());
  ShowSong(titleTxtIdol.Get(), iconThemeIdol.Get());
  // Dropped when the cabin closes first.
  Timer::Schedule(this, kGradeDelay, [this] { Grade(); });
}

void CanvasCabin::Grade() {
  for (const Ref<Object>& group : groups) Show(group, true);
  // Markers from an earlier grading are cleared first, because GradeRow only turns one on and
  // never turns the others off.
  for (const Marks& row : marks) {
    Show(row.perfect, false);
    Show(row.notBad, false);
    Show(row.empty, false);
  }
  const PlayerController* player = PlayerController::ins();
  const MapManager* map = MapManager::ins.Get();
  // Without a player or a map the rows stay visible with no marker in them.
  if (!player || !map) return;
  const ThemePool theme = map->currentTheme.theme;
  ForEachCategory([&]<class E>(E) {
    // The dress is graded below, if one is worn.
    if constexpr (!std::same_as<E, FullDressType>)
      GradeRow<E>(MarksOf(RowOf(kCategoryOf<E>)), *player, theme, kPerfectScore);
  });
  // A dress stands for the shirt and the skirt.
  const bool hasDress = player->Worn<FullDressType>() != FullDressType::None;
  // The shirt and skirt were graded above like the rest; with a dress on, their whole groups are
  // hidden, and without one the dress group is.
  Show(GroupOf(Row::Dress), hasDress);
  if (!hasDress) return;
  Show(GroupOf(Row::Shirt), false);
  Show(GroupOf(Row::Skirt), false);
  GradeRow<FullDressType>(MarksOf(Row::Dress), *player, theme, kPerfectDressScore);
}

void CanvasCabin::OnExitClick() {
  links::Click();
  if (CameraController* camera = CameraController::ins.Get()) camera->SetCamGameplayBack();
  if (EnemyManager* enemies = EnemyManager::ins.Get()) enemies->ContinueAllenemy();
  links::ShowSticks(true);
  OnClose();
  OpenHud(isIdolMode);
  MirelAdController::Instance().ShowInterAd("click_close_cabin");
  // The checkpoint is logged only while the save's playTime is 1.
  if (links::Save().playTime == 1) GAManager::Checkpoint(1, 6);
}

void CanvasCabin::OnClickSetting() {
  links::Click();
  links::Open(CanvasID::CanvasSetting);
}

void CanvasCabin::OnClickNoAds() {
  links::Click();
  Log::Info("No ads");
}

void CanvasCabin::Update() { RunHudClock(isIdolMode, (isIdolMode ? timerTextIdol : timerText).Get()); }

}  // namespace sashay
