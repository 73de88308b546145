/*
 * Turns JSON into pack records and back, and holds the list that lookups by id search. Reading and
 * writing both walk StyleData::Fields, so a field added there takes part in both. Load replaces
 * the list only when its load succeeds.
 */
#include "catalog/style_data.h"

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace sashay {

StyleData StyleData::Read(JsonFields& fields) {
  StyleData style;
  Fields(style, [&](std::string_view key, auto& field) { fields.Read(key, field, false); });
  return style;
}

Json StyleData::ToJson() const {
  Json json = Json::object();
  Fields(*this, [&]<class F>(std::string_view key, const F& field) {
    if constexpr (std::is_enum_v<F>) {
      // Saves hold these numbers, so renumbering an enumerator changes what older saves mean.
      json[key] = static_cast<int>(field);
    } else if constexpr (std::same_as<F, Color>) {
      json[key] = {{"r", field.r}, {"g", field.g}, {"b", field.b}, {"a", field.a}};
    } else {
      json[key] = field;
    }
  });
  return json;
}

StyleList StyleList::Parse(std::string_view text, std::string_view file) {
  StyleList list;
  ForEachJsonLine(text, [&](const Json& object, int line) {
    if (!object.is_object()) return Log::Error("{}:{}: the line is no JSON object; the pack is left out", file, line);
    JsonFields fields(object, JsonFields::Enums::ByName);
    StyleData style = StyleData::Read(fields);
    // An absent id would otherwise stay 0, which is the default pack's id.
    if (!fields.Find("styleId")) fields.problems.push_back("styleId: missing");
    if (!fields.problems.empty())
      return Log::Error("{}:{}: {}; the pack is left out", file, line, fmt::join(fields.problems, "; "));
    list.styles.push_back(std::move(style));
  });
  return list;
}

// The result points into styleList, so it must not be kept across a change to the list, such as
// the one a finished Load makes.
const StyleData* CustomStyleManager::GetStyleData(int id) const {
  for (const StyleData& style : styleList) {
    if (style.styleId == id) return &style;
  }
  return nullptr;
}

void CustomStyleManager::Load() {
  load_.Release();
  load_ = Assets::Get().Load<StyleList>(StyleList::kAddress);
  load_.OnDone(WhileAlive(*this, [this](const AssetHandle<StyleList>& done) {
    if (const auto list = done.Get()) styleList = list->styles;
  }));
}

}  // namespace sashay
