#pragma once

// The registry of loaded item models, by category and type. Records file their models here as their loads
// finish (ItemRecord::LoadAsset); the shop floor, the figures and the catalog look-ups read them. Emptied at
// every level reload.
//
// A wearable model's Item lives on a template: an inactive instance of the model that the registry keeps under
// its own object, as the model's pattern. Wearing instantiates the model anew (Item::InstantiateModel). Release
// destroys the templates, so that every Ref to their Items reads as absent.

#include <map>
#include <memory>
#include <string>

#include "catalog/category.h"
#include "catalog/item.h"
#include "engine/assets/model_data.h"
#include "framework/singletons.h"

namespace sashay {

// One record's loaded pair; either half may still be empty.
struct DecoAndItem {
  DecoAndItem() = default;
  DecoAndItem(std::shared_ptr<const ModelData> d, Item* i) : deco(std::move(d)), item(i) {}

  std::shared_ptr<const ModelData> deco;  // The shelf model, not an instance.
  Ref<Item> item;                         // On the registry's template of the wearable.
};

class GameLiveData : public SingletonComponent<GameLiveData> {
 public:
  template <class E>
  using Dictionary = std::map<E, DecoAndItem>;

  // Makes sure that the models it files can be read.
  void OnCreate() override;

  // Empty dictionaries, replacing any earlier ones.
  void Init();
  // Empties every dictionary and destroys the templates.
  void Release();

  template <ItemTypeEnum E>
  Dictionary<E>& LiveData() {
    return dictionaries_.Of<E>();
  }
  template <ItemTypeEnum E>
  const DecoAndItem* Find(E type) const {
    const auto& dictionary = dictionaries_.Of<E>();
    const auto found = dictionary.find(type);
    return found == dictionary.end() ? nullptr : &found->second;
  }

  // An inactive instance of `model` kept as its template, and the Item at its top (depth first), or none.
  Item* AddTemplate(std::shared_ptr<const ModelData> model, std::string name);

 private:
  PerCategory<Dictionary> dictionaries_;
  Ref<Object> templates_;
};

}  // namespace sashay
