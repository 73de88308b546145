/*
 * Turns catalog and icon text into typed records, and brings each record's two models into the
 * GameLiveData registry. Parse reads a text line by line and leaves mappingDict empty, so Score
 * gives 0 for every theme until Init has run. LoadAsset starts the loads, and their completions
 * reach FileDeco and FileItem, which write to the registry and not to the record. GetDeco and
 * GetItem read back from there, so a record holds only its load handles and ReleaseAsset drops
 * just those.
 */
#include "catalog/item_record.h"

#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "catalog/game_live_data.h"
#include "catalog/json_fields.h"
#include "engine/core/log.h"
#include "engine/render/model_instance.h"

namespace sashay {
namespace {

// Calls back with the model at once when the handle holds it, else when its load ends (none for a failed
// load), starting the load if there is none yet. Calls made while a load runs share it; a failed load is not
// tried again.
void GetAssetAsync(AssetHandle<ModelData>& handle, const std::string& address,
                   std::function<void(std::shared_ptr<const ModelData>)> completed) {
  // A handle for the same address is kept whatever its state, which is how repeated calls share a
  // load. Only an unset handle or a changed address starts a new one.
  if (!handle.IsValid() || handle.Address() != address) handle = Assets::Get().Load<ModelData>(address);
  handle.OnDone([completed = std::move(completed)](const AssetHandle<ModelData>& done) { completed(done.Get()); });
}

// Names an item in messages: Hat3 of the category "hat" gives "the hat Hat3".
template <ItemTypeEnum E>
std::string Describe(E type) {
  return fmt::format("the {} {}", kCategory<E>.name, EnumName(type));
}

}  // namespace

template <ItemTypeEnum E>
void ItemRecord<E>::LoadAsset() {
  // The completions find the registry anew and hold nothing of the record, since records, the registry and
  // loads each end on their own.
  GetAssetAsync(deco_, afDeco, [type = type](std::shared_ptr<const ModelData> model) { FileDeco(type, model); });
  // The address is copied along with the type because FileItem needs it after the record may be
  // gone.
  GetAssetAsync(item_, afItem, [type = type, address = afItem](std::shared_ptr<const ModelData> model) {
    FileItem(type, address, model);
  });
}

template <ItemTypeEnum E>
void ItemRecord<E>::FileDeco(E type, std::shared_ptr<const ModelData> model) {
  GameLiveData* live = GameLiveData::ins.Get();
  if (!live) return Log::Error("{}: its shelf model arrived with no registry to file it in", Describe(type));
  // The null of a failed load is stored as well; GetDeco then answers null, just as it does with
  // no entry.
  live->LiveData<E>()[type].deco = std::move(model);
}

template <ItemTypeEnum E>
void ItemRecord<E>::FileItem(E type, const std::string& address, std::shared_ptr<const ModelData> model) {
  if (!model) return;  // The loader has named the file.
  GameLiveData* live = GameLiveData::ins.Get();
  if (!live) return Log::Error("{}: its model arrived with no registry to file it in", Describe(type));
  DecoAndItem& entry = live->LiveData<E>()[type];
  // Loads that shared one load call back once each; one template serves them all.
  if (const Item* item = entry.item.Get()) {
    // The template's owner sits somewhere below a ModelInstance, whose model tells which load it
    // was built from. The same pointer means this call is a repeat, and the template stays.
    const ModelInstance* instance = item->Owner().GetInParents<ModelInstance>();
    if (instance && instance->model == model) return;
  }
  Item* item = live->AddTemplate(model, address);
  // There is no return here: the null is stored too, so GetItem gives null and the last test of
  // LoadFailure can report it.
  if (!item) Log::Error("{}: {} has no Item on its top", Describe(type), address);
  entry.item = item;
}

template <ItemTypeEnum E>
std::shared_ptr<const ModelData> ItemRecord<E>::GetDeco() const {
  const GameLiveData* live = GameLiveData::ins.Get();
  const DecoAndItem* entry = live ? live->Find(type) : nullptr;
  return entry ? entry->deco : nullptr;
}

template <ItemTypeEnum E>
Item* ItemRecord<E>::GetItem() const {
  const GameLiveData* live = GameLiveData::ins.Get();
  const DecoAndItem* entry = live ? live->Find(type) : nullptr;
  return entry ? entry->item.Get() : nullptr;
}

// The tests run from the general to the particular. GetItem is asked only once the item load is
// done, since before that a null is normal and no failure.
template <ItemTypeEnum E>
std::string ItemRecord<E>::LoadFailure() const {
  if (!GameLiveData::ins) return fmt::format("{} has no registry to be filed in", Describe(type));
  if (!deco_.IsValid() || !item_.IsValid()) return fmt::format("{} was never asked for", Describe(type));
  if (deco_.Failed()) return fmt::format("{}: {}", Describe(type), deco_.Error());
  if (item_.Failed()) return fmt::format("{}: {}", Describe(type), item_.Error());
  if (item_.IsLoaded() && !GetItem()) return fmt::format("{}: {} has no Item on its top", Describe(type), afItem);
  return {};
}

template <ItemTypeEnum E>
void ItemRecord<E>::ReleaseAsset() {
  deco_.Release();
  item_.Release();
  // Empty handles count as never asked for, so a later LoadAsset loads anew.
  deco_ = {};
  item_ = {};
}

template <ItemTypeEnum E>
void ItemCatalog<E>::Init() {
  for (ItemRecord<E>& record : list) {
    record.mappingDict.clear();
    // The pairs Modern 3, Sport 2, Modern 5 give Modern 3 and Sport 2, because try_emplace leaves
    // a present key alone. Assignment would let the last score win.
    for (const ThemeScoreMapping& mapping : record.mappingList)
      record.mappingDict.try_emplace(mapping.theme, mapping.score);
  }
}

template <ItemTypeEnum E>
ItemCatalog<E> ItemCatalog<E>::Parse(std::string_view text, std::string_view file) {
  ItemCatalog catalog;
  std::set<E> seen;
  ForEachJsonLine(text, [&](const Json& object, int line) {
    // Text that is no JSON lands here too, as the parser is told not to throw and hands on a
    // discarded value. The return leaves this line only; the next ones are still read.
    if (!object.is_object()) return Log::Error("{}:{}: the line is no JSON object; the record is left out", file, line);
    ItemRecord<E> record;
    JsonFields fields(object, JsonFields::Enums::ByName);
    fields.Read("type", record.type);
    fields.Read("itemId", record.itemId);
    fields.Read("currency", record.currency);
    fields.Read("price", record.price);
    if (kCategory<E>.hasGroup) fields.Read("typeGroup", record.typeGroup);
    fields.Read("afDeco", record.afDeco);
    fields.Read("afItem", record.afItem);
    const Json* mappings = fields.Find("mappingList");
    if (!mappings || !mappings->is_array()) {
      fields.problems.push_back("mappingList: must be a list of {theme, score}");
    } else {
      for (std::size_t i = 0; i < mappings->size(); ++i) {
        JsonFields pair((*mappings)[i], JsonFields::Enums::ByName);
        ThemeScoreMapping mapping;
        if (!(*mappings)[i].is_object() || !pair.Read("theme", mapping.theme) || !pair.Read("score", mapping.score)) {
          // One message with the index stands for whatever was wrong in the pair. The loop goes on
          // to report further bad pairs, though a single one already costs the whole record.
          fields.problems.push_back(fmt::format("mappingList[{}]: must be a {{theme, score}}", i));
          continue;
        }
        record.mappingList.push_back(mapping);
      }
    }
    if (!fields.problems.empty()) {
      return Log::Error("{}:{}: {}; the record is left out", file, line, fmt::join(fields.problems, "; "));
    }

    // The set's size is the number of different themes: 16 pairs with one repeat still cover all
    // 15, so only the repeat is reported.
    std::set<ThemePool> themes;
    std::vector<std::string_view> repeated;
    for (const ThemeScoreMapping& mapping : record.mappingList) {
      if (!themes.insert(mapping.theme).second) repeated.push_back(EnumName(mapping.theme));
    }
    if (!repeated.empty())
      Log::Error("{}:{}: mappingList: {} names {} more than once; the first score stays", file, line,
                 EnumName(record.type), fmt::join(repeated, ", "));
    if (themes.size() < static_cast<std::size_t>(kThemeCount))
      Log::Error("{}:{}: mappingList: {} scores {} of the {} themes; the others score 0", file, line,
                 EnumName(record.type), themes.size(), kThemeCount);
    // Reached only by records that are kept, so one left out above does not make a later good
    // record of its type a repeat.
    if (!seen.insert(record.type).second)
      Log::Error("{}:{}: type: {} is listed again; look-ups find the first", file, line, EnumName(record.type));
    catalog.list.push_back(std::move(record));
  });
  // This also catches a None record that was left out, which moves the second record to the front.
  // The catalog is returned all the same.
  if (catalog.list.empty() || catalog.list.front().type != E::None)
    Log::Error("{}: the first record must be that of None", file);
  return catalog;
}

template <ItemTypeEnum E>
IconTable<E> IconTable<E>::Parse(std::string_view text, std::string_view file) {
  IconTable table;
  ForEachJsonLine(text, [&](const Json& object, int line) {
    if (!object.is_object()) return Log::Error("{}:{}: the line is no JSON object; the row is left out", file, line);
    Row row;
    JsonFields fields(object, JsonFields::Enums::ByName);
    fields.Read("type", row.type);
    fields.Read("icon", row.icon);
    if (!fields.problems.empty())
      return Log::Error("{}:{}: {}; the row is left out", file, line, fmt::join(fields.problems, "; "));
    table.list.push_back(std::move(row));
  });
  return table;
}

// The member definitions stand in this source file, so other files can link to them only for the
// categories instantiated here.
#define SASHAY_INSTANTIATE(E)    \
  template class ItemRecord<E>;  \
  template class ItemCatalog<E>; \
  template struct IconTable<E>;
SASHAY_EACH_ITEM_TYPE(SASHAY_INSTANTIATE)
#undef SASHAY_INSTANTIATE

}  // namespace sashay
