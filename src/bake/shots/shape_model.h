#pragma once

// A made shape as a model that the game's renderer draws, for a shot's stand-ins beside the baked models.

#include <memory>

#include "bake/geometry.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {

// One mesh of the shape in `material`, in a node named after the material.
std::shared_ptr<ModelData> ShapeModel(const Shape& shape, MaterialData material);

}  // namespace sashay::bake
