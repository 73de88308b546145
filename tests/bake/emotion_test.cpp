// Faces as the game takes them: each a see-through layer for the head with a closed-eyes twin that blinks, no two
// alike, their soft marks never paler than the darkest skin, and enough of them for every theme's shelves.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bake/items/item_bake.h"
#include "bake/painter.h"
#include "bake/recipe.h"
#include "catalog/item_record.h"
#include "clip_poses.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"

namespace sashay::bake {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Every face in the enumeration's order, with its recipe line.
struct Line {
  std::string type;
  RecipeJson json;
};

std::vector<Line> FaceLines(const fs::path& recipe) {
  std::vector<Line> lines;
  std::istringstream text(Read(recipe));
  for (std::string line; std::getline(text, line);) {
    if (line.empty()) continue;
    RecipeJson json = RecipeJson::parse(line);
    if (json["type"] != "None") lines.push_back({json["type"].get<std::string>(), json});
  }
  return lines;
}

struct Pictures {
  Image open, closed;
};

class Faces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new ScratchFolder("faces");
    BakeItems(kContent, out_->Path(), {.only = {"emotion"}, .jobs = 4, .toolStamp = "test"});
  }
  static void TearDownTestSuite() { delete out_; }

  static const fs::path& Out() { return out_->Path(); }

  // The wearable's two pictures, checked to be the layer the game lays on the head.
  static Pictures Layer(const std::string& type) {
    ModelData model = DecodeGlb(Read(Out() / "models/items/emotion" / (type + ".glb")), type);
    EXPECT_TRUE(model.meshes.empty());
    const Json& item = model.nodes.at(0).extras.at("item");
    EXPECT_EQ(item.value("wearType", ""), "MaterialType");
    auto picture = [&](const std::string& key) {
      std::string name = item.value(key, "");
      auto found = std::find_if(model.materials.begin(), model.materials.end(),
                                [&](const MaterialData& material) { return material.name == name; });
      if (found == model.materials.end() || found->texture < 0) {
        ADD_FAILURE() << key << " names no painted material";
        return Image{};
      }
      EXPECT_EQ(found->blend, MaterialData::Blend::Transparent) << key;
      return model.images.at(std::size_t(found->texture));
    };
    return {picture("mate"), picture("mateClose")};
  }

  static ScratchFolder* out_;
};

ScratchFolder* Faces::out_ = nullptr;

// How many pixels of the part of two pictures where `inside` holds differ, and by more than a faint edge.
int Differing(const Image& a, const Image& b, const std::function<bool(int x, int y)>& inside) {
  int count = 0;
  for (int y = 0; y < a.size.y; ++y)
    for (int x = 0; x < a.size.x; ++x) {
      if (!inside(x, y)) continue;
      std::size_t at = std::size_t(y * a.size.x + x) * 4;
      for (std::size_t c = 0; c < 4; ++c)
        if (std::abs(int(a.pixels[at + c]) - int(b.pixels[at + c])) > 40) {
          ++count;
          break;
        }
    }
  return count;
}

// Each face blinks: its eyes change in the closed twin, on both sides, but for a wink's eye, which stays shut in
// both; and each is a layer, clear where the skin shows.
TEST_F(Faces, AreLayersThatBlinkAndAWinkKeepsItsClosedEye) {
  std::vector<Line> lines = FaceLines(kContent / "recipes/items/emotion.json");
  ASSERT_EQ(lines.size(), 45u);
  int winks = 0;
  for (const Line& line : lines) {
    SCOPED_TRACE(line.type);
    Pictures face = Layer(line.type);
    ASSERT_EQ(face.open.size, face.closed.size);
    int size = face.open.size.x;
    std::size_t clear = 0;
    for (std::size_t i = 3; i < face.open.pixels.size(); i += 4) clear += face.open.pixels[i] == 0;
    EXPECT_GT(clear, face.open.pixels.size() / 4 / 2);
    // The eyes lie in a band below the middle; the picture's right is the figure's left.
    auto eyes = [&](bool isRight) {
      return [=](int x, int y) { return y > size * 0.45 && y < size * 0.75 && (x > size / 2) == isRight; };
    };
    const auto trims = line.json.value("trims", std::vector<std::string>{});
    bool isWink = std::find(trims.begin(), trims.end(), "wink") != trims.end();
    winks += isWink;
    EXPECT_GT(Differing(face.open, face.closed, eyes(false)), 200);
    if (isWink)
      EXPECT_EQ(Differing(face.open, face.closed, eyes(true)), 0);
    else
      EXPECT_GT(Differing(face.open, face.closed, eyes(true)), 200);
    Image icon = DecodePng(Read(Out() / "icons/emotion" / (line.type + ".png")), line.type);
    EXPECT_EQ(icon.size, Int2(256, 256));
  }
  EXPECT_GT(winks, 0);
}

