// Faces: painted layers that the figure's head takes, an open-eyes picture and its closed-eyes twin for the blink.
//
// A line's silhouette names the eyes, its pattern the mouth ("plain" is the small smile), and its palette five
// colours: the iris, the foot of the iris's gradient, the eyeshadow, the lips and the accent (stickers, glitter,
// face paint, snowflakes). Trims add brows and make-up; the measure "lashes" fans long lashes over each lid.

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake/items/registry.h"
#include "bake/painter.h"

namespace sashay::bake {
namespace {

template <class T>
struct Named {
  std::string_view name;
  T value;
};

constexpr std::array<Named<MouthShape>, 9> kMouths{{{"plain", MouthShape::Smile},
                                                    {"smile", MouthShape::Smile},
                                                    {"laugh", MouthShape::Laugh},
                                                    {"pout", MouthShape::Pout},
                                                    {"tongue", MouthShape::Tongue},
                                                    {"oh", MouthShape::Oh},
                                                    {"cat", MouthShape::Cat},
                                                    {"grin", MouthShape::Grin},
                                                    {"shy", MouthShape::Shy}}};

const std::set<std::string_view, std::less<>> kTrims{
    "raised",       "angry",     "worried",  "rosy",       "bare",       "freckles",
    "beautyMark",   "glitter",   "tears",    "sportPaint", "snowflakes", "starSticker",
    "heartSticker", "eyeshadow", "lipstick", "kohl",       "wink"};

constexpr std::size_t kColours = 5;

// The deep rim and top of an iris: its own hue, much darker.
Color Deep(Color iris) { return {iris.r * 0.32f, iris.g * 0.3f, iris.b * 0.42f + 0.04f, 1}; }

FaceStyle StyleOf(const ItemLine& item, EyeShape eyes) {
  if (item.palette.size() != kColours)
    item.Fail("palette", "a face needs five colours: iris, the iris's foot, eyeshadow, lips and accent");
  for (const std::string& trim : item.trims)
    if (!kTrims.contains(trim))
      item.Fail("trims", fmt::format("no face trim \"{}\"; known: {}", trim, fmt::join(kTrims, ", ")));
  FaceStyle style;
  style.eyes = eyes;
  style.mouthWidth = 0.1f;  // Wider than the figure's own, so that an expression reads on a small icon.
  style.iris = item.Colour(0);
  style.irisDeep = Deep(style.iris);
  style.irisLow = item.Colour(1);
  style.mouth = item.Colour(3);
  style.accent = item.Colour(4);
  style.isWinking = item.HasTrim("wink");
  style.lashes = int(item.Measure("lashes", 0, 0, 6) + 0.5f);

  auto mouth = std::find_if(kMouths.begin(), kMouths.end(), [&](const auto& m) { return m.name == item.pattern; });
  if (mouth == kMouths.end()) {
    std::vector<std::string_view> names;
    for (const auto& m : kMouths) names.push_back(m.name);
    item.Fail("pattern", fmt::format("no mouth \"{}\"; known: {}", item.pattern, fmt::join(names, ", ")));
  }
  style.lips = mouth->value;

  int brows = item.HasTrim("raised") + item.HasTrim("angry") + item.HasTrim("worried");
  if (brows > 1) item.Fail("trims", "a face has one kind of brows: raised, angry or worried");
  if (item.HasTrim("raised")) style.brows = BrowShape::Raised;
  if (item.HasTrim("angry")) style.brows = BrowShape::Angry;
  if (item.HasTrim("worried")) style.brows = BrowShape::Worried;
  if (item.HasTrim("rosy")) style.blush.a = 0.8f;
  if (item.HasTrim("bare")) style.blush.a = 0;
  if (item.HasTrim("starSticker") && item.HasTrim("heartSticker"))
    item.Fail("trims", "a face has one cheek sticker: a star or a heart");
  if (item.HasTrim("starSticker")) style.sticker = Sticker::Star;
  if (item.HasTrim("heartSticker")) style.sticker = Sticker::Heart;

  Color makeup = item.Colour(2);
  if (item.HasTrim("eyeshadow")) style.eyeshadow = {makeup.r, makeup.g, makeup.b, 0.5f};
  if (item.HasTrim("lipstick")) style.lipstick = item.Colour(3);
  if (item.HasTrim("kohl")) style.kohl = {0.1f, 0.07f, 0.16f, 1};
  style.hasFreckles = item.HasTrim("freckles");
  style.hasBeautyMark = item.HasTrim("beautyMark");
  style.hasGlitter = item.HasTrim("glitter");
  style.hasTears = item.HasTrim("tears");
  style.hasSportPaint = item.HasTrim("sportPaint");
  style.hasSnowflakes = item.HasTrim("snowflakes");
  return style;
}

ItemModel Face(const ItemLine& item, EyeShape eyes) {
  FaceStyle style = StyleOf(item, eyes);
  ItemModel model;
  model.images.push_back(PaintFace(style, false));
  model.images.push_back(PaintFace(style, true));
  // Laid over the skin as the figure's own face is: see-through, without a rim or an outline of its own.
  Json extras{{"rim", 0}, {"outline", false}};
  model.materials.push_back({"Face", kWhite, 0, BakedMaterial::Blend::Transparent, false, extras});
  model.materials.push_back({"FaceClosed", kWhite, 1, BakedMaterial::Blend::Transparent, false, extras});
  model.mate = "Face";
  model.mateClose = "FaceClosed";
  return model;
}

ItemGenerator Eyes(EyeShape eyes) {
  return [eyes](const ItemLine& item, const FigureRig&) { return Face(item, eyes); };
}

}  // namespace

const ItemGenerators kEmotion("emotion", {{"almond", Eyes(EyeShape::Almond)},
                                          {"round", Eyes(EyeShape::Round)},
                                          {"sleepy", Eyes(EyeShape::Sleepy)},
                                          {"cat", Eyes(EyeShape::Cat)},
                                          {"star", Eyes(EyeShape::Star)},
                                          {"heart", Eyes(EyeShape::Heart)},
                                          {"happy", Eyes(EyeShape::Happy)},
                                          {"laugh", Eyes(EyeShape::Laugh)}});

}  // namespace sashay::bake
