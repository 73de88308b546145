#pragma once

// How the figure's model file tells the game which of its nodes are which. A node marked {"field": NAME} is what
// the figure's field NAME refers to (a holder, a foot or a clothing mesh); {"field": "listSkinMesh", "index": N}
// marks entry N of the skin meshes. The top node carries {"figure": {"animator": ...}}, which becomes the body's
// Animator:
//
//   {"entry": "Move", "move": {"parameter": "Speed", "clips": [{"clip": "Idle", "at": 0}, ...]},
//    "states": [{"name": "Show", "clip": "Show", "loop": false}, ...]}
//
// States name clips of the same file.

#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/assets/model_data.h"
#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace sashay {

// A node's mark, kept on its object for the figure to bind.
class FigureField : public Component {
 public:
  explicit FigureField(std::string fieldName) : name(std::move(fieldName)) {}

  const std::string name;
  int index = -1;  // Into a list field; -1 otherwise.
};

// Throws std::invalid_argument naming the state or clip that the model lacks.
std::shared_ptr<const AnimatorController> MakeFigureController(const std::shared_ptr<const ModelData>& model,
                                                               const Json& animator);

// The readers of "field", "index" and "figure". RegisterCatalogExtras (item.h) calls this.
void RegisterFigureExtras();

}  // namespace sashay