// No two faces are one picture: each differs from every other over a good part of the face.
TEST_F(Faces, NoTwoLookAlike) {
  std::vector<Line> lines = FaceLines(kContent / "recipes/items/emotion.json");
  std::vector<Image> faces;
  for (const Line& line : lines) faces.push_back(Layer(line.type).open);
  // Sampled every fourth pixel, which is plenty to tell expressions apart.
  auto sampled = [](int x, int y) { return x % 4 == 0 && y % 4 == 0; };
  for (std::size_t i = 0; i < faces.size(); ++i)
    for (std::size_t j = i + 1; j < faces.size(); ++j)
      EXPECT_GT(Differing(faces[i], faces[j], sampled), 150) << lines[i].type << " and " << lines[j].type;
}

// What the face shelves ask of the catalog in every theme: more faces that score than the ten shelves, three of
// them free, and good and poor choices among them.
TEST_F(Faces, EveryThemeFillsItsShelvesWithFreeGoodAndPoorChoices) {
  std::string address = ItemCatalog<EmotionType>::Address();
  ItemCatalog<EmotionType> catalog = ItemCatalog<EmotionType>::Parse(Read(Out() / address), address);
  catalog.Init();
  for (int theme = 0; theme < kThemeCount; ++theme) {
    SCOPED_TRACE(EnumName(ThemePool(theme)));
    ExpectFilled(CountShelves<EmotionType>(catalog, ThemePool(theme),
                                           [](const auto& record) {
                                             return record.type != EmotionType::None &&
                                                    record.currency != Currency::Event && record.price != -1;
                                           }),
                 10, 3);
  }
  EXPECT_EQ(catalog.Find(EmotionType::EmotionBase)->itemId, 599);
}

// The face over the darkest skin the figure offers: away from the eyes and the mouth, which are paint, nothing
// comes out lighter than the bare skin, however rosy or made-up the face.
TEST(FacePainter, SoftMarksNeverLightenTheDarkestSkin) {
  RecipeJson figure = ReadRecipe((kContent / "recipes/figure.json").string());
  Field tones = Field("figure.json", figure)["colors"]["skinTones"];
  Color darkest = kWhite;
  auto lightness = [](float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; };
  for (const Field& tone : tones.Items()) {
    Color c = tone.Colour();
    if (lightness(c.r, c.g, c.b) < lightness(darkest.r, darkest.g, darkest.b)) darkest = c;
  }
  FaceStyle plain;
  FaceStyle madeUp;
  madeUp.blush.a = 0.8f;
  madeUp.eyeshadow = {1.f, 0.75f, 0.9f, 0.75f};
  madeUp.hasFreckles = true;
  madeUp.brows = BrowShape::Raised;
  madeUp.brow = {0.8f, 0.6f, 0.45f, 1};
  for (const FaceStyle& style : {plain, madeUp}) {
    Image face = DecodePng(PaintFace(style, false), "face");
    float s = float(style.size), eyeY = style.eyeY * s, half = style.eyeWidth * s / 2, tall = style.eyeHeight * s / 2;
    float mouthY = style.mouthY * s, mouth = style.mouthWidth * s / 2;
    int lighter = 0;
    for (int y = 0; y < face.size.y; ++y)
      for (int x = 0; x < face.size.x; ++x) {
        float fx = float(x), fy = float(y);
        bool isEye = std::abs(std::abs(fx - s / 2) - style.eyeApart * s) < half * 1.5f && std::abs(fy - eyeY) < tall;
        bool isMouth = std::abs(fx - s / 2) < mouth * 2 && fy > mouthY - mouth && fy < mouthY + mouth * 2.5f;
        if (isEye || isMouth) continue;
        const std::uint8_t* p = &face.pixels[std::size_t(y * face.size.x + x) * 4];
        float a = float(p[3]) / 255;
        auto over = [&](std::uint8_t paint, float skin) { return float(paint) / 255 * a + skin * (1 - a); };
        float seen = lightness(over(p[0], darkest.r), over(p[1], darkest.g), over(p[2], darkest.b));
        lighter += seen > lightness(darkest.r, darkest.g, darkest.b) + 0.01f;
      }
    EXPECT_EQ(lighter, 0);
  }
}

