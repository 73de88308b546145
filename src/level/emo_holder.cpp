// The dance intro's reaction bubbles: which face each group of the outfit earns, the verdict of the whole, and the
// bubble's little show of growing, flying into the verdict spot and floating away.

#include "level/emo_holder.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "level/enemy.h"
#include "level/player_controller.h"
#include "level/shelf.h"

namespace sashay {
namespace {

// The index into both Points::group and the holder's emotionDirectors, so the bubbles must be
// listed in this order.
enum Group { kHead, kAccessory, kUpper, kLower, kNeck, kShoes };

constexpr float kLineHideDelay = 0.2f, kLineHideTime = 0.2f;
constexpr float kCostGrow = 1.5f;
// Counted from the end of the growth, the pause of 1 second and the shrinking of 2 end together
// with the 3-second rise and the three 1-second swings.
constexpr float kCostShrinkDelay = 1, kCostShrinkTime = 2, kCostRise = 1, kCostRiseTime = 3;
constexpr float kCostTilt = 30, kCostSwingTime = 1;
constexpr int kCostSwings = 3;

int PointsOf(const Character& figure, ItemType category) { return figure.points[static_cast<std::size_t>(category)]; }

void Hide(const Ref<Object>& object) {
  if (object) object->SetActive(false);
}

}  // namespace

// Faces and verdicts.

int EmotionDirector::FaceFor(int count, bool isDress) {
  // Face 0 is for the highest counts. A dress stands for upper and lower wear together, so its bar
  // is higher: a count of 5 earns face 1 as a dress but face 0 in any other group.
  if (isDress) return count >= 8 ? 0 : count >= 3 ? 1 : 2;
  return count >= 3 ? 0 : count == 0 ? 2 : 1;
}

// 16 points or more give verdict 0, 7 to 15 give 1, and fewer than 7 give 2.
int EmotionDirector::VerdictFor(int totalPoint) { return totalPoint >= 16 ? 0 : totalPoint < 7 ? 2 : 1; }

EmoHolder::Points EmoHolder::GroupPoints(const Character& figure) {
  Points out;
  out.isDress = static_cast<bool>(figure.itemDress);
  // Hair 2, hat 3 and glasses 5 give the head 5 points; with hair 4 the glasses are not looked at
  // and it gets 4.
  const int hair = PointsOf(figure, ItemType::Hair), hat = PointsOf(figure, ItemType::Hat);
  // Glasses count only when the hat outscores the hair; a tie of hat and glasses is the hat's.
  out.group[kHead] = hair >= hat ? hair : std::max(hat, PointsOf(figure, ItemType::Glass));
  out.group[kAccessory] = std::max(PointsOf(figure, ItemType::Wing), PointsOf(figure, ItemType::Bag));
  out.group[kUpper] = PointsOf(figure, out.isDress ? ItemType::FullDress : ItemType::Shirt);
  out.group[kLower] = out.isDress ? 0 : PointsOf(figure, ItemType::Skirt);
  out.group[kNeck] = PointsOf(figure, ItemType::Neck);
  out.group[kShoes] = PointsOf(figure, ItemType::Shoe);
  return out;
}

// The holder.

void EmoHolder::Start() {
  if (Camera* main = Camera::Main()) cam_ = main;
}

void EmoHolder::OnEnable() {
  isListening_ = true;
  if (isSubscribed_) return;
  isSubscribed_ = true;
  // Subscribes once for the holder's life. Disabling only lowers isListening_, so switching the
  // holder off and on does not add a second listener that would show each reaction twice.
  showEmotionCharacter.AddListener(WhileAlive(*this, [this](int reactionId) {
    if (isListening_) ShowEmotionCharacter(reactionId);
  }));
}

void EmoHolder::OnDisable() { isListening_ = false; }

void EmoHolder::Update() {
  if (!cam_) return;
  const Vec3 eye = cam_->Owner().Position();
  // Aims at the camera's place on the ground plane, so the camera's height does not affect the
  // turn.
  Owner().LookAt({eye.x, 0, eye.z});
}

void EmoHolder::ShowEmotionCharacter(int reactionId) {
  if (!player || reactionId != id) return;
  Character& figure = *player;
  // The figure's points are brought up to date before GroupPoints reads them.
  if (Enemy* opponent = figure.Owner().Get<Enemy>()) {
    opponent->SetScoreItem();
  } else if (figure.Owner().tag == kPlayerTag) {
    if (PlayerController* self = figure.Owner().Get<PlayerController>()) self->CalculateScore();
  }
  const Points points = GroupPoints(figure);
  // This reaction's verdict judges this outfit alone, not every show before it.
  totalPoint = 0;
  for (std::size_t group = 0; group < emotionDirectors.size(); ++group) {
    EmotionDirector* bubble = emotionDirectors[group].Get();
    const int count = points.group[group];
    // Added before the bubble is checked, so a group without a bubble still counts towards the
    // verdict. The bubbles read the sum only after their delayed show, when this loop has long
    // finished.
    totalPoint += count;
    if (!bubble) continue;
    if (group == kLower && points.isDress) {
      bubble->point = 0;
      continue;
    }
    bubble->ShowEmotionDirector(count, group == kUpper && points.isDress);
  }
}

// A bubble.

Object* EmotionDirector::Face() const {
  const auto index = static_cast<std::size_t>(emoIndex);
  return index < emotions.size() ? emotions[index].Get() : nullptr;
}

Object* EmotionDirector::CostFace() const {
  const auto index = static_cast<std::size_t>(costIndex_);
  return index < costEmotions.size() ? costEmotions[index].Get() : nullptr;
}

void EmotionDirector::Start() {
  emoHolder_ = Owner().GetInParents<EmoHolder>();
  Hide(lineEmo);
  for (const Ref<Object>& face : emotions) Hide(face);
  if (posCost)
    for (Object& verdict : posCost->Children()) costEmotions.push_back(&verdict);
  for (const Ref<Object>& verdict : costEmotions) Hide(verdict);
  if (lineEmo) lineScaleStart_ = lineEmo->LocalScale();
  // The first face's pose, read before any tween moves it, serves as the resting pose for all
  // faces; the verdicts likewise share the first one's scale.
  if (!emotions.empty() && emotions[0]) {
    emoPosStart_ = emotions[0]->LocalPosition();
    emoScaleStart_ = emotions[0]->LocalScale();
  }
  if (!costEmotions.empty() && costEmotions[0]) emoCostScaleStart_ = costEmotions[0]->LocalScale();
}

void EmotionDirector::ShowEmotionDirector(int count, bool isDress) {
  point = count;
  emoIndex = FaceFor(count, isDress);
  CallAfter("ShowEmo", duration + delayShow, [this] { ShowEmo(); });
}

void EmotionDirector::ShowEmo() {
  if (lineEmo) {
    lineEmo->SetActive(true);
    lineEmo->SetLocalScale(Vec3(0));
    Tweens::Scale(*lineEmo, lineScaleStart_, duration).SetEase(Ease::Linear);
  }
  for (const Ref<Object>& face : emotions) Hide(face);
  Object* face = Face();
  if (!face) return;
  face->SetActive(true);
  face->SetLocalScale(Vec3(0));
  // The face starts at the line's place and waits one `duration`, until the line has grown, before
  // it moves out and grows.
  if (lineEmo) face->SetLocalPosition(lineEmo->LocalPosition());
  Tweens::MoveLocal(*face, emoPosStart_, duration).SetDelay(duration);
  Tweens::Scale(*face, emoScaleStart_, duration)
      .SetDelay(duration)
      .SetEase(Ease::InExpo)
      .OnComplete(
          WhileAlive(*this, [this] { CallAfter("MoveEmoToCostPos", timeShowEmo, [this] { MoveEmoToCostPos(); }); }));
}

void EmotionDirector::MoveEmoToCostPos() {
  if (lineEmo) {
    Tweens::Scale(*lineEmo, Vec3(0), duration).SetEase(Ease::Linear).OnComplete(WhileAlive(*this, [this] {
      if (!lineEmo) return;
      lineEmo->SetLocalScale(lineScaleStart_);
      lineEmo->SetActive(false);
    }));
  }
  Object* face = Face();
  if (!face || !posCost) return;
  // On arrival the face gives way to the verdict at the same place.
  Tweens::Move(*face, posCost->Position(), duration).SetEase(Ease::InExpo).OnComplete(WhileAlive(*this, [this] {
    HideEmo();
    ShowCostEmotion();
    if (explotionBling) {
      explotionBling->Owner().SetActive(true);
      explotionBling->Play();
    }
  }));
}

void EmotionDirector::HideEmo() {
  if (lineEmo) {
    Tweens::Scale(*lineEmo, Vec3(0), kLineHideTime)
        .SetDelay(kLineHideDelay)
        .SetEase(Ease::Linear)
        .OnComplete(WhileAlive(*this, [this] {
          if (!lineEmo) return;
          lineEmo->SetLocalScale(lineScaleStart_);
          lineEmo->SetActive(false);
        }));
  }
  Object* face = Face();
  if (!face) return;
  // Held by itself, since emoIndex may name another face by the time the tween ends. The reset
  // undoes the flight to posCost for the next show.
  const Ref<Object> shrunk = face;
  Tweens::Scale(*face, Vec3(0), duration).SetEase(Ease::InExpo).OnComplete(WhileAlive(*this, [this, shrunk] {
    if (!shrunk) return;
    shrunk->SetLocalPosition(emoPosStart_);
    shrunk->SetLocalScale(emoScaleStart_);
    shrunk->SetActive(false);
  }));
}

void EmotionDirector::ShowCostEmotion() {
  // Without a holder the total counts as 0, which gives verdict 2.
  costIndex_ = VerdictFor(emoHolder_ ? emoHolder_->totalPoint : 0);
  for (const Ref<Object>& verdict : costEmotions) Hide(verdict);
  Object* verdict = CostFace();
  if (!verdict) return;
  Tweens::KillTweensOf(*verdict);
  verdict->SetActive(true);
  verdict->SetLocalScale(Vec3(0));
  const Ref<Object> shown = verdict;
  Tweens::Scale(*verdict, emoCostScaleStart_ * kCostGrow, duration).OnComplete(WhileAlive(*this, [this, shown] {
    if (!shown) return;
    Object& face = *shown;
    Tweens::Scale(face, {0, 0, 1}, kCostShrinkTime).SetDelay(kCostShrinkDelay).OnComplete(WhileAlive(*this, [this] {
      HideCostEmotion();
    }));
    Tweens::MoveLocal(face, Axis::Y, kCostRise, kCostRiseTime);
    // A turn of no length sets the tilt to -30 degrees, so that the swings run between -30 and 30.
    Tweens::RotateLocal(face, {0, 0, -kCostTilt}, 0).OnComplete([shown] {
      if (shown) Tweens::RotateLocal(*shown, {0, 0, kCostTilt}, kCostSwingTime).SetLoops(kCostSwings, LoopType::Yoyo);
    });
  }));
}

void EmotionDirector::HideCostEmotion() {
  Object* verdict = CostFace();
  if (!verdict) return;
  const Ref<Object> shrunk = verdict;
  Tweens::Scale(*verdict, Vec3(0), duration).OnComplete(WhileAlive(*this, [this, shrunk] {
    if (!shrunk) return;
    shrunk->SetLocalScale(emoCostScaleStart_);
    // Undoes the rise, so that the next show starts at posCost again.
    shrunk->SetLocalPosition(Vec3(0));
    shrunk->SetActive(false);
  }));
}

}  // namespace sashay
