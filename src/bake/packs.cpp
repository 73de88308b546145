/*
 * Turns the lines of effects.json and packs.json into effect models, one picture a pack and the
 * list catalogs/packs.json. Each line goes through a reader that checks its fields and returns a
 * job for the later steps. Effects come first, since packs name them, and are loaded through the
 * engine as a trial. Packs are also checked against the item catalogs and the baked figure, so
 * both must be in the output folder beforehand. A manifest of input hashes decides which pictures
 * are painted again, while models are compared byte for byte.
 */
#include "bake/packs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "bake/bake.h"
#include "bake/glb_writer.h"
#include "bake/manifest.h"
#include "bake/packs_pictures.h"
#include "bake/recipe.h"
#include "catalog/category.h"
#include "engine/assets/model_data.h"
#include "engine/core/names.h"
#include "engine/core/time.h"
#include "engine/render/model_instance.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace sashay::bake {
namespace {

constexpr int kIconPixels = 256, kSpritePixels = 128;
// What a pack is, as the game's list names it.
enum class StyleType { Title, OutfitPack, Effect };
// The star road's milestones; its rows fill their progress lines by these.
constexpr std::array<int, 16> kMilestones{5, 30, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 325, 375, 450, 500};

// The lines of a file with one JSON object a line, numbered from 1; blank lines are skipped.
struct Line {
  // Blank lines are counted though they are skipped, so this is the line's place in the file as an
  // editor shows it.
  int number = 0;
  std::string where;  // "file:line"
  // The line as written. An effect's text goes into the picture hash of the packs that give it.
  std::string text;
  // Held by pointer, so that the parsed value stays at one address while the vector of lines
  // grows.
  std::unique_ptr<RecipeJson> json;
};

// An empty file gives no lines. The first bad line stops the reading with a RecipeError that
// starts with its file and number.
std::vector<Line> ReadLines(const std::filesystem::path& path) {
  std::istringstream text(ReadBytes(path));
  std::vector<Line> lines;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    // True for an empty line as well, since all_of holds over no characters, and for a lone
    // carriage return that getline leaves behind.
    if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); })) continue;
    Line read{number, fmt::format("{}:{}", path.string(), number), line, nullptr};
    try {
      read.json = std::make_unique<RecipeJson>(RecipeJson::parse(line));
    } catch (const nlohmann::json::parse_error& failure) {
      throw RecipeError(fmt::format("{}: not JSON: {}", read.where, failure.what()));
    }
    if (!read.json->is_object()) throw RecipeError(fmt::format("{}: a line must be a JSON object", read.where));
    lines.push_back(std::move(read));
  }
  return lines;
}

// Catches a misspelt optional field, which would otherwise be passed over in silence and leave its
// default in force.
void OnlyKeys(const Field& line, const std::set<std::string_view>& known) {
  for (const std::string& key : line.Keys())
    if (!known.contains(key)) line[key].Fail(fmt::format("no such field; known: {}", fmt::join(known, ", ")));
}

template <class E>
E EnumField(const Field& field) {
  // The name must survive the way there and back, so whatever other spellings ParseEnum may take,
  // only the exact name passes. BakePacks and CheckList rely on this when they compare the types
  // and currencies as plain strings.
  std::string name = field.String();
  auto parsed = ParseEnum<E>(name);
  if (!parsed || EnumName(*parsed) != name) field.Fail(fmt::format("\"{}\" names no {}", name, TypeName<E>()));
  // Fail must not return: a name that did not parse would leave nothing here to dereference.
  return *parsed;
}

// ---- Effects

struct EffectJob {
  std::string name, sprite, where, text;
  bool isTop = false;
  std::vector<Color> colors;  // Of the emitters, for the badge.
  // The finished model in memory; CheckEffects loads it, BakePacks compares it with the file on
  // disk, and the contact sheet draws it.
  std::string glb;
  // In the order of the model's nodes: name i belongs to node i + 1, as node 0 is the effect's
  // top.
  std::vector<std::string> emitterNames;
};

const std::set<std::string_view> kEffectKeys{"name", "isTop", "sprite", "emitters"};

