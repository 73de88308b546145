#pragma once

// The pieces of the shop floor: shelves that sell one item each, the hair salons' seats and the skin capsules,
// walls that step aside for the camera, volumes that hide shelf items from it, and the dots of the tutorial's
// trail. Every floor trigger reacts only to colliders tagged "Player".

#include <memory>

#include "catalog/item.h"
#include "engine/anim/tween.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics.h"
#include "engine/ui/text.h"

namespace sashay {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr Color kPinkCircle = Rgb(0xFA38D1);
inline constexpr Color kGreenCircle = Rgb(0x4FFF00);
// The layers of the rays: what hides shelf items from the camera, and the walls.
inline constexpr int kRayBlockLayer = 10;
inline constexpr int kWallLayer = 6;

// Every floor marker draws a ring that runs down while the player stands on it: `radialMat`'s arc, in degrees,
// is what is left of it, and `curtime` counts it. Each piece needs a ring material of its own.
inline constexpr float kRingTime = 1.5f;  // Seconds of a full ring.

class Shelf : public Component {
 public:
  Ref<Item> itemTemplate;  // The wearable on sale; absent while the shelf is empty.
  Ref<Object> itemHold;
  Ref<Object> steppingStone;
  Ref<MeshRenderer> cubeDeco;  // Not used by code.
  MaterialPtr radialMat;
  Ref<SpriteRenderer> backupCircle;
  Ref<Object> adIcon, goldIcon;
  Ref<Text> priceTxt;
  Ref<SpriteRenderer> activeCircle;
  TexturePtr whiteCircle, pinkCircle;
  float curtime = 0;
  Currency currency = Currency::FREE;
  int price = 0;
  bool isPinkCir = false;
  int raycastBlockLayer = 1 << kRayBlockLayer;

  // Puts a new copy of the display model on show and marks how the item is had.
  void Setup(Item& item, const std::shared_ptr<const ModelData>& deco, Currency currency, int price);
  // Leaves the shelf empty, without a marker: for a load that failed, or a shelf the filter left over.
  void Clear();
  // Nothing to take: cleared, or its item went with the registry's release. Circles, opponents and purchases
  // skip an empty shelf.
  bool IsEmpty() const { return !itemTemplate; }
  // Hides the marks, then shows the ad mark, or the coin mark and the price, of an item the player lacks.
  void SetupSteppingStone();
  // The theme score that colours the circle: a dress counts 2 less.
  int GetItemPoint(const Item& item) const;
  // Hides the displayed item while something on `raycastBlockLayer` stands between the shelf and the camera.
  void Culling();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

class HairSalon : public Component {
 public:
  Ref<Object> steppingStone;
  MaterialPtr radialMat;
  Ref<Object> backupCircle;
  float curtime = 0;
  bool isSit = false;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

class SkinSalon : public Component {
 public:
  Ref<Object> steppingStone;
  MaterialPtr radialMat;
  Ref<Object> backupCircle;
  Ref<Object> glass;  // The capsule's door.
  float curtime = 0;
  bool isSit = false;
  Tween rotTw;

  // Turns the door open (isBack) or shut in 1 s, ending a turn still running.
  void RotateDoor(bool isBack);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// Hidden while the camera's wall ray hits it.
class Wall : public Component {
 public:
  Ref<MeshRendererBase> render;

  void Update() override;
};

// Blocks the shelves' camera rays (layer 10) only while the camera is outside it.
class RayBlockCollider : public Component {
 public:
  Ref<BoxCollider> colli;

  void Update() override;
};

// One dot of the tutorial's trail, which runs towards its parent, the tutorial's shelf.
class Arrow : public Component {
 public:
  Ref<SpriteRenderer> spr;

  void Update() override;
};

}  // namespace sashay
