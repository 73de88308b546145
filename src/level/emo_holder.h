#pragma once

// The dance intro's reaction bubbles. Each dancer carries an `EmoHolder` with six bubbles (`EmotionDirector`), one
// per group of clothing categories: each shows one of three faces for how well that group fits the level's theme,
// then flies into a shared spot where a verdict face for the whole outfit pops up, floats and swings away.
//
// A holder listens to the reaction event only while enabled, and reacts to its own id. The bubbles run on tweens and
// named calls in scaled time; a new reaction does not cancel the calls of an earlier one.

#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace sashay {

class Character;
class EmoHolder;

class EmotionDirector : public Component {
 public:
  int idEmotion = 0;                      // Not read.
  Ref<Object> posCost;                    // Where the verdict shows; its children are the verdict faces.
  std::vector<Ref<Object>> costEmotions;  // 0 the best verdict, 1 the middle, 2 the worst.
  int emoIndex = 0;
  Ref<Object> lineEmo;                // The bubble's shape, which grows in first.
  std::vector<Ref<Object>> emotions;  // Three faces: 0 best, 1 middle, 2 worst.
  Ref<ParticleSystem> explotionBling;
  float delayShow = 0;
  int point = 0;

  static constexpr float duration = 0.2f;     // Every short move.
  static constexpr float timeShowEmo = 2.4f;  // The face stays in the bubble.

  // Finds the holder, hides the line and every face, takes the verdict faces, records the start scales.
  void Start() override;

  // One bubble with `count` points; the dress scale needs more for each face.
  void ShowEmotionDirector(int count, bool isDress);
  void ShowEmo();
  void MoveEmoToCostPos();
  void HideEmo();
  void ShowCostEmotion();
  void HideCostEmotion();

  // The face for `count` points: 0 best, 1 middle, 2 worst.
  static int FaceFor(int count, bool isDress);
  // The verdict for a holder's total: 0 best, 1 middle, 2 worst.
  static int VerdictFor(int totalPoint);

 private:
  Object* Face() const;
  Object* CostFace() const;

  Ref<EmoHolder> emoHolder_;
  Vec3 lineScaleStart_{1}, emoPosStart_{0}, emoScaleStart_{1}, emoCostScaleStart_{1};
  int costIndex_ = 0;  // The verdict shown.
};

class EmoHolder : public Component {
 public:
  int id = 0;                                            // The intro's shot number that this dancer answers.
  Ref<Character> player;                                 // The figure whose outfit is judged.
  std::array<Ref<EmotionDirector>, 6> emotionDirectors;  // Head, accessory, upper, lower, neck, shoes.
  // The points of this holder's current reaction; each reaction starts from 0, so the verdict judges this outfit.
  int totalPoint = 0;

  static inline Event<int> showEmotionCharacter;

  // The six bubbles' points in group order (the lower body's is 0 under a dress), from the figure's category points.
  struct Points {
    std::array<int, 6> group{};
    bool isDress = false;
  };
  static Points GroupPoints(const Character& figure);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Faces the camera's spot dropped to the floor.
  void Update() override;

  void ShowEmotionCharacter(int reactionId);

 private:
  Ref<Camera> cam_;
  bool isListening_ = false;
  bool isSubscribed_ = false;  // The event keeps no way to remove a listener: one is added once, and gated.
};

}  // namespace sashay