// Checks one recipe line and builds its whole model in memory: a top node with the effect mark,
// one material with the painted sprite, and a child node for each emitter. Nothing is written
// here.
EffectJob ReadEffect(const Line& line) {
  Field root(line.where, *line.json);
  OnlyKeys(root, kEffectKeys);
  EffectJob job;
  job.where = line.where;
  job.text = line.text;
  job.name = root["name"].String();
  if (job.name.empty() || !std::all_of(job.name.begin(), job.name.end(),
                                       [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_'; }))
    root["name"].Fail("must be lower-case letters, digits and _, as it names the model's file");
  job.isTop = root["isTop"].Bool();
  job.sprite = root["sprite"].String();
  const auto& shapes = SpriteShapes();
  if (std::find(shapes.begin(), shapes.end(), job.sprite) == shapes.end())
    root["sprite"].Fail(fmt::format("no sprite \"{}\"; known: {}", job.sprite, fmt::join(shapes, ", ")));

  BakedModel model;
  // Must stay the first node: the emitters below name parent 0, and CheckEffects looks for the
  // effect mark on node 0.
  model.nodes.push_back({job.name, -1, {}, -1, {{"effect", {{"isTop", job.isTop}}}}});
  model.materials.push_back({"Sprite", kWhite, 0, BakedMaterial::Blend::Transparent, true, Json::object()});
  model.images.push_back(PaintSprite(job.sprite, kSpritePixels));
  std::vector<Field> emitters = root["emitters"].Items();
  if (emitters.empty()) root["emitters"].Fail("needs at least one emitter");
  for (std::size_t i = 0; i < emitters.size(); ++i) {
    const Field& emitter = emitters[i];
    OnlyKeys(emitter, {"at", "particles"});
    Pose pose;
    // An emitter without "at" keeps the default pose.
    if (emitter.Has("at")) pose.position = emitter["at"].Vector3();
    Field particles = emitter["particles"];
    if (!particles.Json().is_object()) particles.Fail("expected an object");
    if (particles.Has("texture")) particles["texture"].Fail("is the effect's sprite; leave it out");
    // A separate copy by way of text, so that adding the texture leaves the recipe's own JSON as
    // it was read.
    Json settings = Json::parse(particles.Json().dump());
    // The same name as the material above, whose picture is the painted sprite; the two must
    // change together. A recipe cannot set it, as the check above refuses the field.
    settings["texture"] = "Sprite";
    // One colour for each emitter, white where the recipe gives none, so the badge has as many
    // colours as the effect has emitters.
    job.colors.push_back(particles.Has("startColor") ? particles["startColor"].Colour() : kWhite);
    job.emitterNames.push_back(fmt::format("Emitter{}", i));
    model.nodes.push_back({job.emitterNames.back(), 0, pose, -1, {{"particles", settings}}});
  }
  job.glb = WriteGlb(model);
  return job;
}

// Loads each effect as the game does and checks that its top carries the effect mark and each emitter got its
// particle system; a field the game's builder refuses is named in the recipe.
void CheckEffects(const std::vector<EffectJob>& effects) {
  // These live through the whole loop and are destroyed in reverse: the scene first, then the
  // scheduler, then the time.
  Time time;
  Scheduler scheduler;
  Scene scene(std::vector<Action>{});
  for (const EffectJob& effect : effects) {
    // Decoded from the bytes in memory, since no effect has been written yet when this runs.
    auto model = std::make_shared<const ModelData>(DecodeGlb(effect.glb, effect.name));
    if (!model->nodes[0].extras.contains("effect"))
      throw RecipeError(fmt::format("{}: {}: the model lost its effect mark", effect.where, effect.name));
    // A builder's complaint is only logged by the loader; it is asked again below, to name the field.
    Object* top = &InstantiateModel(model, nullptr, effect.name);
    for (std::size_t i = 0; i < effect.emitterNames.size(); ++i) {
      Object* node = top->Find(effect.emitterNames[i]);
      // A refused system is switched off at once, and goes only at the end of the frame.
      if (const ParticleSystem* system = node ? node->Get<ParticleSystem>() : nullptr; system && system->IsEnabled())
        continue;
      try {
        Object& scratch = Object::Create("Check", top);
        // Takes the settings from the decoded model, not from the recipe, so it is given what the
        // loader saw. For the third emitter i is 2, its settings are on node 3, and the error
        // reads "emitters[2]." followed by the builder's message.
        BuildParticleSystem(scratch, model->nodes[i + 1].extras.at("particles"));
      } catch (const std::invalid_argument& failure) {
        throw RecipeError(fmt::format("{}: {}: emitters[{}].{}", effect.where, effect.name, i, failure.what()));
      }
      // Reached when the builder accepts the settings, yet the loaded model has no such node or no
      // enabled system on it.
      throw RecipeError(fmt::format("{}: {}: emitters[{}] made no particle system", effect.where, effect.name, i));
    }
    // Clears the loaded effect away before the next one is instantiated.
    top->DestroyImmediately();
  }
}

// ---- Packs

// The item categories a pack may name, with their StyleData field.
struct PackSlot {
  // The key in packs.json, in PackJob::worn and in the game's record alike.
  std::string_view field;
  ItemType category;
};
// Pieces are hashed and put on the figure in this order, so moving a row changes the hash of the
// outfits that wear it together with a piece it passed.
constexpr std::array<PackSlot, 9> kSlots{{{"emoType", ItemType::Emotion},
                                          {"shirtType", ItemType::Shirt},
                                          {"skirtType", ItemType::Skirt},
                                          {"hairType", ItemType::Hair},
                                          {"shoeType", ItemType::Shoe},
                                          {"dressType", ItemType::FullDress},
                                          {"glassType", ItemType::Glass},
                                          {"neckType", ItemType::Neck},
                                          {"hatType", ItemType::Hat}}};

// Returns a reference into the table itself, as an outfit's pieces keep the category's address. A
// type without a category is a mistake in the tables, not in a recipe, hence the logic_error.
const ItemCategory& CategoryOf(ItemType type) {
  for (const ItemCategory& category : kItemCategories)
    if (category.itemType == type) return category;
  throw std::logic_error("no item category");
}

// Each category's catalog as the item bake wrote it: the wearable's address by type.
using Catalogs = std::map<ItemType, std::map<std::string, std::string, std::less<>>>;

// Needs the catalog file of each slot, even of those that no pack uses, so it fails after a bake
// that left one of them out.
Catalogs ReadCatalogs(const std::filesystem::path& out) {
  Catalogs catalogs;
  for (const PackSlot& slot : kSlots) {
    const ItemCategory& category = CategoryOf(slot.category);
    std::filesystem::path path = out / "catalogs" / fmt::format("{}.json", category.name);
    if (!std::filesystem::exists(path))
      throw RecipeError(fmt::format("{}: missing; the items are baked before the packs", path.string()));
    for (const Line& line : ReadLines(path)) {
      Field record(line.where, *line.json);
      // A type recorded twice keeps the later address.
      catalogs[slot.category][record["type"].String()] = record["afItem"].String();
    }
  }
  return catalogs;
}

struct PackJob {
  std::string where, text;
  int styleId = 0;
  std::string type, currency, name;
  int starRequired = 0;
  std::string titTxt, effect;
  int skinColorCode = 0;
  // ReadPack enters each slot here, worn or not, so that later lookups with at() find it. The keys
  // are views of the literals in kSlots.
  std::map<std::string_view, std::string> worn;  // By field: the type name; None when absent.
  bool isUseDefaultHair = true;
  std::string hairColor = "#FFFFFF";
  // Does double duty: its dump is the pack's line in the list and the first part of its picture's
  // hash.
  RecipeJson record;  // The game's form.
  // Relative to the output folder, and also the picture's key in the manifest.
  std::string icon;
};

const std::set<std::string_view> kPackKeys{"type",      "styleId",   "currency",         "name",      "starRequired",
                                           "titTxt",    "effect",    "skinColorCode",    "emoType",   "shirtType",
                                           "skirtType", "hairType",  "isUseDefaultHair", "hairColor", "shoeType",
                                           "dressType", "glassType", "neckType",         "hatType"};

// A Title's colour on the star road, by its milestone.
Color TitleColour(int stars) {
  // Only these exact counts have a colour of their own: 50 gives the second, while 30 or 75 falls
  // through to the default.
  switch (stars) {
    case 5: return Rgb(0xFFFFFF);
    case 50: return Rgb(0x9BFD38);
    case 100: return Rgb(0xEDFF2D);
    case 175: return Rgb(0xED88FD);
    case 275: return Rgb(0xF57358);
    default: return Rgb(0xF8D04F);
  }
}

// The colour behind an outfit's picture. Currencies without a line here, FREE among them, share
// the last one.
Color Backdrop(const std::string& currency) {
  if (currency == "Event") return Rgb(0xD9CCFF);
  if (currency == "ADS") return Rgb(0xBFE6FF);
  if (currency == "ACHIEVEMENT") return Rgb(0xC8F2D2);
  if (currency == "SPECIALEVENT") return Rgb(0xFFD0D6);
  return Rgb(0xFFD6EA);
}

// Checks one pack by itself and fills both the job and the game's record. Rules that span several
// packs, such as unique ids, are left to CheckList. The effects and catalogs must be complete by
// now, because names are looked up in them at once.
PackJob ReadPack(const Line& line, const Catalogs& catalogs, const std::map<std::string, const EffectJob*>& effects,
                 int skinTones) {
  Field root(line.where, *line.json);
  OnlyKeys(root, kPackKeys);
  PackJob job;
  job.where = line.where;
  job.text = line.text;
  job.styleId = root["styleId"].Integer(0, 1'000'000);
  job.type = root["type"].String();
  StyleType kind = EnumField<StyleType>(root["type"]);
  job.currency = root["currency"].String();
  // Called for its check alone; the job keeps the currency as text.
  EnumField<Currency>(root["currency"]);
  job.name = root["name"].String();
  if (job.name.empty()) root["name"].Fail("needs a name the player sees");
  if (root.Has("starRequired")) job.starRequired = root["starRequired"].Integer(0, 100'000);
  if (root.Has("titTxt")) job.titTxt = root["titTxt"].String();
  if (kind == StyleType::Title && job.titTxt.empty()) root["titTxt"].Fail("a Title needs the text it gives");
  if (kind != StyleType::Title && root.Has("titTxt")) root["titTxt"].Fail("only a Title gives a title text");
  if (kind == StyleType::Effect) {
    job.effect = root["effect"].String();
    if (!effects.contains(job.effect)) root["effect"].Fail(fmt::format("no effect \"{}\" in effects.json", job.effect));
  } else if (root.Has("effect")) {
    root["effect"].Fail("only an Effect names an effect");
  }
  for (const PackSlot& slot : kSlots) {
    // Set before the test for the field, so that a slot left out still has its entry.
    job.worn[slot.field] = "None";
    if (!root.Has(slot.field)) continue;
    Field field = root[slot.field];
    // Refused rather than ignored, since a Title or an Effect is painted as a badge and never
    // dresses the figure.
    if (kind != StyleType::OutfitPack) field.Fail("only an OutfitPack dresses the figure");
    std::string type = field.String();
    const auto& catalog = catalogs.at(slot.category);
    if (!catalog.contains(type))
      field.Fail(fmt::format("\"{}\" has no record in the {} catalog", type, CategoryOf(slot.category).name));
    job.worn[slot.field] = type;
  }
  for (std::string_view key : {"skinColorCode", "isUseDefaultHair", "hairColor"})
    if (kind != StyleType::OutfitPack && root.Has(key)) root[key].Fail("only an OutfitPack dresses the figure");
  // Tones count from 0, so a figure with 4 of them takes 0 to 3.
  if (root.Has("skinColorCode")) job.skinColorCode = root["skinColorCode"].Integer(0, skinTones - 1);
  if (root.Has("isUseDefaultHair")) job.isUseDefaultHair = root["isUseDefaultHair"].Bool();
  if (root.Has("hairColor")) {
    // Parsed only to refuse a bad colour now, with the field's name; the text itself goes to the
    // game and is parsed again for the picture.
    root["hairColor"].Colour();
    job.hairColor = root["hairColor"].String();
  }
  // A colour beside the default hair is allowed: it reaches the record, but the picture does not
  // use it.
  if (!job.isUseDefaultHair && !root.Has("hairColor")) root["hairColor"].Fail("a coloured hair needs its colour");

  // Pack 7 gets icons/packs/7.png. CheckList refuses a repeated id, so no two packs write the same
  // picture.
  job.icon = fmt::format("icons/packs/{}.png", job.styleId);
  RecipeJson& record = job.record;
  record["type"] = job.type;
  record["styleId"] = job.styleId;
  record["currency"] = job.currency;
  record["icon"] = job.icon;
  record["name"] = job.name;
  record["starRequired"] = job.starRequired;
  record["titTxt"] = job.titTxt;
  // Empty for a pack that is not an Effect; otherwise the path at which BakePacks writes the
  // model.
  record["effectPrefab"] = job.effect.empty() ? "" : fmt::format("models/effects/{}.glb", job.effect);
  record["skinColorCode"] = job.skinColorCode;
  for (const PackSlot& slot : kSlots) {
    record[slot.field] = job.worn[slot.field];
    // The hair's two settings are no catalog items and so have no slot; they are entered right
    // after the hair they belong to.
    if (slot.field == "hairType") {
      record["isUseDefaultHair"] = job.isUseDefaultHair;
      record["hairColor"] = job.hairColor;
    }
  }
  return job;
}

// What the game relies on of the list as a whole.
void CheckList(const std::filesystem::path& path, const std::vector<PackJob>& packs) {
  // Points into the caller's vector, which must not change while this map is in use.
  std::map<int, const PackJob*> byId;
  for (const PackJob& pack : packs)
    if (auto [at, isNew] = byId.emplace(pack.styleId, &pack); !isNew)
      throw RecipeError(
          fmt::format("{}: styleId: {} is taken already at {}", pack.where, pack.styleId, at->second->where));
  auto found = byId.find(0);
  if (found == byId.end()) throw RecipeError(fmt::format("{}: no pack 0, the start outfit", path.string()));
  const PackJob& start = *found->second;
  // The tutorial walks the player through each of these, so the start outfit has exactly them.
  for (const PackSlot& slot : kSlots) {
    // Compared both ways: a start outfit without shoes fails, and so does one with a hat, where
    // isNeeded is false but something is worn.
    bool isNeeded = slot.field == "emoType" || slot.field == "hairType" || slot.field == "shirtType" ||
                    slot.field == "skirtType" || slot.field == "shoeType";
    if (isNeeded != (start.worn.at(slot.field) != "None"))
      throw RecipeError(
          fmt::format("{}: {}: the start outfit wears a face, hair, top, bottom and shoes, and nothing else",
                      start.where, slot.field));
  }
  if (start.type != "OutfitPack" || start.currency != "FREE")
    throw RecipeError(fmt::format("{}: type: the start outfit is a FREE OutfitPack", start.where));
  // Tests that the four are there with the right currency and type; their order in the file is
  // tested in the loop below.
  for (int id = 120; id <= 123; ++id) {
    auto event = byId.find(id);
    if (event == byId.end() || event->second->currency != "SPECIALEVENT" || event->second->type != "OutfitPack")
      throw RecipeError(fmt::format("{}: no SPECIALEVENT OutfitPack {} for the special event", path.string(), id));
  }
  int previous = 0, event = 120;
  for (const PackJob& pack : packs) {
    // Counts up only at special event packs, so others may stand between them. With 121 ahead of
    // 120 the first comparison is 121 against 120 and fails.
    if (pack.currency == "SPECIALEVENT" && pack.styleId != event++)
      throw RecipeError(fmt::format("{}: styleId: the special event's packs are 120 to 123, in order", pack.where));
    if (pack.currency != "Event") continue;
    // Milestones may be left out but not repeated: 5, 50, 100 passes, while 5, 50, 50 fails at the
    // third pack because 50 is not above the previous 50.
    bool isMilestone = std::find(kMilestones.begin(), kMilestones.end(), pack.starRequired) != kMilestones.end();
    if (!isMilestone || pack.starRequired <= previous)
      throw RecipeError(fmt::format("{}: starRequired: the star road's packs stand at its milestones ({}), rising",
                                    pack.where, fmt::join(kMilestones, ", ")));
    previous = pack.starRequired;
  }
}

}  // namespace

// Reads the figure, the effects, the catalogs and the packs in that order, as each check leans on
// the ones before. Then it writes the models, the stale pictures and the list, and last the
// manifest. A bad recipe leaves by exception.
PackBakeReport BakePacks(const std::filesystem::path& content, const std::filesystem::path& out,
                         const PackBakeOptions& options) {
  // The callback may be empty, so progress goes through here.
  auto tell = [&](std::string_view what) {
    if (options.progress) options.progress(what);
  };
  std::filesystem::path packsPath = content / "packs" / "packs.json";
  std::filesystem::path effectsPath = content / "packs" / "effects.json";
  std::filesystem::path figureRecipe = content / "recipes" / "figure.json";

  // Everything is read and checked before anything is written.
  RecipeJson figureJson = ReadRecipe(figureRecipe.string());
  std::string figureAddress = Field(figureRecipe.string(), figureJson)["output"].String();
  // Kept for the whole bake: its bytes count the skin tones, enter the hash of each outfit and
  // open the studio.
  std::string figureGlb = ReadBytes(out / figureAddress);
  // Counts the materials Skin0, Skin1 and so on as they come in the file, with others allowed
  // between. After Skin0 only Skin1 raises the count, so a gap in the numbers ends it.
  int skinTones = 0;
  for (const MaterialData& material : DecodeGlb(figureGlb, figureAddress).materials)
    if (material.name == fmt::format("Skin{}", skinTones)) ++skinTones;

  std::vector<EffectJob> effects;
  // Filled only once the vector is complete, because a later push_back could move the effects and
  // leave these pointers dangling.
  std::map<std::string, const EffectJob*> effectByName;
  for (const Line& line : ReadLines(effectsPath)) effects.push_back(ReadEffect(line));
  for (const EffectJob& effect : effects)
    if (auto [at, isNew] = effectByName.emplace(effect.name, &effect); !isNew)
      throw RecipeError(
          fmt::format("{}: name: \"{}\" is taken already at {}", effect.where, effect.name, at->second->where));
  CheckEffects(effects);

  Catalogs catalogs = ReadCatalogs(out);
  std::vector<PackJob> packs;
  for (const Line& line : ReadLines(packsPath)) packs.push_back(ReadPack(line, catalogs, effectByName, skinTones));
  CheckList(packsPath, packs);

  Manifest manifest(out / "packs-manifest.json");
  PackBakeReport report;
  for (const EffectJob& effect : effects) {
    std::filesystem::path target = out / fmt::format("models/effects/{}.glb", effect.name);
    // Models need no manifest entry: the new bytes are already made for the checks, so comparing
    // them with the file settles it.
    std::ifstream existing(target, std::ios::binary);
    if (existing && std::string(std::istreambuf_iterator<char>(existing), {}) == effect.glb) {
      ++report.kept;
      continue;
    }
    // Lets go of the file before it is written.
    existing.close();
    WriteIfChanged(target, effect.glb);
    ++report.baked;
  }

  // Each picture's inputs; those unchanged since the last bake are left alone.
  struct Picture {
    const PackJob* pack;
    std::string hash;
  };
  std::vector<Picture> pictures;
  for (const PackJob& pack : packs) {
    // The record holds the name, currency and star count too, so a change to any of these repaints
    // the picture.
    std::string inputs = pack.record.dump();
    if (pack.type == "OutfitPack") {
      // An outfit also depends on the figure and on the models it wears, so their bytes are
      // hashed, not just their addresses: a piece baked anew under the same name makes the picture
      // stale.
      inputs += figureGlb;
      for (const PackSlot& slot : kSlots)
        if (const std::string& type = pack.worn.at(slot.field); type != "None")
          inputs += ReadBytes(out / catalogs.at(slot.category).at(type));
    } else if (pack.type == "Effect") {
      // The recipe's text stands for the sprite and colours that the badge is painted from.
      inputs += effectByName.at(pack.effect)->text;
    }
    // The tool's stamp is hashed as well, so a changed program paints the pictures again even from
    // the same recipes.
    std::string hash = HashOf({options.toolStamp, inputs});
    if (manifest.IsCurrent(pack.icon, hash, out / pack.icon)) {
      ++report.kept;
    } else {
      manifest.Forget(pack.icon);
      pictures.push_back({&pack, hash});
    }
  }
  tell(fmt::format("{} pack pictures to make, {} current", pictures.size(), report.kept));

  // Opened at the first outfit or sheet that needs it, and then shared; a bake with only badges to
  // paint, or nothing at all, does without it.
  std::optional<PackStudio> studio;
  auto openStudio = [&] {
    if (!studio) studio.emplace(figureGlb);
    return &*studio;
  };
  auto outfitOf = [&](const PackJob& pack) {
    Outfit outfit;
    outfit.skinTone = pack.skinColorCode;
    // Left unset for the default hair.
    if (!pack.isUseDefaultHair) outfit.hairColor = ParseColor(pack.hairColor);
    outfit.backdrop = Backdrop(pack.currency);
    for (const PackSlot& slot : kSlots)
      if (const std::string& type = pack.worn.at(slot.field); type != "None")
        outfit.pieces.push_back({&CategoryOf(slot.category), ReadBytes(out / catalogs.at(slot.category).at(type)),
                                 fmt::format("{} {}", CategoryOf(slot.category).name, type)});
    return outfit;
  };
  int done = 0;
  for (const Picture& picture : pictures) {
    const PackJob& pack = *picture.pack;
    std::string png;
    if (pack.type == "OutfitPack") {
      png = openStudio()->OutfitIcon(outfitOf(pack), kIconPixels);
    } else if (pack.type == "Title") {
      png = PaintTitleBadge(pack.titTxt, TitleColour(pack.starRequired), kIconPixels);
    } else {
      // Title and OutfitPack are dealt with above and ReadPack admits no fourth type, so this is
      // an Effect, whose name was found in the map when the pack was read.
      const EffectJob& effect = *effectByName.at(pack.effect);
      png = PaintEffectBadge(effect.sprite, effect.colors, kIconPixels);
    }
    WriteIfChanged(out / pack.icon, png);
    manifest.Record(pack.icon, picture.hash);
    ++report.baked;
    // The leading bracket marks a step of one file, which the command line overwrites on a
    // terminal and leaves out elsewhere.
    tell(fmt::format("[{}/{}] pack {} {}", ++done, pictures.size(), pack.styleId, pack.name));
  }

  // Built from all the packs in recipe order, not just the repainted ones, with one JSON object a
  // line.
  std::string list;
  for (const PackJob& pack : packs) list += pack.record.dump() + "\n";
  std::filesystem::path listPath = out / "catalogs" / "packs.json";
  WriteIfChanged(listPath, list);
  report.list = listPath.string();
  // Comes after the pictures, so the hashes saved are those of files already written.
  manifest.Write();

  if (!options.sheets.empty()) {
    std::vector<PackStudio::Worn> worn;
    for (const EffectJob& effect : effects) worn.push_back({effect.glb, effect.isTop});
    std::filesystem::path sheet = options.sheets / "effects.png";
    // The search cannot come up empty, as CheckList has refused a list without pack 0.
    const PackJob& start = *std::find_if(packs.begin(), packs.end(), [](const PackJob& p) { return p.styleId == 0; });
    WriteIfChanged(sheet, openStudio()->EffectSheet(worn, outfitOf(start), 2.5f));
    tell(fmt::format("sheet {}", sheet.string()));
  }
  return report;
}

}  // namespace sashay::bake
