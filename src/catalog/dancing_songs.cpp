/*
 * Decodes the dance-song table from JSON text and answers look-ups in it by key or by id. Parse
 * fills a local table and returns it only when every row has been read, so a caller gets a whole
 * table or an exception.
 */
#include "catalog/dancing_songs.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace sashay {

const std::string* ScriptableDancing::GetAudioByKeyValuer(const std::string& key) const {
  const auto found = DancingSongs.find(key);
  return found == DancingSongs.end() ? nullptr : &found->second;
}

const AudioData& ScriptableDancing::GetAudioDataById(std::string_view id) const {
  for (const AudioData& row : audioDatas) {
    if (row.id == id) return row;
  }
  throw std::out_of_range(fmt::format("ScriptableDancing has no audio data \"{}\"", id));
}

ScriptableDancing ScriptableDancing::Parse(std::string_view text, std::string_view file) {
  ScriptableDancing table;
  try {
    const nlohmann::json json = nlohmann::json::parse(text);
    from_json(json.at("DancingSongs"), table.DancingSongs);
    for (const nlohmann::json& row : json.value("audioDatas", nlohmann::json::array())) {
      // Each row must have all three members, as at() throws for a missing one; a file without
      // "audioDatas" gives an empty list.
      table.audioDatas.push_back(
          {row.at("id").get<std::string>(), row.at("timeBeat").get<float>(), row.at("audioClip").get<std::string>()});
    }
  } catch (const std::exception& error) {
    throw std::invalid_argument(fmt::format("{}: {}", file, error.what()));
  }
  return table;
}

}  // namespace sashay
