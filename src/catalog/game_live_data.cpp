/*
 * Keeps the dictionaries of loaded models and the templates their items sit on; the inactive
 * holder of the templates is made by the first AddTemplate, and anew by the first one after a
 * Release.
 */
#include "catalog/game_live_data.h"

#include "engine/render/model_instance.h"

namespace sashay {

void GameLiveData::OnCreate() {
  SingletonComponent::OnCreate();
  RegisterCatalogExtras();
}

// Leaves the templates standing, unlike Release.
void GameLiveData::Init() { dictionaries_ = {}; }

void GameLiveData::Release() {
  dictionaries_.ForEach([](auto& dictionary) { dictionary.clear(); });
  if (templates_) templates_->Destroy();
  templates_ = nullptr;
}

Item* GameLiveData::AddTemplate(std::shared_ptr<const ModelData> model, std::string name) {
  if (!templates_) {
    Object& holder = Owner().AddChild("Templates");
    holder.SetActive(false);
    templates_ = &holder;
  }
  return sashay::InstantiateModel(std::move(model), templates_.Get(), std::move(name)).GetInChildren<Item>();
}

}  // namespace sashay
