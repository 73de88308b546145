#pragma once

// Remote configuration of the game's settings. When its object is activated, the service registers every field of
// GameSettings as a default, fetches the server's values, activates them, copies each value that came from the
// server into the settings, and rewrites the settings file; a fetch that fails leaves settings and file as they
// were. The client answers on worker threads: the service only logs and calls the client there, and hands every
// step that touches the game to the main thread, so no frame ever waits on the network.

#include <memory>
#include <string>
#include <string_view>

#include "framework/game_settings.h"
#include "framework/service_manager.h"
#include "platform/remote_config.h"

namespace sashay::Orvik::Firebase::RemoteConfig {

// What a screen might want to hear of remote configuration; nothing implements it yet.
class IRemoteConfigEventObserver {
 public:
  virtual ~IRemoteConfigEventObserver() = default;
  virtual void OnRemoteConfigUnavailable() {}
  virtual void OnRemoteConfigStartToFetching() {}
  virtual void OnRemoteConfigUpdated() {}
};

class RemoteConfigManager : public Utilities::SingletonServiceManager<RemoteConfigManager> {
 public:
  // The scene binds these to the Firebase service: success activates this object, which starts the service;
  // failure reports remote configuration as failed.
  void OnFirebaseAvailable();
  void OnFirebaseUnavailable();
  // Listeners of the outcome: `action` runs on the main thread once the values are applied, or once it failed.
  void OnRemoteConfigUpdated(Action action) { AddOnInitSucceedListener(std::move(action)); }
  void OnRemoteConfigUnavailable(Action action) { AddOnInitFailedListener(std::move(action)); }

  // Copies the activated server values into `settings`, by their remote keys under `prefix`, and saves the file.
  // A value that does not convert to its field's type is logged, and the field keeps what it holds. Main thread.
  static void ParseData(GameSettings& settings, std::string_view prefix);

  void OnEnable() override;
  void OnQuit() override;

 protected:
  Routine StartService() override;
  void OnDestroy() override;

 private:
  class HandOver;

  // The fetch's steps on the client's threads: they hold only what the hand-over shares.
  static void FetchDataAsync(std::shared_ptr<HandOver> handOver);
  static void FetchComplete(const std::shared_ptr<HandOver>& handOver, ::sashay::RemoteConfig::Outcome outcome);
  // The answers, on the main thread.
  void OnRemoteConfigActivated(bool isCompleted, WallClock::Moment fetchTime);
  void OnRemoteConfigFailed();

  GameSettings* _gameSettings = nullptr;
  std::string devPrefixKey = "dev_";
  // Shared with the client's callbacks, which may outlive this component.
  std::shared_ptr<HandOver> handOver_;
};

}  // namespace sashay::Orvik::Firebase::RemoteConfig
