/*
 * Combines the alpha and touch settings of the enabled groups from the top of the tree down to an
 * object.
 */
#include "engine/ui/alpha_group.h"

#include <vector>

#include "engine/scene/object.h"

namespace sashay {

void GroupState::Enter(const Object& object) {
  const AlphaGroup* group = object.Get<AlphaGroup>();
  if (!group || !group->IsEnabled()) return;
  // Forgets the groups above but still applies its own values: 0.8 below 0.5 gives 0.8, not 0.4.
  if (group->ignoreParentGroups) *this = {};
  alpha *= group->alpha;
  interactable = interactable && group->interactable;
  blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
}

GroupState GroupsAbove(const Object& object) {
  std::vector<const Object*> line;
  for (const Object* at = &object; at; at = at->Parent()) line.push_back(at);
  GroupState state;
  // Outermost first, so that a reset drops only what lies above it.
  for (auto at = line.rbegin(); at != line.rend(); ++at) state.Enter(**at);
  return state;
}

}  // namespace sashay
