#pragma once

// Loads the eleven catalogs at boot, all at once, and keeps them for the whole run. It lives in the boot scene
// and survives into the game scene, where GameConfig copies the catalogs. A catalog that cannot be loaded is
// logged with its file, stays absent, and can be asked for again (Retry), so that the boot screen can offer it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/category.h"
#include "catalog/item_record.h"
#include "engine/assets/assets.h"
#include "framework/singletons.h"

namespace sashay {

class ScriptableData : public SingletonComponent<ScriptableData> {
 public:
  template <class E>
  using CatalogPtr = std::shared_ptr<ItemCatalog<E>>;

  ScriptableData();

  // The catalogs' addresses, by ItemType.
  std::array<std::string, kCategoryCount> addresses;

  // Starts the eleven loads in one go, in load order.
  void StartLoading();
  // Asks again for the catalogs whose load failed.
  void Retry();

  // Empty until its load completes, and after a failed one.
  template <ItemTypeEnum E>
  const CatalogPtr<E>& Catalog() const {
    return catalogs_.Of<E>();
  }
  bool AllPresent() const;
  // The catalogs whose last load failed, which do not come unless asked for again.
  std::vector<ItemType> Failed() const;

 private:
  template <class E>
  using Handle = AssetHandle<ItemCatalog<E>>;

  template <ItemTypeEnum E>
  void Load();
  template <ItemTypeEnum E>
  void OnLoadDone(const Handle<E>& handle);

  PerCategory<CatalogPtr> catalogs_;
  PerCategory<Handle> loads_;
};

}  // namespace sashay
