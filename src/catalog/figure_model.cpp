/*
 * Turns the marks in a model file's node extras into components and builds the body's animation
 * controller from JSON. RegisterFigureExtras ties each extras name to its builder. BuildFieldIndex
 * relies on BuildField having run on the same node, and BuildFigure hands its node's model to
 * MakeFigureController, which resolves clip names through FindClip.
 */
#include "catalog/figure_model.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/render/model_instance.h"
#include "engine/scene/object.h"

namespace sashay {
namespace {

// An aliasing pointer, so that the clip keeps its whole model alive.
std::shared_ptr<const ClipData> FindClip(const std::shared_ptr<const ModelData>& model, const Json& name) {
  // A Move clip entry without "clip" arrives here as a null Json, the callers' default, and is
  // refused.
  if (!name.is_string()) throw std::invalid_argument("a clip must be named by a string");
  for (const ClipData& clip : model->clips) {
    if (clip.name == name.get<std::string>()) return {model, &clip};
  }
  throw std::invalid_argument(fmt::format("the model has no clip \"{}\"", name.get<std::string>()));
}

void BuildField(Object& node, const Json& value) {
  if (!value.is_string()) throw std::invalid_argument("\"field\" must name a field");
  node.Add<FigureField>(value.get<std::string>());
}

// Beside "field", which the file writes first.
void BuildFieldIndex(Object& node, const Json& value) {
  FigureField* field = node.Get<FigureField>();
  // An index on a node without a field mark is skipped before its value is checked.
  if (!field) return;
  if (!value.is_number_integer() || value.get<int>() < 0) throw std::invalid_argument("\"index\" must be 0 or more");
  field->index = value.get<int>();
}

void BuildFigure(Object& node, const Json& value) {
  const ModelInstance* instance = node.GetInParents<ModelInstance>();
  if (!instance) throw std::invalid_argument("the node is on no model");
  if (!value.is_object() || !value.contains("animator")) throw std::invalid_argument("\"figure\" needs an animator");
  node.Add<Animator>().SetController(MakeFigureController(instance->model, value["animator"]));
}

}  // namespace

std::shared_ptr<const AnimatorController> MakeFigureController(const std::shared_ptr<const ModelData>& model,
                                                               const Json& animator) {
  auto controller = std::make_shared<AnimatorController>();
  if (!animator.is_object()) throw std::invalid_argument("the animator must be an object");
  if (const auto move = animator.find("move"); move != animator.end()) {
    const Json& clips = move->value("clips", Json::array());
    // Order gives the roles: 0 is idle, 1 walk, 2 run. Only the walk's "at" is read, with 0.5 when
    // absent; an "at" on the other two has no effect.
    if (clips.size() != 3) throw std::invalid_argument("the Move blend needs its idle, walk and run clips");
    controller->AddMove(FindClip(model, clips[0].value("clip", Json())),
                        FindClip(model, clips[1].value("clip", Json())),
                        FindClip(model, clips[2].value("clip", Json())), clips[1].value("at", 0.5f));
  }
  for (const Json& state : animator.value("states", Json::array())) {
    const Json name = state.value("name", Json());
    if (!name.is_string()) throw std::invalid_argument("a state needs a name");
    // A state without "clip" plays the clip of its own name: {"name": "Show"} alone gives the clip
    // "Show", looping at speed 1.
    controller->AddState(name.get<std::string>(), FindClip(model, state.value("clip", name)), state.value("loop", true),
                         state.value("speed", 1.f));
  }
  controller->entry = animator.value("entry", std::string(AnimatorController::kMove));
  // Checked last, once all states are added. Without "entry" the start is kMove, so an animator
  // with neither "move" nor a state of that name is refused here.
  if (!controller->FindState(controller->entry))
    throw std::invalid_argument(fmt::format("the entry state \"{}\" is missing", controller->entry));
  return controller;
}

void RegisterFigureExtras() {
  RegisterExtrasBuilder("field", BuildField);
  RegisterExtrasBuilder("index", BuildFieldIndex);
  RegisterExtrasBuilder("figure", BuildFigure);
}

}  // namespace sashay
