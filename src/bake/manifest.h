#pragma once

// A bake step's record of what it made: each file below the output folder with the hash of the inputs it was made
// from, kept in a JSON object beside the files, so that the next bake makes again only what changed.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace sashay::bake {

// FNV-1a over the parts, each closed by a byte that no text holds, so that "ab","c" and "a","bc" differ: the same on
// every machine and run, unlike std::hash.
std::string HashOf(std::initializer_list<std::string_view> parts);

// Not safe to share between threads: a step whose workers record what they made holds a lock around it.
class Manifest {
 public:
  // Reads the manifest at `path`. A missing or damaged one is empty: it only means that everything is made again.
  explicit Manifest(std::filesystem::path path);

  // Whether what is recorded under `key` was made from inputs of this hash, and its file is still there.
  bool IsCurrent(const std::string& key, const std::string& hash, const std::filesystem::path& file) const;
  // A step forgets what it is about to make, and writes the manifest, before it makes anything, so that a bake that
  // stops halfway leaves nothing that passes for current.
  void Forget(const std::string& key);
  void Record(const std::string& key, const std::string& hash);
  // Writes the manifest whole, by key; the file is left untouched when it holds this already.
  void Write() const;

 private:
  std::filesystem::path path_;
  std::map<std::string, std::string> hashes_;
};

}  // namespace sashay::bake
