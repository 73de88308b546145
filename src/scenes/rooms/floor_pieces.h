#pragma once

// What the marks of a room become: shelves with their circles, ring, marks and price; hair seats and skin capsules;
// walls and ray blocks; the door's obstacle; the backdrop props.

#include "level/map_manager.h"
#include "scenes/rooms/room.h"

namespace sashay {

// Turns to the camera every frame, as the shelves' floating marks do.
class Billboard : public Component {
 public:
  void LateUpdate() override;
};

// Shelves into the map's fourteen lists by their group and index, seats, capsules (into skinSsalonList), walls and
// ray blocks. Throws naming the room when a group's shelves are fewer than the fill asks, or an index repeats.
void AddFloorPieces(const RoomMarks& marks, MapManager& map);

// The walls and ray blocks of any room.
void AddWallsAndBlocks(const RoomMarks& marks);

// The doors' obstacles.
void AddObstacles(const RoomMarks& marks);

// The moving props of a backdrop, started and stopped by a PerformStage on the backdrop's root.
PerformStage& AddBackdropProps(const RoomMarks& marks, Object& backdrop);

}  // namespace sashay
