#pragma once

// The computer's shoppers. Before the level they wander near the entrance in a random starting outfit with a
// random title; once shopping opens each walks from shelf to random shelf and puts on what lies there; at time-up
// the gaps are filled at random, everyone goes to the catwalk, and each walks it in turn while the player rates
// it. EnemyManager is the roster: catwalk order, names, and the group's operations.

#include <array>
#include <string>
#include <vector>

#include "catalog/character.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/text.h"
#include "framework/singletons.h"

namespace sashay {

class Shelf;

enum class EnemyState : int { Idle = 0, Shopping = 1, WearingClothes = 2, Performance = 3, Wandering = 4 };

struct NameUtility {
  // Distinct single words, none of them "You".
  static std::array<std::string, 24> NAME_LIST;
};

// The six titles, with their colours, that the player earns by stars and opponents draw at random.
struct TitleStyle {
  const char* text;
  Color color;
};
extern const std::array<TitleStyle, 6> kTitles;

// The theme points of what `figure` wears in `category`: its catalog record's score for the level's theme. A worn
// type without a record is a content error, logged, and counts 0.
int WornPoints(const Character& figure, ItemType category);

class Enemy : public Character {
 public:
  Ref<NavAgent> agent;
  EnemyState curState = EnemyState::Idle;
  Ref<Object> model;
  Ref<Text> nameTxt, titTxt;
  Ref<Object> textHolder;
  bool isActive = false;
  std::string candidateName;
  int playerRated = 0;
  int totalScore = 0;
  Ref<Shelf> chosenShelf;
  float motionSmoothTime = 0.1f;
  float wearingTime = 0;
  Vec3 wanderPos{0};
  float wanderWait = 0;
  RoutineHandle catwalkRou;
  bool hasWalked = false;  // A catwalk was started in this or an earlier level.

  static constexpr float kWearTime = 2;

  void Setup(const std::string& name);
  void SetupIdentity();
  void Activate();
  void ChooseShelf();
  void WearAllClothes();
  void DoCatwalk();
  void StopCatwalk();
  void CalculateScore();
  void SetScoreItem();
  void ResetEnemy(const std::string& name);

  void HideUpperArm(bool bu) override;
  void HideLowerArm(bool bu) override;
  void HideBody(bool bu) override;

  void Update() override;
  void LateUpdate() override;

  // Puts the figure at `position` with its agent off, so that no path drags it back; the agent is on again there.
  void PlaceAt(Vec3 position);

 private:
  Routine ie_Catwalk();
  // A destination for the agent, while its object is active.
  void WalkTo(Vec3 target);
};

class EnemyManager : public SingletonComponent<EnemyManager> {
 public:
  std::vector<Ref<Enemy>> enemyList;  // In catwalk order.
  int curCandidate = 0;

  static constexpr std::array<EmotionType, 10> presetEmo = {
      EmotionType::Emotion2,  EmotionType::Emotion4,  EmotionType::Emotion10, EmotionType::Emotion11,
      EmotionType::Emotion15, EmotionType::Emotion16, EmotionType::Emotion17, EmotionType::Emotion18,
      EmotionType::Emotion20, EmotionType::Emotion21};
  static constexpr std::array<ShirtType, 8> presetShirt = {ShirtType::Swim1, ShirtType::Swim2, ShirtType::Swim3,
                                                           ShirtType::Swim5, ShirtType::Swim6, ShirtType::Swim7,
                                                           ShirtType::Swim8, ShirtType::Swim10};
  static constexpr std::array<SkirtType, 8> presetSkirt = {
      SkirtType::Trouser26, SkirtType::Trouser6,  SkirtType::Trouser18, SkirtType::Trouser21,
      SkirtType::Trouser23, SkirtType::Trouser27, SkirtType::Trouser28, SkirtType::Trouser29};
  static constexpr std::array<HairType, 10> presetHair = {
      HairType::Hair1,  HairType::Hair3,  HairType::Hair6,  HairType::Hair8,  HairType::Hair10,
      HairType::Hair11, HairType::Hair14, HairType::Hair22, HairType::Hair21, HairType::Hair24};
  static constexpr std::array<ShoeType, 6> presetShoe = {ShoeType::Shoe9, ShoeType::Shoe10, ShoeType::Shoe1,
                                                         ShoeType::Shoe8, ShoeType::Shoe17, ShoeType::Shoe2};

  void SetupEnemy();
  void ActivateEnemy();
  void PauseAllEnemy();
  void ContinueAllenemy();
  void MoveEnemyToStage();
  void PerformSignal();
  void CalculateScoreAll();
  void ResetAllEnemy();
  void WearAllClothes();
  void SkipAllCatwalk();
};

// An animator reference and no behaviour; nothing refers to it.
class EnemyDancing : public Component {
 public:
  Ref<Animator> anim;
};

}  // namespace sashay
