#pragma once

// What the marks of a room become: shelves with their circles, ring, marks and price; hair seats and skin capsules;
// walls and ray blocks; the door's obstacle; the backdrop props.

#include <optional>

#include "level/map_manager.h"
#include "scenes/rooms/room.h"

namespace sashay {

// Keeps its x-y plane in the screen's plane, facing the camera, as the shelves' floating marks do.
class Billboard : public Component {
 public:
  void LateUpdate() override;

 private:
  std::optional<Quat> turnedTo_;  // The camera's rotation at the last turn.
};

// Shelves into the map's fourteen lists by their group and index, seats, capsules (into skinSsalonList), walls and
// ray blocks. Throws naming the room when a group's shelves are fewer than the fill asks, or an index repeats.
void AddFloorPieces(const RoomMarks& marks, MapManager& map);

// The walls and ray blocks of any room.
void AddWallsAndBlocks(const RoomMarks& marks);

// The doors' obstacles.
void AddObstacles(const RoomMarks& marks);

// A backdrop's marked props move once it is made: its nodes marked "prop" get their movement as the model is made,
// and the PerformStage on its root that starts and stops them. The backdrops load while a level runs.
void RegisterBackdropProps();
PerformStage& AddPerformStage(Object& backdrop);

}  // namespace sashay
