#include "catalog/scriptable_data.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace sashay {
namespace {

// The millisecond of the local clock, which the boot's log lines carry.
int Millisecond() { return static_cast<int>(WallClock::LocalNow().time_since_epoch().count() % 1000); }

}  // namespace

ScriptableData::ScriptableData() {
  ForEachCategory([&]<class E>(E) { addresses[static_cast<std::size_t>(kCategoryOf<E>)] = ItemCatalog<E>::Address(); });
}

void ScriptableData::StartLoading() {
  Log::Info("Start Lod: {}", Millisecond());
  for (std::size_t i = 0; i < kCatalogOrder.size(); ++i) {
    VisitCategory(kCatalogOrder[i], [&]<class E>(E) { Load<E>(); });
    Log::Info("Start Lod{}: {}", i + 1, Millisecond());
  }
}

void ScriptableData::Retry() {
  for (const ItemType category : Failed()) VisitCategory(category, [&]<class E>(E) { Load<E>(); });
}

bool ScriptableData::AllPresent() const {
  bool all = true;
  ForEachCategory([&]<class E>(E) { all = all && catalogs_.Of<E>(); });
  return all;
}

std::vector<ItemType> ScriptableData::Failed() const {
  std::vector<ItemType> failed;
  ForEachCategory([&]<class E>(E) {
    if (loads_.Of<E>().Failed()) failed.push_back(kCategoryOf<E>);
  });
  return failed;
}

template <ItemTypeEnum E>
void ScriptableData::Load() {
  Handle<E>& handle = loads_.Of<E>();
  handle.Release();  // A failed load is cached as failed until it is let go.
  handle = Assets::Get().Load<ItemCatalog<E>>(addresses[static_cast<std::size_t>(kCategoryOf<E>)]);
  handle.OnDone(WhileAlive(*this, [this](const Handle<E>& done) { OnLoadDone<E>(done); }));
}

template <ItemTypeEnum E>
void ScriptableData::OnLoadDone(const Handle<E>& handle) {
  // The loader's copy stays as decoded; the game's copy gets its scores built and its records' loads.
  const auto decoded = handle.Get();
  catalogs_.Of<E>() = decoded ? std::make_shared<ItemCatalog<E>>(*decoded) : nullptr;
  Log::Info("load {} done: {}", kCategory<E>.name, Millisecond());
  if (!decoded)
    Log::Error("The {} catalog could not be loaded ({}); the boot screen can ask for it again", kCategory<E>.name,
               handle.Error());
}

}  // namespace sashay
