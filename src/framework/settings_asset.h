#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/names.h"
#include "framework/json_utils.h"

namespace sashay::Orvik {

// A settings asset: an object that ships with the app as content/config/<TypeName>.json, loaded by the name of
// its type, and that can keep its values in a file of the data directory. T lists its fields for JsonUtils.
// The registered asset belongs to this class and stays for the whole run. Main thread only.
template <class T>
class SingletonSettingsAsset {
 public:
  SingletonSettingsAsset(const SingletonSettingsAsset&) = delete;
  SingletonSettingsAsset& operator=(const SingletonSettingsAsset&) = delete;
  virtual ~SingletonSettingsAsset() = default;

  // The registered asset, loaded on first use; none when the app ships no asset of that name, which is looked
  // for again at the next call.
  static T* Instance() {
    if (!instance_) LoadAsset();
    return instance_.get();
  }

  // Loads the asset from the app's content, as a scene that refers to it does: the class defaults, with the
  // authored values over them. A second copy destroys itself, so the registered asset is returned either way;
  // none when there is no such asset.
  static T* LoadAsset() {
    const Path file = Application::Get().contentDirectory / "config" / (std::string(TypeName<T>()) + ".json");
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return instance_.get();
    auto asset = std::make_unique<T>();
    try {
      Utilities::JsonUtils::Populate(*asset, ReadFile(file), file);
    } catch (const std::system_error& failure) {
      Log::Error("{}; the settings keep their defaults", failure.what());
    }
    Log::Debug("{}: loaded", TypeName<T>());
    if (instance_) return instance_.get();
    instance_ = std::move(asset);
    static_cast<SingletonSettingsAsset&>(*instance_).OnEnable();
    return instance_.get();
  }

  // Forgets the registered asset; the next Instance loads it again. For a program that changes its content, and
  // for tests.
  static void Unload() { instance_.reset(); }

  // The name of the file in the data directory. Only an asset that persists itself has one.
  virtual std::string FileName() const {
    throw std::logic_error(std::string(TypeName<T>()) + ": FileName is not implemented");
  }

  // The file's values over the asset's; a missing file leaves it as it is.
  void LoadFromPersistentData() { Utilities::JsonUtils::LoadFromPersistentData(static_cast<T&>(*this), FileName()); }
  // All values; a failed write throws std::system_error and leaves the old file.
  void SaveToPersistentData() const {
    Utilities::JsonUtils::SaveToPersistentData(static_cast<const T&>(*this), FileName());
  }

 protected:
  SingletonSettingsAsset() = default;

  // Once, when the asset has been registered.
  virtual void OnEnable() {}

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace sashay::Orvik
