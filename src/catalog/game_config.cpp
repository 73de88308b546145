#include "catalog/game_config.h"

#include "catalog/scriptable_data.h"

namespace sashay {

void GameConfig::LoadConfigData() {
  ScriptableData* data = ScriptableData::ins.Get();
  if (!data) Log::Error("GameConfig: there is no ScriptableData to copy the catalogs from");
  for (const ItemType category : kCatalogOrder) {
    VisitCategory(category, [&]<class E>(E) {
      CatalogPtr<E>& catalog = catalogs_.Of<E>();
      catalog = data ? data->Catalog<E>() : nullptr;
      if (!catalog) {
        Log::Error("GameConfig: the {} catalog is not loaded; its look-ups find nothing", kCategory<E>.name);
        return;
      }
      catalog->Init();
    });
  }
}

}  // namespace sashay
