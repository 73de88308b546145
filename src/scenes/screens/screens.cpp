/*
 * Builds the game scene's UI in one call. BuildScreens hangs the screens under one "Screens"
 * object, and Register stores each identified one in the registry twice: in a typed field and
 * under its CanvasID. It then ties the podium's stands and curtains to the end screen, makes the
 * two sticks on canvases of their own, and gives the feeling manager its layer, templates and
 * pictures. The links between these parts are pointers and references into live scene objects, so
 * the objects must outlast the managers' use of them.
 */
#include "scenes/screens/screens.h"

#include "engine/ui/canvas.h"
#include "scenes/rooms/room.h"
#include "scenes/screens/cabin_layout.h"
#include "scenes/screens/curtain_layout.h"
#include "scenes/screens/end_layout.h"
#include "scenes/screens/fade_layout.h"
#include "scenes/screens/gameplay_layout.h"
#include "scenes/screens/leader_board_layout.h"
#include "scenes/screens/load_process_layout.h"
#include "scenes/screens/loading_layout.h"
#include "scenes/screens/no_video_layout.h"
#include "scenes/screens/offer_gold_layout.h"
#include "scenes/screens/popup_bonus_game_layout.h"
#include "scenes/screens/rate_performance_layout.h"
#include "scenes/screens/salon_layout.h"
#include "scenes/screens/screen_order.h"
#include "scenes/screens/setting_layout.h"
#include "scenes/screens/start_layout.h"
#include "scenes/screens/toast_layout.h"
#include "scenes/widget_kit.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_curtain.h"
#include "screens/canvas_end.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_leader_board.h"
#include "screens/canvas_load_process.h"
#include "screens/canvas_loading.h"
#include "screens/canvas_no_video.h"
#include "screens/canvas_offer_gold.h"
#include "screens/canvas_popup_bonus_game.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_skin_salon.h"
#include "screens/canvas_start.h"