// A face line that the painter cannot follow names its field.
TEST(FaceRecipe, ABadLineIsAnErrorNamingItsField) {
  const std::string head = R"({"type": "Emotion1", "silhouette": "round", )";
  const std::string palette = R"("palette": ["#4C8EE6", "#9FD8FF", "#C9B6FF", "#E0607A", "#FFD34D"], )";
  const std::string tail = R"("styles": ["cute"], "currency": "FREE"})";
  struct Case {
    std::string line, expected;
  };
  const std::vector<Case> cases{
      {head + R"("pattern": "frown", )" + palette + tail, "Emotion1: pattern: no mouth \"frown\"; known: plain, smile"},
      {head + R"("palette": ["#4C8EE6"], )" + tail, "Emotion1: palette: a face needs five colours"},
      {head + palette + R"("trims": ["moustache"], )" + tail, "Emotion1: trims: no face trim \"moustache\""},
      {head + palette + R"("trims": ["angry", "worried"], )" + tail, "Emotion1: trims: a face has one kind of brows"},
      {head + palette + R"("measures": {"lashes": 9}, )" + tail, "Emotion1: measures.lashes: 9 is outside 0 to 6"},
      {R"({"type": "Emotion1", "silhouette": "square", )" + palette + tail,
       "Emotion1: silhouette: no emotion silhouette \"square\""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line);
    ScratchFolder scratch("face-recipe");
    fs::path content = scratch.Path() / "content";
    for (const char* file : {"recipes/figure.json", "recipes/items/styles.json", "recipes/items/emotion.json"}) {
      fs::create_directories((content / file).parent_path());
      std::ofstream(content / file, std::ios::binary) << Read(kContent / file);
    }
    std::istringstream text(Read(content / "recipes/items/emotion.json"));
    std::string lines;
    int number = 0;
    // Every face gets the bad line, so that each fails before it paints; the first is reported.
    for (std::string line; std::getline(text, line);) {
      std::string type = RecipeJson::parse(line)["type"];
      std::string bad = test.line;
      bad.replace(bad.find("Emotion1"), 8, type);
      lines += (++number == 1 ? line : bad) + "\n";
    }
    std::ofstream(content / "recipes/items/emotion.json", std::ios::binary) << lines;
    try {
      BakeItems(content, scratch.Path() / "out", {.only = {"emotion"}, .jobs = 2, .toolStamp = "test"});
      ADD_FAILURE() << "no error";
    } catch (const RecipeError& error) {
      EXPECT_THAT(error.what(), HasSubstr("emotion.json:2: " + test.expected));
    }
    EXPECT_FALSE(fs::exists(scratch.Path() / "out/catalogs")) << "a catalog was written";
  }
}

}  // namespace
}  // namespace sashay::bake
