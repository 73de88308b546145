#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/files.h"
#include "engine/core/sole.h"

namespace sashay {

// The key-value store that holds the save: one JSON file, replaced as a whole after each frame that changed
// it. A key that holds another kind of value reads as the fallback.
class Preferences : public Sole<Preferences> {
 public:
  // A file that cannot be read is logged and set aside under another name.
  explicit Preferences(Path file);

  static bool HasKey(const std::string& key) { return Get().values_.contains(key); }
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, std::string fallback = "");
  static void SetInt(const std::string& key, int value) { Get().Set(key, value); }
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, std::string value) { Get().Set(key, std::move(value)); }

  // Writes what the disk does not hold yet. A failure is logged and leaves the old file.
  static void Save();
  // Like Save, but after a failure it waits for the next change instead of failing in every frame.
  static void SaveChanges();

 private:
  using Value = std::variant<int, float, std::string>;
  enum class State { Saved, Changed, WriteFailed };

  template <class T>
  T Read(const std::string& key, T fallback) const;
  void Set(const std::string& key, Value value);
  void Load();
  void SetUnreadableFileAside();

  Path file_;
  std::map<std::string, Value> values_;
  State state_ = State::Saved;
  bool isFileUnreadable_ = false;
};

}  // namespace sashay
