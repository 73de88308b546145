#include "bake/items/item_bake.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <meshoptimizer.h>

#include "bake/bake.h"
#include "bake/figure.h"
#include "bake/items/item_pictures.h"
#include "bake/items/lighter.h"
#include "bake/items/registry.h"
#include "bake/manifest.h"
#include "catalog/category.h"
#include "engine/assets/image.h"
#include "engine/assets/model_data.h"
#include "engine/core/names.h"

namespace sashay::bake {
namespace {

constexpr int kShelfTriangles = 600;
constexpr int kIconPixels = 256;
constexpr float kShelfDetail = 0.45f;
// How closely a wearable's rings lie against the generators' full counts: six dressed figures share the catwalk.
// Dresses keep theirs: a dress stands off the hips and thighs, and between fewer columns its flat panels cut into
// the legs as they swing; so do the swim bottoms, whose legs and seat lie close on thighs that a dance folds.
constexpr float kWearableDensity = 0.7f;
// How far thinning may move a wearable's surface: about a pixel when a figure fills the screen's height.
constexpr float kWearableError = 0.003f;
const Color kFormColor(0.93f, 0.89f, 0.99f, 1);  // The shop's lilac, of stands and forms.

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RecipeError(fmt::format("{}: cannot be read", path.string()));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The families of the type names, and the base their ids count from.
struct Family {
  ItemType category;
  std::string_view prefix;
  int base;
  int typeGroup;  // Of hats and neck items; 0 elsewhere.
};
constexpr std::array<Family, 19> kFamilies{{
    {ItemType::Hat, "Hat", 100, 2},          {ItemType::Hat, "Bow", 200, 3},
    {ItemType::Hat, "Band", 300, 3},         {ItemType::Hat, "HeadPhone", 1100, 1},
    {ItemType::Bag, "Bag", 400, 0},          {ItemType::Emotion, "Emotion", 500, 0},
    {ItemType::Skirt, "Swim", 600, 0},       {ItemType::Glass, "Glass", 800, 0},
    {ItemType::Wing, "Wing", 1000, 0},       {ItemType::Neck, "Necklace", 1300, 1},
    {ItemType::Shirt, "Swim", 1600, 0},      {ItemType::Shirt, "Coat", 1700, 0},
    {ItemType::FullDress, "Dress", 1800, 0}, {ItemType::Shirt, "Shirt", 1900, 0},
    {ItemType::Skirt, "Trouser", 2700, 0},   {ItemType::Skirt, "Skirt", 2900, 0},
    {ItemType::Neck, "Scarf", 7000, 2},      {ItemType::Hair, "Hair", 7100, 0},
    {ItemType::Shoe, "Shoe", 7300, 0},
}};
constexpr int kNoneBase = 9000, kEmotionBaseId = 599;

struct Identity {
  int itemId = 0, typeGroup = 0;
};

Identity IdentityOf(const ItemCategory& category, std::string_view type) {
  if (type == "None") return {kNoneBase + int(category.itemType), 0};
  if (type == "EmotionBase") return {kEmotionBaseId, 0};
  std::size_t digits = type.find_first_of("0123456789");
  std::string_view prefix = type.substr(0, digits);
  int number = digits == std::string_view::npos ? 0 : std::stoi(std::string(type.substr(digits)));
  for (const Family& family : kFamilies)
    if (family.category == category.itemType && family.prefix == prefix)
      return {family.base + number, family.typeGroup};
  throw std::logic_error(fmt::format("no id family for the {} type {}", category.name, type));
}

// Every member of the category's enumeration, None first.
std::vector<std::string> TypeNames(const ItemCategory& category) {
  std::vector<std::string> names;
  VisitCategory(category.itemType, [&]<class E>(E) {
    for (int value = 0; value < kCategory<E>.typeCount; ++value) names.emplace_back(EnumName(static_cast<E>(value)));
  });
  return names;
}

// Style names and the scores they give, 0 to 5 for each theme they name and 0 for the others.
using Styles = std::map<std::string, std::array<int, kThemeCount>, std::less<>>;

int ThemeIndex(const Field& field, const std::string& name) {
  auto theme = ParseEnum<ThemePool>(name);
  if (!theme || EnumName(*theme) != name) field.Fail(fmt::format("\"{}\" is no theme", name));
  return int(*theme);
}

Styles ReadStyles(const std::filesystem::path& path, const RecipeJson& json) {
  Field root(path.string(), json);
  Styles styles;
  for (const std::string& name : root.Keys()) {
    Field style = root[name];
    std::array<int, kThemeCount> scores{};
    for (const std::string& theme : style.Keys())
      scores[std::size_t(ThemeIndex(style, theme))] = style[theme].Integer(0, 5);
    styles[name] = scores;
  }
  return styles;
}

// One item with everything its files and its record need.
struct ItemJob {
  std::unique_ptr<RecipeJson> json;
  std::optional<ItemLine> line;  // Not for None.
  std::string type;
  Identity identity;
  std::string currency;
  int price = 0;
  std::array<int, kThemeCount> scores{};
  std::string hash;  // Of what the files are made from.
  bool isCurrent = false;
  // Made on a worker, or read from the files that the line names instead:
  std::string wearable, shelf;
  std::string ownWearable, ownShelf;
};

struct CategoryJob {
  const ItemCategory* category = nullptr;
  std::vector<ItemJob> items;  // In the enumeration's order.
};

Wear ParseWear(const Field& field) {
  std::string name = field.String();
  if (name == "ModelType") return Wear::Model;
  if (name == "MaterialType") return Wear::Material;
  if (name == "AdvancedType") return Wear::Advanced;
  field.Fail(fmt::format("\"{}\" is no wear mode; known: ModelType, MaterialType, AdvancedType", name));
}

std::string_view WearName(Wear wear) {
  return wear == Wear::Model ? "ModelType" : wear == Wear::Material ? "MaterialType" : "AdvancedType";
}

const std::set<std::string_view> kLineKeys{"type",   "silhouette", "measures", "palette", "pattern", "trims",
                                           "styles", "scores",     "currency", "price",   "wear",    "files"};

// Reads and checks one line; a field that is wrong fails naming the file, the line, the item and the field.
// An artist's model in place of a baked one: it must load in the game, and a wearable must be this item.
std::string OwnModel(const Field& field, const std::filesystem::path& content, const ItemCategory& category,
                     const std::string& type, bool isWearable) {
  std::filesystem::path path = content / field.String();
  std::ifstream file(path, std::ios::binary);
  if (!file) field.Fail(fmt::format("{} cannot be read", path.string()));
  std::string bytes{std::istreambuf_iterator<char>(file), {}};
  try {
    ModelData model = DecodeGlb(bytes, path.string());
    if (isWearable) {
      const auto* item = model.nodes.empty() ? nullptr : &model.nodes[0].extras;
      if (!item || !item->contains("item") || item->at("item").value("type", "") != type ||
          item->at("item").value("itemType", "") != EnumName(category.itemType))
        field.Fail(fmt::format("its top node must carry the \"item\" extras of the {} {}", category.name, type));
    }
  } catch (const std::runtime_error& failure) {
    if (dynamic_cast<const RecipeError*>(&failure)) throw;
    field.Fail(failure.what());
  }
  return bytes;
}

ItemJob ReadItem(const ItemCategory& category, const std::string& file, int number, std::string_view text,
                 const Styles& styles, const std::vector<std::string>& typeNames,
                 const std::filesystem::path& content) {
  ItemJob job;
  std::string where = fmt::format("{}:{}", file, number);
  try {
    job.json = std::make_unique<RecipeJson>(RecipeJson::parse(text));
  } catch (const nlohmann::json::parse_error& failure) {
    throw RecipeError(fmt::format("{}: not JSON: {}", where, failure.what()));
  }
  Field first(where, *job.json);
  if (!job.json->is_object()) first.Fail("an item line must be a JSON object");
  job.type = first["type"].String();
  if (std::find(typeNames.begin(), typeNames.end(), job.type) == typeNames.end())
    first["type"].Fail(fmt::format("\"{}\" is no member of the {} enumeration", job.type, category.name));
  Field line(fmt::format("{}: {}", where, job.type), *job.json);
  for (const std::string& key : line.Keys())
    if (!kLineKeys.contains(key)) line[key].Fail(fmt::format("no such field; known: {}", fmt::join(kLineKeys, ", ")));
  job.identity = IdentityOf(category, job.type);

  if (job.type == "None") {
    // Nothing worn: it scores nothing and never reaches a shelf.
    for (std::string_view key : {"silhouette", "styles", "scores", "price"})
      if (line.Has(key)) line[key].Fail("None has no look, scores or price");
    job.currency = "FREE";
    job.price = -1;
    return job;
  }

  if (line.Has("files")) {
    Field files = line["files"];
    for (const std::string& key : files.Keys()) {
      if (key == "wearable")
        job.ownWearable = OwnModel(files[key], content, category, job.type, true);
      else if (key == "shelf")
        job.ownShelf = OwnModel(files[key], content, category, job.type, false);
      else
        files[key].Fail("no such file; known: wearable, shelf");
    }
  }
  ItemLine& item = job.line.emplace(line);
  item.category = &category;
  item.type = job.type;
  // With both models the line's own, no generator is needed.
  if (job.ownWearable.empty() || job.ownShelf.empty() || line.Has("silhouette"))
    item.silhouette = line["silhouette"].String();
  bool isSwimBottom = category.itemType == ItemType::Skirt && item.silhouette.starts_with("swim-");
  item.density = category.itemType == ItemType::FullDress || isSwimBottom ? 1 : kWearableDensity;
  for (const Field& colour : line["palette"].Items()) item.palette.push_back(colour.Colour());
  if (item.palette.empty()) line["palette"].Fail("needs at least one colour");
  if (line.Has("pattern")) item.pattern = line["pattern"].String();
  if (line.Has("trims"))
    for (const Field& trim : line["trims"].Items()) item.trims.push_back(trim.String());
  item.wear = category.wear;
  if (line.Has("wear")) {
    item.wear = ParseWear(line["wear"]);
    if (item.wear != category.wear && !category.allowsOtherWears)
      line["wear"].Fail(fmt::format("a {} is always worn as {}", category.name, WearName(category.wear)));
  }

  std::vector<Field> styleNames = line["styles"].Items();
  if (styleNames.empty()) line["styles"].Fail("needs at least one style, which gives the scores");
  for (const Field& style : styleNames) {
    auto found = styles.find(style.String());
    if (found == styles.end()) style.Fail(fmt::format("no style \"{}\" in styles.json", style.String()));
    for (int theme = 0; theme < kThemeCount; ++theme)
      job.scores[std::size_t(theme)] = std::max(job.scores[std::size_t(theme)], found->second[std::size_t(theme)]);
  }
  int scale = category.scoreMax / 5;
  for (int& score : job.scores) score *= scale;
  if (line.Has("scores")) {
    Field scores = line["scores"];
    for (const std::string& theme : scores.Keys())
      job.scores[std::size_t(ThemeIndex(scores, theme))] = scores[theme].Integer(0, category.scoreMax);
  }

  Field currency = line["currency"];
  job.currency = currency.String();
  auto parsed = ParseEnum<Currency>(job.currency);
  if (!parsed || EnumName(*parsed) != job.currency)
    currency.Fail(
        fmt::format("\"{}\" is no currency; known: FREE, COIN, ADS, Event, ACHIEVEMENT, SPECIALEVENT", job.currency));
  if (*parsed == Currency::COIN) {
    job.price = line["price"].Integer(50, 600);
  } else if (line.Has("price")) {
    // Items that are not bought cost nothing, or stay off the shelves with -1.
    job.price = line["price"].Integer(-1, 0);
  }
  return job;
}

// A category's lines may be spread over several files, `<name>.json` and `<name>.<family>.json` (shirt.coat.json).
CategoryJob ReadCategory(const ItemCategory& category, const std::vector<std::filesystem::path>& recipes,
                         const Styles& styles, const std::filesystem::path& content) {
  CategoryJob job{&category, {}};
  std::vector<std::string> typeNames = TypeNames(category);
  std::map<std::string, std::pair<std::string, int>> lineOf;  // Where each type was read: file and line.
  std::vector<ItemJob> read;
  for (const std::filesystem::path& recipe : recipes) {
    std::istringstream text(ReadText(recipe));
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
      if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
      ItemJob item = ReadItem(category, recipe.string(), number, line, styles, typeNames, content);
      if (auto [at, isNew] = lineOf.try_emplace(item.type, recipe.string(), number); !isNew) {
        const auto& [file, first] = at->second;
        std::string where =
            file == recipe.string() ? fmt::format("on line {}", first) : fmt::format("in {}:{}", file, first);
        throw RecipeError(fmt::format("{}:{}: {}: type: listed already {}", recipe.string(), number, item.type, where));
      }
      read.push_back(std::move(item));
    }
  }
  std::vector<std::string> missing;
  for (const std::string& name : typeNames)
    if (!lineOf.contains(name)) missing.push_back(name);
  if (!missing.empty())
    throw RecipeError(fmt::format("{}: no line for {}", recipes.front().string(), fmt::join(missing, ", ")));
  // The catalog lists the items in the enumeration's order, None first.
  for (const std::string& name : typeNames)
    for (ItemJob& item : read)
      if (item.type == name) job.items.push_back(std::move(item));
  return job;
}

std::string Address(std::string_view kind, const ItemCategory& category, std::string_view type,
                    std::string_view extension) {
  return fmt::format("{}/{}/{}.{}", kind, category.name, type, extension);
}

Json ItemExtras(const ItemCategory& category, const ItemJob& job, Wear wear, const ItemModel* made) {
  Json item{{"itemType", EnumName(category.itemType)},
            {"type", job.type},
            {"wearType", WearName(wear)},
            {"itemId", job.identity.itemId},
            {"typeGroup", job.identity.typeGroup},
            {"isHideBody", made && made->isHideBody},
            {"isHideUpperArm", made && made->isHideUpperArm},
            {"isHideLowerArm", made && made->isHideLowerArm},
            {"speed", 0}};
  if (made && !made->mate.empty()) item["mate"] = made->mate;
  if (made && !made->mateClose.empty()) item["mateClose"] = made->mateClose;
  return item;
}

// The pieces as one mesh, a part for each material that they use.
BakedMesh Merge(std::string name, const std::vector<ItemModel::Piece>& pieces, std::size_t materials, bool isSkinned,
                const Field& where) {
  BakedMesh mesh{std::move(name), {}, isSkinned};
  for (std::size_t material = 0; material < materials; ++material) {
    Shape shape;
    for (const ItemModel::Piece& piece : pieces)
      if (piece.material == int(material)) shape.Append(piece.shape);
    if (!shape.indices.empty()) mesh.parts.push_back({std::move(shape), int(material)});
  }
  for (const ItemModel::Piece& piece : pieces)
    if (piece.material < 0 || std::size_t(piece.material) >= materials)
      where.Fail(fmt::format("the generator gave a piece the material {}, of {}", piece.material, materials));
  return mesh;
}

BakedModel Wearable(const ItemCategory& category, const ItemJob& job, const ItemModel* made, const FigureRig& rig) {
  BakedModel model;
  Wear wear = job.line ? job.line->wear : category.wear;
  model.nodes.push_back({job.type, -1, {}, -1, {{"item", ItemExtras(category, job, wear, made)}}});
  if (!made) return model;
  model.materials = made->materials;
  model.images = made->images;
  if (made->pieces.empty()) return model;
  if (wear == Wear::Advanced) {
    // A copy of the figure's skeleton under the item, so that the body's clips move it in step.
    const BakedModel& figure = rig.Figure();
    std::map<int, int> copied{{0, 0}};
    for (int joint : rig.Joints()) {
      const BakedNode& bone = figure.nodes[std::size_t(joint)];
      int parent = copied.contains(bone.parent) ? copied[bone.parent] : 0;
      copied[joint] = int(model.nodes.size());
      model.joints.push_back(int(model.nodes.size()));
      model.nodes.push_back({bone.name, parent, bone.pose, -1, Json::object()});
    }
    model.meshes.push_back(Merge(job.type + "Mesh", made->pieces, made->materials.size(), true, job.line->line));
    model.nodes.push_back({job.type + "Mesh", 0, {}, 0, Json::object()});
  } else {
    model.meshes.push_back(Merge(job.type, made->pieces, made->materials.size(), false, job.line->line));
    model.nodes[0].mesh = 0;
  }
  return model;
}

// A low round stand in the shop's lilac, with a rim; its top at `top`.
Shape Stand(float radius, float top) {
  std::vector<Ring> rings{
      {{0, 0, 0}, radius, radius}, {{0, top * 0.8f, 0}, radius, radius}, {{0, top, 0}, radius * 0.92f, radius * 0.92f}};
  LoftOptions options;
  options.segments = 20;
  options.endPole = Vec3(0, top, 0);
  return Loft(rings, options);
}

// Fewer triangles, the shape kept as far as the budget allows.
void Simplify(Shape& shape, std::size_t triangles) {
  if (shape.Triangles() <= triangles) return;
  std::vector<std::uint32_t> indices(shape.indices.size());
  std::size_t target = triangles * 3;
  auto careful = [&](float error) {
    return meshopt_simplify(indices.data(), shape.indices.data(), shape.indices.size(), &shape.vertices[0].position.x,
                            shape.vertices.size(), sizeof(Vertex), target, error, 0, nullptr);
  };
  std::size_t count = careful(0.1f);
  // Apart pieces (beads, knots, straps) and seams hold the careful way back at a small error. Allowed a large one
  // it still keeps the pieces apart and each on its own points, only plainer; the sloppy way, which welds pieces
  // together and drops small ones, is the last resort.
  if (count > target) count = careful(1.f);
  if (count > target)
    count = meshopt_simplifySloppy(indices.data(), shape.indices.data(), shape.indices.size(),
                                   &shape.vertices[0].position.x, shape.vertices.size(), sizeof(Vertex), target, 1.f,
                                   nullptr);
  indices.resize(count);
  // Only the vertices that are still used.
  std::vector<std::uint32_t> remap(shape.vertices.size());
  std::size_t used =
      meshopt_optimizeVertexFetchRemap(remap.data(), indices.data(), indices.size(), shape.vertices.size());
  std::vector<Vertex> vertices(used);
  for (std::size_t i = 0; i < shape.vertices.size(); ++i)
    if (remap[i] != ~0u) vertices[remap[i]] = shape.vertices[i];
  for (std::uint32_t& index : indices) index = remap[index];
  shape.vertices = std::move(vertices);
  shape.indices = std::move(indices);
}

// A soft head on a neck, where the figure's head would be, for hats, hair and glasses to sit on.
Shape HeadForm(const ItemCategory& category, const FigureRig& rig) {
  Vec3 centre = rig.Holder("hairHolder") - rig.Holder(category.holder);
  EllipsoidOptions options;
  options.rings = 7;
  options.segments = 12;
  Shape form = Ellipsoid(centre, {0.2f, 0.205f, 0.185f}, options);
  std::vector<Ring> neck{{centre - Vec3(0, 0.17f, 0), 0.05f, 0.05f}, {centre - Vec3(0, 0.3f, 0), 0.06f, 0.06f}};
  LoftOptions loft;
  loft.segments = 10;
  form.Append(Loft(neck, loft));
  return form;
}

// The triangles of a layer that its picture paints somewhere: a cut-out sleeve or neckline shows no cloth.
Shape PaintedPart(const Shape& layer, const Image& picture) {
  auto alpha = [&](Vec2 uv) {
    int x = std::clamp(int(uv.x * float(picture.size.x)), 0, picture.size.x - 1);
    int y = std::clamp(int(uv.y * float(picture.size.y)), 0, picture.size.y - 1);
    return picture.pixels[std::size_t((y * picture.size.x + x) * 4 + 3)];
  };
  Shape painted;
  painted.vertices = layer.vertices;
  for (std::size_t t = 0; t + 2 < layer.indices.size(); t += 3) {
    std::array<Vec2, 3> uvs{};
    for (int corner = 0; corner < 3; ++corner) uvs[std::size_t(corner)] = layer.vertices[layer.indices[t + corner]].uv;
    Vec2 middle = (uvs[0] + uvs[1] + uvs[2]) / 3.f;
    if (std::max({alpha(uvs[0]), alpha(uvs[1]), alpha(uvs[2]), alpha(middle)}) >= 128)
      painted.indices.insert(painted.indices.end(), layer.indices.begin() + std::ptrdiff_t(t),
                             layer.indices.begin() + std::ptrdiff_t(t + 3));
  }
  return painted;
}

// A material-mode item on a form: the figure's own layer that it paints, in its material, over a mannequin of the
// body beneath in the stand's lilac, so that what the cut leaves open shows the form and not a hollow.
ItemModel OnLayerForm(const ItemCategory& category, const ItemModel& made, const FigureRig& rig) {
  ItemModel form = made;
  int mate = -1;
  for (std::size_t i = 0; i < made.materials.size(); ++i)
    if (made.materials[i].name == made.mate) mate = int(i);
  if (mate < 0) throw std::invalid_argument(fmt::format("the item has no material \"{}\"", made.mate));
  std::optional<Image> picture;
  int image = made.materials[std::size_t(mate)].image;
  if (image >= 0 && std::size_t(image) < made.images.size()) picture = DecodePng(made.images[std::size_t(image)], "");
  auto take = [&](std::string_view mesh, std::size_t part, int material) {
    for (const BakedMesh& candidate : rig.Figure().meshes)
      if (candidate.name == mesh && part < candidate.parts.size())
        form.Add(material == mate && picture ? PaintedPart(candidate.parts[part].shape, *picture)
                                             : candidate.parts[part].shape,
                 material);
  };
  if (category.itemType == ItemType::Emotion) {
    take("SkinHead", 0, form.Material("Skin", rig.Figure().materials[0].color));
    take("headMesh", 0, mate);
    return form;
  }
  int mannequin = form.Material("Form", kFormColor);
  bool isUpper = category.itemType == ItemType::Shirt;
  for (std::string_view side : {"Right", "Left"})
    for (std::string_view piece : isUpper ? std::array{"ArmUp", "ArmDown"} : std::array{"LegUp", "LegDown"})
      take(fmt::format("Skin{}{}", side, piece), 0, mannequin);
  take("Leotard", 0, mannequin);
  if (isUpper) {
    take("SkinBody", 0, mannequin);
    take("bodyTopMesh", 0, mate);
    for (auto mesh : {"rightArmUpMesh", "rightArmDownMesh", "leftArmUpMesh", "leftArmDownMesh"}) take(mesh, 0, mate);
  } else {
    take("bodyTopMesh", 1, mate);
    for (auto mesh : {"rightLegUpMesh", "rightLegDownMesh", "leftLegUpMesh", "leftLegDownMesh"}) take(mesh, 0, mate);
  }
  return form;
}

BakedModel ShelfModel(const ItemCategory& category, const ItemJob& job, const ItemModel* given, const FigureRig& rig) {
  BakedModel model;
  model.nodes.push_back({job.type + "Shelf", -1, {}, -1, Json::object()});
  std::optional<ItemModel> onForm;
  if (given && given->pieces.empty() && !given->mate.empty()) onForm = OnLayerForm(category, *given, rig);
  const ItemModel* made = onForm ? &*onForm : given;
  if (!made || made->pieces.empty()) return model;
  model.materials = made->materials;
  model.images = made->images;
  int standMaterial = int(model.materials.size());
  model.materials.push_back({"Stand", kFormColor, -1, BakedMaterial::Blend::Opaque, false, Json{{"outline", true}}});

  Shape form;
  if (category.isShownOnHead) {
    // The form is mostly under the item: a plainer one leaves the item more of the budget.
    form = HeadForm(category, rig);
    Simplify(form, form.Triangles() * 3 / 5);
    form.ComputeNormals();
  }
  Bounds bounds;
  for (const ItemModel::Piece& piece : made->pieces)
    for (const Vertex& vertex : piece.shape.vertices) bounds.Include(vertex.position);
  for (const Vertex& vertex : form.vertices) bounds.Include(vertex.position);
  Vec3 size = bounds.max - bounds.min;
  float scale = std::min(1.f, 0.36f / std::max({size.x, size.y, size.z, 1e-3f}));
  float standTop = 0.04f;
  Vec3 center = (bounds.min + bounds.max) / 2.f;
  Shape stand = Stand(std::max(0.1f, 0.42f * scale * std::max(size.x, size.z)), standTop);
  // The item's pieces, one a material, placed on the stand and thinned until they fit the budget beside it.
  std::vector<ItemModel::Piece> pieces;
  for (std::size_t material = 0; material < made->materials.size(); ++material) {
    Shape merged;
    for (const ItemModel::Piece& piece : made->pieces)
      if (piece.material == int(material)) merged.Append(piece.shape);
    for (Vertex& vertex : merged.vertices) {
      vertex.position = (vertex.position - Vec3(center.x, bounds.min.y, center.z)) * scale + Vec3(0, standTop, 0);
      vertex.joints = {0, 0};
      vertex.weights = {1, 0};
    }
    if (!merged.indices.empty()) pieces.push_back({std::move(merged), int(material)});
  }
  for (Vertex& vertex : form.vertices)
    vertex.position = (vertex.position - Vec3(center.x, bounds.min.y, center.z)) * scale + Vec3(0, standTop, 0);
  stand.Append(form);
  std::size_t budget = kShelfTriangles - 1 - stand.Triangles();
  for (int round = 0; round < 4; ++round) {
    std::size_t triangles = 0;
    for (const ItemModel::Piece& piece : pieces) triangles += piece.shape.Triangles();
    if (triangles <= budget) break;
    for (ItemModel::Piece& piece : pieces)
      Simplify(piece.shape, std::max<std::size_t>(1, piece.shape.Triangles() * budget * 9 / (triangles * 10)));
  }
  std::size_t triangles = 0;
  for (const ItemModel::Piece& piece : pieces) triangles += piece.shape.Triangles();
  // Thinning keeps a subset of the points, so the lowest may have risen off the stand: set it down again. On a
  // head form the form holds the item up instead.
  if (form.vertices.empty()) {
    float lowest = kInfinity;
    for (const ItemModel::Piece& piece : pieces)
      for (const Vertex& vertex : piece.shape.vertices) lowest = std::min(lowest, vertex.position.y);
    if (lowest < kInfinity && lowest > standTop)
      for (ItemModel::Piece& piece : pieces)
        for (Vertex& vertex : piece.shape.vertices) vertex.position.y -= lowest - standTop;
  }
  if (triangles > budget)
    job.line->Fail("silhouette", fmt::format("its shelf model keeps {} triangles, over the {} left beside the stand",
                                             triangles, budget));
  pieces.push_back({std::move(stand), standMaterial});
  model.meshes.push_back(Merge(job.type + "Shelf", pieces, model.materials.size(), false, job.line->line));
  model.nodes[0].mesh = 0;
  return model;
}

void MakeFiles(const ItemCategory& category, ItemJob& job, const FigureRig& rig) {
  if (!job.ownWearable.empty() && !job.ownShelf.empty()) {
    job.wearable = job.ownWearable;
    job.shelf = job.ownShelf;
    return;
  }
  std::optional<ItemModel> made;
  if (job.line) {
    try {
      made = ItemGenerators::Find(*job.line)(*job.line, rig);
      JoinColours(*made);
      // Cloth grown from the body bends with it ring by ring, and must keep them; hair follows the head alone.
      if (job.line->wear != Wear::Advanced || category.itemType == ItemType::Hair) ThinPieces(*made, kWearableError);
    } catch (const std::invalid_argument& failure) {
      job.line->line.Fail(failure.what());
    }
    Wear wear = job.line->wear;
    if (wear == Wear::Material && made->mate.empty())
      job.line->Fail("silhouette", "a material-mode item needs the material its layer takes");
    if (wear != Wear::Material && made->pieces.empty()) job.line->Fail("silhouette", "the generator made nothing");
  }
  const ItemModel* model = made ? &*made : nullptr;
  // A model that cannot be written (a vertex that is not a number) is the line's fault.
  auto write = [&](const BakedModel& baked) {
    try {
      return WriteGlb(baked);
    } catch (const std::invalid_argument& failure) {
      if (!job.line) throw;
      job.line->Fail("silhouette", failure.what());
    }
  };
  job.wearable = job.ownWearable.empty() ? write(Wearable(category, job, model, rig)) : job.ownWearable;
  if (!job.ownShelf.empty()) {
    job.shelf = job.ownShelf;
    return;
  }
  // The shelf model is made again with less detail, and thinned further only where that is not enough.
  std::optional<ItemModel> light;
  if (job.line) {
    ItemLine lighter = *job.line;
    lighter.detail = kShelfDetail;
    lighter.density = 1;
    light = ItemGenerators::Find(lighter)(lighter, rig);
    JoinColours(*light);
  }
  job.shelf = write(ShelfModel(category, job, light ? &*light : nullptr, rig));
}

// Makes each of `count` things on `jobs` worker threads and hands them to `finish` on this thread, in index order.
// The workers run at most `ahead` things past the one being finished, so that few made things wait in memory. The
// first failure by index is thrown once all have stopped, and nothing after it is finished.
void MakeAndFinish(std::size_t count, int jobs, std::size_t ahead, const std::function<void(std::size_t)>& make,
                   const std::function<void(std::size_t)>& finish) {
  std::vector<std::exception_ptr> failures(count);
  std::vector<bool> made(count, false);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t next = 0, finished = 0;
  bool isStopping = false;
  auto worker = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return isStopping || next >= count || next < finished + ahead; });
        if (isStopping || next >= count) return;
        i = next++;
      }
      try {
        make(i);
      } catch (...) {
        failures[i] = std::current_exception();
      }
      {
        std::lock_guard lock(mutex);
        made[i] = true;
      }
      changed.notify_all();
    }
  };
  int threads = jobs > 0 ? jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  {
    std::vector<std::jthread> pool;
    for (int t = 0; t < std::min<int>(threads, int(count)); ++t) pool.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return bool(made[i]); });
      }
      if (!failures[i]) try {
          finish(i);
        } catch (...) {
          failures[i] = std::current_exception();
        }
      {
        std::lock_guard lock(mutex);
        finished = i + 1;
        isStopping = bool(failures[i]);
      }
      changed.notify_all();
      if (failures[i]) break;
    }
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

