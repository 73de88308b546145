#pragma once

// Small models made in code, for drawing tests.

#include <memory>

#include "engine/assets/model_data.h"

namespace sashay::test {

// Appends triangles whose front faces outwards, away from `inside`, so they turn clockwise seen from the front.
void AddEllipsoid(MeshData& mesh, Vec3 center, Vec3 radii, Color color, int rings = 16, int segments = 24);
void AddBox(MeshData& mesh, Vec3 center, Vec3 size, Color color);
// Sets the bounds, and one part over all indices when there are none.
void Finish(MeshData& mesh);

// A model with one node that holds one mesh.
std::shared_ptr<ModelData> SingleMesh(MeshData mesh, std::string name = "Mesh");
std::shared_ptr<ModelData> Box(Vec3 size, Color color = kWhite);

// A little figure: body and head as ellipsoids, and a right arm of two bones, skinned to the joints "Shoulder"
// and "Elbow". The arm points along +x from the shoulder at (0.2, 1.0, 0); the elbow lies 0.25 further out.
std::shared_ptr<ModelData> Figure();

// A torso on the skeleton "Shoulder" and "Elbow", and a sleeve round the forearm, 0.5 to 0.7 along +x at a
// height of 1, whose skin names only the elbow and the shoulder, in that order, as a garment's might.
std::shared_ptr<ModelData> TorsoAndSleeve();

}  // namespace sashay::test
