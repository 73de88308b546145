#pragma once

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sashay {

// A hash dictionary that is stored as two lists, its keys and its values in the same order, so that a content
// file can hold it as {"keys": [...], "values": [...]}.
template <class K, class V>
class SerializableDictionary : public std::unordered_map<K, V> {
 public:
  SerializableDictionary() = default;
  explicit SerializableDictionary(const std::unordered_map<K, V>& source) {
    for (const auto& [key, value] : source) {
      keys.push_back(key);
      values.push_back(value);
      this->emplace(key, value);
    }
  }

  std::vector<K> keys;
  std::vector<V> values;

  // Refills the lists from the dictionary.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : *this) {
      keys.push_back(key);
      values.push_back(value);
    }
  }

  // Rebuilds the dictionary from the lists. Lists of unequal length are logged, and the pairs beyond the shorter
  // one dropped; a key given twice throws std::invalid_argument, and keeps the pairs before it.
  void OnAfterDeserialize() {
    this->clear();
    if (keys.size() != values.size()) {
      Log::Error(
          "Tried to deserialize a SerializableDictionary, but the amount of keys ({}) does not match the number of "
          "values ({}) which indicates that something went wrong",
          keys.size(), values.size());
    }
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
      if (!this->emplace(keys[i], values[i]).second) {
        throw std::invalid_argument("a SerializableDictionary holds one of its keys twice");
      }
    }
  }

  template <class Json>
  friend void to_json(Json& json, const SerializableDictionary& dictionary) {
    SerializableDictionary copy = dictionary;
    copy.OnBeforeSerialize();
    json = Json{{"keys", copy.keys}, {"values", copy.values}};
  }

  template <class Json>
  friend void from_json(const Json& json, SerializableDictionary& dictionary) {
    dictionary.keys = json.at("keys").template get<std::vector<K>>();
    dictionary.values = json.at("values").template get<std::vector<V>>();
    dictionary.OnAfterDeserialize();
  }
};

}  // namespace sashay
