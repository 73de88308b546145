// Joining an item's colours into its vertices: what may be joined is, and what the game tells apart stays apart.

#include "bake/items/lighter.h"

#include <gtest/gtest.h>

#include "bake/items/shapes.h"

namespace sashay::bake {
namespace {

TEST(JoinColours, PaintsPlainColoursIntoOneMaterialAndKeepsTheRestApart) {
  ItemModel model;
  const Color red(0.9f, 0.2f, 0.3f, 1), blue(0.2f, 0.3f, 0.9f, 1), gold(1, 0.8f, 0.3f, 1);
  int main = model.Material("Main", red);
  int unused = model.Material("Unused", gold);
  int trim = model.Material("Trim", blue);
  int metal = model.Material("Metal", gold, Json{{"specular", 0.9}});
  int shine = model.Material("Shine", red, Json{{"specular", 0.9}});
  int hair = model.Material("Hair", blue, Json{{"part", "hair"}});
  int lens = model.Material("Lens", Color(0.6f, 0.8f, 1, 0.4f), Json{{"outline", false}});
  model.materials[std::size_t(lens)].blend = BakedMaterial::Blend::Transparent;
  (void)unused;
  Shape tinted = Bead({0, 0, 0}, 0.01f);
  tinted.Paint(Color(0.5f, 1, 1, 1));  // A colour of its own, which the material's multiplies.
  for (int material : {main, trim, metal, shine, hair, lens})
    model.Add(material == main ? tinted : Bead({0, 0, 0}, 0.01f), material);

  JoinColours(model);

  std::vector<std::string> names;
  for (const BakedMaterial& material : model.materials) names.push_back(material.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Main", "Metal", "Hair", "Lens"}));
  ASSERT_EQ(model.pieces.size(), 6u);
  EXPECT_EQ(model.materials[0].color, kWhite);
  EXPECT_EQ(model.materials[1].color, kWhite);
  EXPECT_EQ(model.materials[2].color, blue);  // The game swaps hair's material, colour and all.
  EXPECT_FLOAT_EQ(model.materials[3].color.a, 0.4f);
  std::vector<int> into{0, 0, 1, 1, 2, 3};
  std::vector<Color> painted{Color(0.45f, 0.2f, 0.3f, 1), blue, gold, red, kWhite, kWhite};
  for (std::size_t i = 0; i < model.pieces.size(); ++i) {
    EXPECT_EQ(model.pieces[i].material, into[i]) << i;
    for (const Vertex& vertex : model.pieces[i].shape.vertices)
      EXPECT_NEAR(glm::length(vertex.color - painted[i]), 0, 1e-6f) << i;
  }
}

}  // namespace
}  // namespace sashay::bake