std::string CatalogLine(const ItemCategory& category, const ItemJob& job) {
  nlohmann::ordered_json record{
      {"type", job.type}, {"itemId", job.identity.itemId}, {"currency", job.currency}, {"price", job.price}};
  if (category.itemType == ItemType::Hat || category.itemType == ItemType::Neck)
    record["typeGroup"] = job.identity.typeGroup;
  nlohmann::ordered_json mappings = nlohmann::ordered_json::array();
  for (int theme = 0; theme < kThemeCount; ++theme)
    mappings.push_back({{"theme", EnumName(static_cast<ThemePool>(theme))}, {"score", job.scores[std::size_t(theme)]}});
  record["mappingList"] = mappings;
  record["afDeco"] = Address("models/shelf", category, job.type, "glb");
  record["afItem"] = Address("models/items", category, job.type, "glb");
  return record.dump() + "\n";
}

}  // namespace

ItemBakeReport BakeItems(const std::filesystem::path& content, const std::filesystem::path& out,
                         const ItemBakeOptions& options) {
  std::mutex telling;  // Workers tell of their items as they finish.
  auto tell = [&](std::string_view what) {
    std::lock_guard lock(telling);
    if (options.progress) options.progress(what);
  };
  std::filesystem::path folder = content / "recipes" / "items";
  std::filesystem::path figurePath = content / "recipes" / "figure.json";
  std::filesystem::path stylesPath = folder / "styles.json";

  // Every recipe is read and checked before anything is made.
  std::string figureText = ReadText(figurePath), stylesText = ReadText(stylesPath);
  RecipeJson stylesJson = ReadRecipe(stylesPath.string());
  Styles styles = ReadStyles(stylesPath, stylesJson);
  std::vector<CategoryJob> categories;
  Field top(folder.string(), stylesJson);
  for (const std::string& name : options.only) FindItemCategory(name, top);
  std::map<std::string, std::vector<std::filesystem::path>> recipes;  // By category.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json" && entry.path() != stylesPath) {
      std::string stem = entry.path().stem().string();
      recipes[stem.substr(0, stem.find('.'))].push_back(entry.path());
    }
  for (auto& [name, files] : recipes) {
    Field where(files.front().string(), stylesJson);
    const ItemCategory& category = FindItemCategory(name, where);
    if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), name) == options.only.end())
      continue;
    std::sort(files.begin(), files.end());
    categories.push_back(ReadCategory(category, files, styles, content));
  }
  for (const std::string& name : options.only)
    if (std::none_of(categories.begin(), categories.end(), [&](const auto& c) { return c.category->name == name; }))
      throw RecipeError(fmt::format("{}: no recipe for the category \"{}\"", folder.string(), name));

  RecipeJson figureJson = ReadRecipe(figurePath.string());
  BakedModel figure = BakeFigure(Field(figurePath.string(), figureJson));
  FigureRig rig(figure);

  Manifest manifest(out / "bake-manifest.json");
  std::vector<std::pair<CategoryJob*, ItemJob*>> work;
  ItemBakeReport report;
  for (CategoryJob& category : categories)
    for (ItemJob& item : category.items) {
      // Prices and scores reach only the catalog, which is always written anew.
      RecipeJson look = *item.json;
      for (const char* key : {"styles", "scores", "currency", "price"}) look.erase(key);
      item.hash = HashOf(
          {options.toolStamp, figureText, category.category->name, look.dump(), item.ownWearable, item.ownShelf});
      std::vector<std::string> files{Address("models/items", *category.category, item.type, "glb"),
                                     Address("models/shelf", *category.category, item.type, "glb")};
      if (item.type != "None") files.push_back(Address("icons", *category.category, item.type, "png"));
      item.isCurrent = std::all_of(files.begin(), files.end(), [&](const std::string& file) {
        return manifest.IsCurrent(file, item.hash, out / file);
      });
      if (item.isCurrent) {
        ++report.kept;
      } else {
        work.emplace_back(&category, &item);
        for (const std::string& file : files) manifest.Forget(file);
      }
    }

  tell(fmt::format("{} items to make, {} current", work.size(), report.kept));
  if (!work.empty()) manifest.Write();

  // Items are made on workers and written on this thread, where the pictures' GL context lives, each as soon as
  // it is made, so that only the few in flight are held in memory.
  std::optional<ItemStudio> studio;
  auto openStudio = [&] {
    if (!studio) studio.emplace(WriteGlb(figure));
    return &*studio;
  };
  int threads = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  MakeAndFinish(
      work.size(), options.jobs, std::size_t(2 * threads),
      [&](std::size_t i) { MakeFiles(*work[i].first->category, *work[i].second, rig); },
      [&](std::size_t i) {
        auto [category, item] = work[i];
        const ItemCategory& kind = *category->category;
        std::string wearable = Address("models/items", kind, item->type, "glb");
        std::string shelf = Address("models/shelf", kind, item->type, "glb");
        WriteIfChanged(out / wearable, item->wearable);
        WriteIfChanged(out / shelf, item->shelf);
        manifest.Record(wearable, item->hash);
        manifest.Record(shelf, item->hash);
        if (item->type != "None") {
          std::string icon = Address("icons", kind, item->type, "png");
          WriteIfChanged(out / icon, openStudio()->Icon(kind, item->wearable, wearable, kIconPixels));
          manifest.Record(icon, item->hash);
        }
        item->wearable = item->shelf = {};
        item->wearable.shrink_to_fit();
        item->shelf.shrink_to_fit();
        ++report.baked;
        tell(fmt::format("[{}/{}] {} {}", i + 1, work.size(), kind.name, item->type));
      });

  for (const CategoryJob& category : categories) {
    const ItemCategory& kind = *category.category;
    std::string catalog, icons;
    for (const ItemJob& item : category.items) {
      catalog += CatalogLine(kind, item);
      if (item.type != "None")
        icons +=
            nlohmann::ordered_json{{"type", item.type}, {"icon", Address("icons", kind, item.type, "png")}}.dump() +
            "\n";
    }
    std::filesystem::path catalogPath = out / "catalogs" / fmt::format("{}.json", kind.name);
    WriteIfChanged(catalogPath, catalog);
    WriteIfChanged(out / "catalogs" / fmt::format("{}_icons.json", kind.name), icons);
    report.catalogs.push_back(catalogPath.string());
  }
  manifest.Write();

  if (!options.sheets.empty()) {
    for (const CategoryJob& category : categories) {
      const ItemCategory& kind = *category.category;
      std::vector<SheetItem> items, shelves;
      for (const ItemJob& item : category.items) {
        items.push_back({item.type, ReadText(out / Address("models/items", kind, item.type, "glb"))});
        if (item.type != "None")
          shelves.push_back({item.type, ReadText(out / Address("models/shelf", kind, item.type, "glb"))});
      }
      std::filesystem::path sheet = options.sheets / fmt::format("{}.png", kind.name);
      WriteIfChanged(sheet, openStudio()->Sheet(kind, items));
      std::filesystem::path gallery = options.sheets / fmt::format("{}-shelf.png", kind.name);
      WriteIfChanged(gallery, openStudio()->Gallery(kind, shelves));
      tell(fmt::format("sheets {} and {}", sheet.string(), gallery.string()));
    }
  }
  return report;
}

}  // namespace sashay::bake
