/*
 * Holds a step's input hashes by key: the constructor loads them, Forget and Record change them in
 * memory only, and Write alone puts them on disk.
 */
#include "bake/manifest.h"

#include <cstdint>
#include <fstream>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "bake/bake.h"

namespace sashay::bake {

std::string HashOf(std::initializer_list<std::string_view> parts) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::string_view part : parts) {
    for (unsigned char byte : part) hash = (hash ^ byte) * 1099511628211ull;
    hash = (hash ^ 0xff) * 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

Manifest::Manifest(std::filesystem::path path) : path_(std::move(path)) {
  std::ifstream file(path_);
  if (!file) return;
  try {
    const nlohmann::json saved = nlohmann::json::parse(file);
    for (const auto& [key, hash] : saved.items()) hashes_[key] = hash.get<std::string>();
  } catch (const std::exception&) {
    // A value that is not a string throws midway, after earlier entries were stored; clearing
    // drops those, so a half-read manifest vouches for nothing.
    hashes_.clear();
  }
}

// Of the file only its existence is checked: one altered by hand still counts as current while the
// recorded hash matches.
bool Manifest::IsCurrent(const std::string& key, const std::string& hash, const std::filesystem::path& file) const {
  auto found = hashes_.find(key);
  return found != hashes_.end() && found->second == hash && std::filesystem::exists(file);
}

void Manifest::Forget(const std::string& key) { hashes_.erase(key); }

void Manifest::Record(const std::string& key, const std::string& hash) { hashes_[key] = hash; }

void Manifest::Write() const {
  nlohmann::json saved = nlohmann::json::object();
  for (const auto& [key, hash] : hashes_) saved[key] = hash;
  WriteIfChanged(path_, saved.dump(1) + "\n");
}

}  // namespace sashay::bake
