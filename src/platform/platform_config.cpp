/*
 * Merges the shipped file and the overlay into one JSON tree, which the constructors guarantee is
 * an object. The typed getters look values up by JSON pointer and fall back when one is absent or
 * of another type, so a mistyped setting acts like a missing one. BehaviourOf and ForcedNetwork
 * are built on those getters.
 */
#include "platform/platform_config.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace sashay {
namespace {

nlohmann::json ReadObject(const Path& file) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(ReadFile(file));
  } catch (const std::exception& failure) {
    throw std::runtime_error("the platform configuration " + file.string() + " cannot be read: " + failure.what());
  }
  if (!value.is_object()) throw std::runtime_error("the platform configuration " + file.string() + " is not an object");
  return value;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

PlatformConfig::PlatformConfig(const Path& contentDirectory, const Path& overlayFile)
    : root_(nlohmann::json::object()) {
  const Path shipped = contentDirectory / kShippedFile;
  if (!contentDirectory.empty() && std::filesystem::exists(shipped)) root_ = ReadObject(shipped);
  // A merge patch also removes: null in the overlay deletes the shipped key, and an array replaces
  // the old one whole. Unlike the shipped file, a named overlay has to exist.
  if (!overlayFile.empty()) root_.merge_patch(ReadObject(overlayFile));
}

PlatformConfig::PlatformConfig(nlohmann::json root) : root_(std::move(root)) {
  if (!root_.is_object()) throw std::runtime_error("the platform configuration is not an object");
}

std::string PlatformConfig::Text(const std::string& pointer, const std::string& fallback) const {
  // The pointer must be empty or start with "/", or this throws. The contains test comes first
  // because a const lookup cannot create a missing key.
  const nlohmann::json::json_pointer at(pointer);
  return root_.contains(at) && root_[at].is_string() ? root_[at].get<std::string>() : fallback;
}

double PlatformConfig::Number(const std::string& pointer, double fallback) const {
  const nlohmann::json::json_pointer at(pointer);
  return root_.contains(at) && root_[at].is_number() ? root_[at].get<double>() : fallback;
}

bool PlatformConfig::Flag(const std::string& pointer, bool fallback) const {
  const nlohmann::json::json_pointer at(pointer);
  return root_.contains(at) && root_[at].is_boolean() ? root_[at].get<bool>() : fallback;
}

PlatformConfig::Behaviour PlatformConfig::BehaviourOf(const std::string& service) const {
  const std::string at = "/services/" + service;
  // A negative delay counts as none; 1.5 seconds becomes 1500 ms.
  const double seconds = std::max(0.0, Number(at + "/delay", 0));
  return {.delay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000)),
          .isFailing = Flag(at + "/fail", false),
          .isSilent = Flag(at + "/silent", false)};
}

std::optional<bool> PlatformConfig::ForcedNetwork() const {
  const std::string network = Text("/network", "auto");
  if (network == "online") return true;
  if (network == "offline") return false;
  return std::nullopt;
}

bool PlatformConfig::IsSecret(const std::string& name) {
  std::string lower = name;
  // Through unsigned char, since std::tolower is undefined for negative values.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"key", "token", "secret"}) {
    // The underscore is required: "API_KEY" matches, "monkey" does not.
    if (lower == word || EndsWith(lower, std::string("_") + word)) return true;
  }
  return false;
}

// Works on a copy, descending through nested objects; an object under a secret name is replaced
// whole.
nlohmann::json PlatformConfig::Redacted(const nlohmann::json& value) {
  if (!value.is_object()) return value;
  nlohmann::json shown = nlohmann::json::object();
  for (const auto& [name, inner] : value.items())
    shown[name] = IsSecret(name) ? nlohmann::json("***") : Redacted(inner);
  return shown;
}

}  // namespace sashay