namespace sashay {
namespace {

// A handle centred on its base leaves (300 - 132) / 2 = 84 units of the base showing on each side.
constexpr float kStickSize = 300;
constexpr float kHandleSize = 132;

// A stick in a bottom corner of its own screen canvas: its base and its handle.
template <class Stick>
Stick& AddStick(std::string name, Vec2 anchor, Vec2 position) {
  // The name is read here before the picture call below moves it away. "moveJoystick" gives a
  // canvas object "moveJoystickCanvas" that holds a base named "moveJoystick".
  Object& canvasObject = Object::Create(name + "Canvas");
  canvasObject.Add<Canvas>(Canvas::Space::Screen, screen_order::kSticks);
  UiImage& base = kit::AddPicture(canvasObject, std::move(name), "joystick_base", Vec2(kStickSize));
  // The stick component sits on the base's object, so the base has to take the touch.
  base.raycastTarget = true;
  base.Rect().SetAnchors(anchor);
  base.Rect().SetAnchoredPosition(position);
  UiImage& handle = kit::AddPicture(base.Owner(), "handle", "joystick_handle", Vec2(kHandleSize));
  // Added to the base, not to the canvas object, so the stick's Owner() is the base with the
  // handle inside it. That is the object BuildScreens hands to the registry; the canvas object
  // around it is a separate one.
  Stick& stick = base.Owner().Add<Stick>();
  stick.background = &base.Rect();
  stick.handle = &handle.Rect();
  stick.deadZone = 0.08f;
  return stick;
}

// The layer over the screens where coins, stars and faces fly, and the icons it spawns.
void AddEffects(FeelingManager& feeling) {
  Object& layer = Object::Create("Effects");
  // Five above the toast's order, so the flying icons are sorted over the toast too.
  layer.Add<Canvas>(Canvas::Space::Screen, screen_order::kToast + 5).Fill();
  feeling.efxHolder = &layer;
  // The templates are static because the feeling manager keeps their addresses after this function
  // returns; plain locals would leave those pointers dangling. They are built on the first call
  // and reused by later ones, which works because the lambdas capture nothing.
  static const ObjectTemplate gold("coinFx", [](Object& object) {
    // The icon ignores touches, so a coin in flight does not swallow a tap meant for a button
    // under it.
    kit::AddPicture(object, "icon", "coin", Vec2(96)).raycastTarget = false;
    object.Add<UiRect>().SetSizeDelta(Vec2(96));
  });
  static const ObjectTemplate star("starFx", [](Object& object) {
    kit::AddPicture(object, "icon", "star", Vec2(96)).raycastTarget = false;
    object.Add<UiRect>().SetSizeDelta(Vec2(96));
  });
  // Unlike the coin and the star, which carry a child icon with a fixed picture, the face has its
  // image on the object itself and no sprite yet. The fun and sad pictures handed over below are
  // separate from it.
  static const ObjectTemplate emo("emoFx", [](Object& object) {
    object.Add<UiRect>().SetSizeDelta(Vec2(120));
    UiImage& face = object.Add<UiImage>();
    face.raycastTarget = false;
  });
  feeling.gold = &gold;
  feeling.star = &star;
  feeling.emo = &emo;
  feeling.fun1 = kit::Picture("fun1");
  feeling.fun2 = kit::Picture("fun2");
  feeling.fun3 = kit::Picture("fun3");
  feeling.sad1 = kit::Picture("sad1");
  feeling.sad2 = kit::Picture("sad2");
  feeling.sad3 = kit::Picture("sad3");
}

// Builds the screen, keeps it in the registry's typed field and registers it by identifier.
template <class Screen>
Screen& Register(UIManager& ui, CanvasID id, Ref<Screen>& field, Screen& screen) {
  // The field and the screen must agree on the type, or template deduction fails and the call does
  // not compile. The identifier has no such check, so each call must pair it with the right field
  // by hand.
  field = &screen;
  ui.RegisterCanvas(id, screen);
  return screen;
}

}  // namespace

ScreenSet BuildScreens(UIManager& ui, FeelingManager& feeling, Object& podium) {
  Object& root = Object::Create("Screens");
  Register(ui, CanvasID::CanvasGameplay, ui.canvasGameplay, BuildCanvasGameplay(root));
  Register(ui, CanvasID::CanvasNewConcept, ui.canvasNewConcept, BuildCanvasNewConcept(root));
  Register(ui, CanvasID::CanvasCabin, ui.canvasCabin, BuildCanvasCabin(root));
  Register(ui, CanvasID::CanvasRatePerformance, ui.canvasRatePerformance, BuildCanvasRatePerformance(root));
  Register(ui, CanvasID::CanvasStart, ui.canvasStart, BuildCanvasStart(root));
  Register(ui, CanvasID::CanvasHairSalon, ui.canvasHairSalon, BuildCanvasHairSalon(root));
  Register(ui, CanvasID::CanvasCurtain, ui.canvasCurtain, BuildCanvasCurtain(root));
  Register(ui, CanvasID::CanvasLeaderBoard, ui.canvasLeaderBoard, BuildCanvasLeaderBoard(root));
  // Kept by reference because the podium's props are attached to it further down. Its standList
  // ends up with stand1 at index 0, stand2 at 1 and stand3 at 2.
  CanvasEnd& end = Register(ui, CanvasID::CanvasEnd, ui.canvasEnd, BuildCanvasEnd(root));
  Register(ui, CanvasID::CanvasSkinSalon, ui.canvasSkinSalon, BuildCanvasSkinSalon(root));
  Register(ui, CanvasID::CanvasLoading, ui.canvasLoading, BuildCanvasLoading(root));
  Register(ui, CanvasID::CanvasEndDance, ui.canvasEndDance, BuildCanvasEndDance(root));
  Register(ui, CanvasID::CanvasOfferGold, ui.canvasOfferGold, BuildCanvasOfferGold(root));
  Register(ui, CanvasID::CanvasLoadProcess, ui.canvasLoadProcess, BuildCanvasLoadProcess(root));
  Register(ui, CanvasID::CanvasPopupBounsGame, ui.canvasPopupBonusGame, BuildCanvasPopupBonusGame(root));
  Register(ui, CanvasID::CanvasNoVideo, ui.canvasNoVid, BuildCanvasNoVideo(root));
  Register(ui, CanvasID::CanvasSetting, ui.canvasSetting, BuildCanvasSetting(root));
  Register(ui, CanvasID::CanvasInternet, ui.canvasInternet, BuildCanvasInternet(root));
  // Both store screens have the same type and builder, so the identifier and the field are what
  // tell them apart. The identifier appears twice in each call, and the two must match.
  Register(ui, CanvasID::CanvasRmvAdIAP, ui.canvasRmvAdIAP, BuildCanvasIAP(root, CanvasID::CanvasRmvAdIAP, "No ads"));
  Register(ui, CanvasID::CanvasGoldIAP, ui.canvasGoldIAP, BuildCanvasIAP(root, CanvasID::CanvasGoldIAP, "Coins"));
  // The toast is reached through this field alone; it is not registered under a CanvasID.
  ui.msg = &BuildToast(root);
  BuildScreenSwitch(root);

  // The podium screen puts the first three on the ceremony's stands and opens its curtains.
  for (const char* stand : {"stand1", "stand2", "stand3"}) end.standList.push_back(&Spot(podium, stand));
  end.curtainLeft = &Spot(podium, "curtainLeft");
  end.curtainRight = &Spot(podium, "curtainRight");

  ScreenSet set;
  set.moveStick = &AddStick<FloatingMoveJoy>("moveJoystick", {0, 0}, {270, 270});
  // The anchor is the right corner, so the x offset is negative: the mirror image of the move
  // stick, with both 270 units in from their own corner at any screen width.
  set.rotStick = &AddStick<Joystick>("rotJoystick", {1, 0}, {-270, 270});
  set.rotStick->axes = Joystick::Axes::Horizontal;
  ui.moveJoystick = &set.moveStick->Owner();
  ui.rotJoystick = &set.rotStick->Owner();
  AddEffects(feeling);
  return set;
}

}  // namespace sashay
