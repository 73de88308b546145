/*
 * Gives the screens short calls into the game's singletons. Each call looks its singleton up
 * afresh and keeps no pointer, so the calls work in any order and across scene changes. Without
 * the singleton a call does nothing or returns a fallback, except Save, which throws.
 */
#include "screens/level_links.h"

#include <stdexcept>

#include "engine/core/names.h"
#include "level/game_manager.h"
#include "level/level_screens.h"
#include "level/map_manager.h"

namespace sashay::links {

void Play(SoundInfor FeelingManager::*slot) {
  // The slot is a member pointer, so the caller names a sound without needing a manager; it is
  // resolved only once one is found.
  if (FeelingManager* feel = FeelingManager::ins.Get()) feel->PlaySoundOneShot(feel->*slot);
}

void Open(CanvasID id) {
  if (LevelScreens* screens = LevelScreens::Find()) screens->OpenCanvas(id);
}

void Close(CanvasID id) {
  if (LevelScreens* screens = LevelScreens::Find()) screens->CloseCanvas(id);
}

bool IsShown(CanvasID id) {
  const LevelScreens* screens = LevelScreens::Find();
  return screens && screens->IsShown(id);
}

void Toast(const std::string& text) {
  if (LevelScreens* screens = LevelScreens::Find()) screens->ShowMsg(text);
}

void ShowSticks(bool isShown) {
  const LevelScreens* screens = LevelScreens::Find();
  if (!screens) return;
  if (Object* stick = screens->MoveJoystick()) stick->SetActive(isShown);
  if (Object* stick = screens->RotJoystick()) stick->SetActive(isShown);
}

bool HasSave() {
  const GameManager* game = GameManager::ins.Get();
  return game && game->data && game->data->playerData;
}

PlayerData& Save() {
  // A reference cannot stand for a missing save, so code that may run early asks HasSave first.
  if (!HasSave()) throw std::logic_error("the save is read before the game has loaded it");
  return *GameManager::ins->data->playerData;
}

void WriteSave() {
  if (GameManager* game = GameManager::ins.Get(); game && game->data) game->data->SaveData();
}

const Orvik::GameSettings& Settings() {
  if (const GameManager* game = GameManager::ins.Get(); game && game->config && game->config->rmtConfig) {
    return *game->config->rmtConfig;
  }
  // Static, because the function returns a reference that must outlive the call.
  static const Orvik::GameSettings defaults;
  const Orvik::GameSettings* shipped = Orvik::GameSettings::Instance();
  return shipped ? *shipped : defaults;
}

void ShowTheme(Text* label, UiImage* icon) {
  const MapManager* map = MapManager::ins.Get();
  // Without a map the label reads as the Modern theme and the picture stays.
  const ThemeData theme = map ? map->currentTheme : ThemeData(ThemePool::Modern, nullptr);
  if (label) label->text = std::string(EnumName(theme.theme));
  if (icon && theme.sprite) icon->sprite = Sprite{.texture = theme.sprite, .region = {}};
}

void SetNumber(Text* label, long long value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace sashay::links
