/*
 * Keeps one program-wide table of generators, filled by registration and read by name.
 */
#include "bake/rooms/room_registry.h"

#include <map>
#include <stdexcept>

namespace sashay::bake {
namespace {

// Built on first use, so static initialisers in other files can register in whatever order they
// run.
std::map<std::string, RoomGenerator, std::less<>>& Generators() {
  static std::map<std::string, RoomGenerator, std::less<>> generators;
  return generators;
}

}  // namespace

bool RegisterRoomGenerator(std::string name, RoomGenerator generator) {
  if (!Generators().emplace(name, std::move(generator)).second)
    throw std::logic_error("two room generators are called " + name);
  return true;
}

// The pointer stays good as others register, since map nodes don't move.
const RoomGenerator* FindRoomGenerator(std::string_view name) {
  const auto found = Generators().find(name);
  return found == Generators().end() ? nullptr : &found->second;
}

}  // namespace sashay::bake
