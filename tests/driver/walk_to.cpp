// walk_to: the player's figure walks to a scene object the way a thumb walks it, by the movement stick alone.
// The finger holds the stick and points it along the walkable area's path, corner by corner, in the frame of the
// camera holder's yaw; near the end it pushes less, lets go, and tries again if the figure slid past.

#include <algorithm>
#include <functional>

#include "engine/nav/navigation.h"
#include "engine/scene/scene.h"
#include "engine/ui/joystick.h"
#include "playtest.h"
#include "screen_tree.h"

namespace sashay::playtest {
namespace {

constexpr float kArrival = 0.3f;  // How near to the object counts as there.
constexpr float kLetGo = 0.1f;    // The finger lifts this near, so that the figure comes to rest within kArrival.
constexpr float kSlowDown = 1;    // Nearer than this the stick is pushed less, down to kLeastPush.
constexpr float kLeastPush = 0.3f;
constexpr float kCornerPassed = 0.05f;
constexpr float kFingerReach = 0.95f;  // Of the stick's radius: a full push that stays on the stick.
constexpr double kSettle = 1;          // Seconds the figure may take to stop after the finger lifts.

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// Depth first over the whole scene, inactive objects included: the first object that `fits`.
Object* FindInScene(const std::function<bool(Object&)>& fits) {
  const std::function<Object*(Object&)> search = [&](Object& object) -> Object* {
    if (fits(object)) return &object;
    for (Object& child : object.Children()) {
      if (Object* found = search(child)) return found;
    }
    return nullptr;
  };
  for (Object& top : Scene::Tops()) {
    if (Object* found = search(top)) return found;
  }
  return nullptr;
}

// The first active object that fits, or else the first inactive one.
Object* FindInScene(std::string_view path) {
  Object* active = FindInScene([&](Object& object) { return object.IsActiveInHierarchy() && Matches(object, path); });
  return active ? active : FindInScene([&](Object& object) { return Matches(object, path); });
}

std::string Where(Vec3 point) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z); }

}  // namespace

void Playtest::WalkTo(const Step& step) {
  if (engine_->IsPaused()) throw Failure{"the game is paused: resume it first"};
  Object* player = FindInScene([](Object& object) { return object.IsActiveInHierarchy() && object.tag == "Player"; });
  if (!player) throw Failure{"no active object in the scene is tagged Player"};
  Object* target = FindInScene(step.path);
  if (!target) throw Failure{fmt::format("the scene holds no object {}", step.path)};
  Object* holder = FindInScene("camHolder");
  if (!holder) throw Failure{"the scene holds no camHolder, whose yaw turns the stick"};

  Object& stickObject = Shown("moveJoystick");
  const Joystick* stick = stickObject.GetInChildren<Joystick>();
  if (!stick) throw Failure{fmt::format("{} holds no stick", FullPath(stickObject))};
  const Vec2 center = CenterOf("moveJoystick");
  const UiRect* background = stick->background ? stick->background.Get() : stickObject.Get<UiRect>();
  const Vec2 size = background->WorldRect().Size();
  const float reach = kFingerReach * std::min(size.x, size.y) / 2;

  const int limit = StepsIn(step.seconds);
  const std::int64_t start = frames_;
  const Vec3 goal = target->Position();
  const auto distance = [&] { return FlatDistance(player->Position(), goal); };
  bool isPathComplete = true;
  const auto fail = [&] {
    Input::Get().ReleaseAll();
    throw Failure{fmt::format("{} did not come within {} of {} in {} s: it stands {:.2f} away, at {}{}", player->name,
                              kArrival, step.path, step.seconds, distance(), Where(player->Position()),
                              isPathComplete ? "" : "; the walkable area leads no further")};
  };
  const auto frame = [&] {
    if (frames_ - start >= limit) fail();
    Frame();
  };

  while (true) {
    if (distance() > kLetGo) {
      Finger(Touch::Phase::Down, center);
      frame();
      Vec2 input{0};
      while (distance() > kLetGo) {
        const NavPath path = Navigation::CalculatePath(player->Position(), goal);
        if (!path) {
          Input::Get().ReleaseAll();
          throw Failure{fmt::format("no walkable way leads from {} at {} to {} at {}", player->name,
                                    Where(player->Position()), step.path, Where(goal))};
        }
        isPathComplete = path.isComplete;
        const auto next = std::ranges::find_if(
            path.corners, [&](Vec3 corner) { return FlatDistance(corner, player->Position()) > kCornerPassed; });
        const Vec3 way = (next == path.corners.end() ? path.corners.back() : *next) - player->Position();
        const Vec3 forward = glm::normalize(Vec3(holder->Forward().x, 0, holder->Forward().z));
        const Vec3 right = glm::normalize(Vec3(holder->Right().x, 0, holder->Right().z));
        const Vec2 along(glm::dot(way, right), glm::dot(way, forward));
        if (glm::length(along) > 1e-4f) {
          input = glm::normalize(along) * std::clamp(distance() / kSlowDown, kLeastPush, 1.f);
        }
        Finger(Touch::Phase::Move, center + input * reach);
        frame();
      }
      Finger(Touch::Phase::Up, center + input * reach);
      frame();
    }
    // The figure may glide on after the finger lifts; once it rests, it is there or it tries again.
    for (int settle = StepsIn(kSettle); settle > 0; --settle) {
      const Vec3 before = player->Position();
      frame();
      if (FlatDistance(before, player->Position()) < 1e-4f) break;
    }
    if (distance() <= kArrival) return;
  }
}

}  // namespace sashay::playtest
