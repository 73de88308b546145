/*
 * Keeps the layout builders in one map that fills up as the program starts, and runs one when
 * asked by name. A refused name goes to a separate list, so the first builder stays in place.
 */
#include "scenes/gallery.h"

#include <map>

namespace sashay {
namespace {

// Built on first use, since layouts register while the program's statics are made, in no set order.
struct Registry {
  // The transparent comparison lets Build() search with a string_view without making a string.
  std::map<std::string, Gallery::Builder, std::less<>> builders;
  // A name refused twice is listed twice.
  std::vector<std::string> clashes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool Gallery::Add(std::string name, Builder build) {
  Registry& registry = TheRegistry();
  if (registry.builders.contains(name)) {
    registry.clashes.push_back(std::move(name));
    return false;
  }
  registry.builders.emplace(std::move(name), std::move(build));
  return true;
}

std::vector<std::string> Gallery::Names() {
  std::vector<std::string> names;
  for (const auto& [name, build] : TheRegistry().builders) names.push_back(name);
  return names;
}

std::vector<std::string> Gallery::Clashes() { return TheRegistry().clashes; }

bool Gallery::Build(std::string_view name) {
  const auto& builders = TheRegistry().builders;
  const auto found = builders.find(name);
  if (found == builders.end()) return false;
  found->second();
  return true;
}

}  // namespace sashay
