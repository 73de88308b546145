// The screens' pictures: each painted once into ui/, listed with its size and borders, and painted again only when
// the program changed or its file went missing.

#include "bake/ui/ui_bake.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/image.h"
#include "support/test_folder.h"

namespace sashay::bake {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(UiBake, PaintsEachPictureOnceAndAgainOnlyWhenNeeded) {
  test::TestFolder folder("ui", {});
  const std::filesystem::path out = folder.Root();
  UiBakeOptions options{.jobs = 2, .toolStamp = "one"};

  const UiBakeReport first = BakeUi(out, options);
  ASSERT_GT(first.baked, 50);
  EXPECT_EQ(first.kept, 0);
  const auto list = nlohmann::json::parse(Read(first.list));
  ASSERT_EQ(int(list.size()), first.baked);
  for (const auto& [name, entry] : list.items()) {
    SCOPED_TRACE(name);
    const Image image = DecodePng(Read(out / "ui" / (name + ".png")), name);
    EXPECT_EQ(entry["size"], nlohmann::json::array({image.size.x, image.size.y}));
    // Something is painted: no picture is wholly clear.
    bool isPainted = false;
    for (std::size_t i = 3; i < image.pixels.size() && !isPainted; i += 4) isPainted = image.pixels[i] > 0;
    EXPECT_TRUE(isPainted);
    // A nine-slice border leaves a middle to stretch.
    if (entry.contains("border")) {
      const auto& border = entry["border"];
      EXPECT_LE(border[0].get<float>() + border[2].get<float>(), float(image.size.x));
      EXPECT_LE(border[1].get<float>() + border[3].get<float>(), float(image.size.y));
    }
  }
  EXPECT_TRUE(list.contains("button") && list["button"].contains("border"));

  // The same program again paints nothing; a lost file is painted anew; a new program paints everything.
  const std::string coin = Read(out / "ui" / "coin.png");
  EXPECT_EQ(BakeUi(out, options).baked, 0);
  std::filesystem::remove(out / "ui" / "coin.png");
  const UiBakeReport mended = BakeUi(out, options);
  EXPECT_EQ(mended.baked, 1);
  EXPECT_EQ(Read(out / "ui" / "coin.png"), coin);
  options.toolStamp = "two";
  EXPECT_EQ(BakeUi(out, options).baked, first.baked);
}

}  // namespace
}  // namespace sashay::bake
