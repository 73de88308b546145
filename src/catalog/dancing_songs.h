#pragma once

// The dance-song table of the bonus show, "catalogs/dancing.json":
//
//   {"DancingSongs": {"keys": ["Dance_1", ...], "values": ["music/dance_1.ogg", ...]},
//    "audioDatas": [{"id": "Dance_1", "timeBeat": 0.48, "audioClip": "music/dance_1.ogg"}, ...]}
//
// Clips are addresses of music, which the show loads itself.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "framework/serializable_dictionary.h"

namespace sashay {

struct AudioData {
  std::string id;
  float timeBeat = 0;
  std::string audioClip;
};

class ScriptableDancing {
 public:
  static constexpr std::string_view kAddress = "catalogs/dancing.json";

  // Dance key ("Dance_1" ... "Dance_7") to its song.
  SerializableDictionary<std::string, std::string> DancingSongs;
  std::vector<AudioData> audioDatas;

  // The song of that key, or none; an unknown key is no error.
  const std::string* GetAudioByKeyValuer(const std::string& key) const;
  // The first row of that id; std::out_of_range when there is none.
  const AudioData& GetAudioDataById(std::string_view id) const;

  // std::invalid_argument naming `file` and what is wrong.
  static ScriptableDancing Parse(std::string_view text, std::string_view file);
};

template <>
struct AssetDecoder<ScriptableDancing> {
  static ScriptableDancing Decode(std::string bytes, std::string_view address) {
    return ScriptableDancing::Parse(bytes, address);
  }
};

}  // namespace sashay
