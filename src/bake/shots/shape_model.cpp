/*
 * Copies a shape's vertices and indices into a model that owns them, drawn as one part that spans
 * all the indices, with bounds grown around each position.
 */
#include "bake/shots/shape_model.h"

#include <utility>

namespace sashay::bake {

std::shared_ptr<ModelData> ShapeModel(const Shape& shape, MaterialData material) {
  auto model = std::make_shared<ModelData>();
  MeshData& mesh = model->meshes.emplace_back();
  for (const Vertex& vertex : shape.vertices) {
    mesh.positions.push_back(vertex.position);
    mesh.normals.push_back(vertex.normal);
  }
  mesh.indices = shape.indices;
  mesh.parts.push_back({0, std::uint32_t(mesh.indices.size()), 0});
  for (Vec3 position : mesh.positions) mesh.bounds.Include(position);
  // Must come before the material is moved away, as it copies the name.
  model->nodes.push_back({.name = material.name, .mesh = 0});
  model->materials.push_back(std::move(material));
  return model;
}

}  // namespace sashay::bake
