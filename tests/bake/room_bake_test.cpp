// The rooms' step of the bake: recipes through their generators into models, made again only when they changed, and
// a bad recipe that leaves the output as it was.

#include "bake/rooms/room_bake.h"

#include <atomic>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/recipe.h"
#include "bake/rooms/room_registry.h"
#include "engine/assets/model_data.h"
#include "support/test_folder.h"

namespace sashay::bake {
namespace {

using ::testing::HasSubstr;

// Runs the rooms' bake on small recipes in a scratch folder, with a marker generator that turns
// each recipe into a one-node model. The tests write recipes, bake, then compare the report and
// the decoded output with this counter, which rises only when the generator accepts a recipe. It
// is shared by the whole program, so a test sets it to zero before the bake it measures, and it is
// atomic because bakes ask for two jobs.
std::atomic<int> built = 0;

// A room of one marked node, named by its recipe's "name"; a recipe without one is refused.
BakedModel MakeMarker(const RoomRecipe& recipe) {
  // Thrown before the count goes up. The tests expect it to reach them as a RecipeError that also
  // names the recipe's file.
  if (!recipe.settings.contains("name")) throw std::invalid_argument(recipe.room + ": name: missing");
  ++built;
  BakedModel model;
  model.nodes.push_back({.name = recipe.settings["name"].get<std::string>(), .extras = {{"room", recipe.room}}});
  return model;
}
// Initialising this constant does the registering, before any test runs; recipes must give this
// exact name as their generator.
const bool registered = RegisterRoomGenerator("testMarker", MakeMarker);

class RoomBake : public ::testing::Test {
 protected:
  void Write(const std::string& room, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // bake reads it.
    std::ofstream(folder.Root() / "content/recipes/rooms" / (room + ".json")) << text;
  }
  std::string Read(const std::string& address) {
    std::ifstream file(folder.Root() / "out" / address, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  RoomBakeReport Bake(std::vector<std::string> only = {}) {
    // An empty list bakes every room.
    return BakeRooms(folder.Root() / "content", folder.Root() / "out", {.only = std::move(only), .jobs = 2});
  }

  test::TestFolder folder{"rooms", {"content/recipes/rooms", "out"}};
};

TEST_F(RoomBake, BakesEachRecipeThroughItsGeneratorAndRedoesOnlyWhatChanged) {
  Write("alpha", R"({"generator": "testMarker", "name": "first"})");
  Write("beta", R"({"generator": "testMarker", "name": "second"})");
  built = 0;
  RoomBakeReport report = Bake();
  EXPECT_EQ(report.baked, 2);
  EXPECT_EQ(report.kept, 0);
  EXPECT_EQ(built, 2);
  ModelData alpha = DecodeGlb(Read("rooms/alpha.glb"), "alpha");
  ASSERT_EQ(alpha.nodes.size(), 1u);
  EXPECT_EQ(alpha.nodes[0].name, "first");
  EXPECT_EQ(alpha.nodes[0].extras["room"], "alpha");
  EXPECT_EQ(RoomNames(folder.Root() / "content"), (std::vector<std::string>{"alpha", "beta"}));

  Write("beta", R"({"generator": "testMarker", "name": "changed"})");
  built = 0;
  report = Bake();
  EXPECT_EQ(report.baked, 1);
  EXPECT_EQ(report.kept, 1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(DecodeGlb(Read("rooms/beta.glb"), "beta").nodes[0].name, "changed");
  // Kept rooms are listed too: one baked and one kept make two.
  EXPECT_EQ(report.written.size(), 2u);

  // Asked for one room, it touches no other.
  std::filesystem::remove(folder.Root() / "out/rooms/alpha.glb");
  report = Bake({"beta"});
  EXPECT_EQ(report.written.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.Root() / "out/rooms/alpha.glb"));
  // No recipe was written for this name.
  EXPECT_THROW(Bake({"gamma"}), RecipeError);
}

TEST_F(RoomBake, ABadRecipeNamesItsFileAndWritesNothing) {
  struct Case {
    const char* recipe;
    const char* complaint;
  };
  const Case cases[] = {
      {R"({"generator": "noSuchRoom"})", "generator: no room generator \"noSuchRoom\""},
      {R"({"name": "x"})", "generator: expected the name of a room generator"},
      {R"({"generator": "testMarker"})", "name: missing"},
      {R"({"generator": )", "not JSON"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.recipe);
    // A valid neighbour in every case: its missing model below shows that one bad recipe holds
    // back the good ones too.
    Write("good", R"({"generator": "testMarker", "name": "fine"})");
    Write("bad", test.recipe);
    try {
      Bake();
      ADD_FAILURE() << "no error";
    } catch (const RecipeError& failure) {
      EXPECT_THAT(failure.what(), HasSubstr("bad.json"));
      EXPECT_THAT(failure.what(), HasSubstr(test.complaint));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "out/rooms/good.glb"));
  }
}

}  // namespace
}  // namespace sashay::bake
