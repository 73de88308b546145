#include "services/remote_config/remote_config_manager.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include <fmt/chrono.h>

#include "framework/build_settings.h"
#include "framework/json_utils.h"
#include "framework/main_thread_dispatcher.h"
#include "platform/remote_config.h"

namespace sashay::Orvik::Firebase::RemoteConfig {

using Client = ::sashay::RemoteConfig;

// Passes work from the client's threads to the main thread while the service is there to hear it. Closed at quit
// and when the service goes, so that a late answer never reaches a dispatcher or scene that has gone.
class RemoteConfigManager::HandOver {
 public:
  HandOver(Client& client, Utilities::MainThreadDispatcher& dispatcher, Ref<RemoteConfigManager> manager)
      : client(client), manager(manager), dispatcher_(&dispatcher) {}

  // Any thread. `step` runs on the main thread with the service, if it is still there. The lock is held while
  // posting, so that Close cannot slip in between; Close never runs inside the dispatcher's drain (quit comes
  // between frames, and destruction at a frame's end), so the two locks are never taken the other way round.
  void Post(std::function<void(RemoteConfigManager&)> step) {
    const std::scoped_lock lock(mutex_);
    if (!dispatcher_) return;
    dispatcher_->RunOnMainThread([manager = manager, step = std::move(step)] {
      if (RemoteConfigManager* alive = manager.Get()) step(*alive);
    });
  }
  // Main thread.
  void Close() {
    const std::scoped_lock lock(mutex_);
    dispatcher_ = nullptr;
  }

  Client& client;
  const Ref<RemoteConfigManager> manager;

 private:
  std::mutex mutex_;
  Utilities::MainThreadDispatcher* dispatcher_;
};

namespace {

const char* SourceName(Client::Source source) {
  switch (source) {
    case Client::Source::Static: return "Static";
    case Client::Source::Remote: return "Remote";
    case Client::Source::Default: return "Default";
  }
  return "Static";
}

template <class F>
constexpr std::string_view TypeName() {
  if constexpr (std::same_as<F, std::string>) return "String";
  if constexpr (std::same_as<F, bool>) return "Boolean";
  if constexpr (std::same_as<F, double>) return "Double";
  if constexpr (std::same_as<F, float>) return "Single";
  if constexpr (std::same_as<F, std::int64_t>) return "Int64";
  if constexpr (std::same_as<F, std::int32_t>) return "Int32";
  if constexpr (std::is_enum_v<F>) return sashay::TypeName<F>();
}

// The whole text is one finite number.
bool IsNumber(const std::string& text) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value) && errno != ERANGE;
}

std::optional<bool> AsFlag(const Client::Value& value) {
  if (value.AsBool()) return true;
  std::string lower = value.text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  return std::nullopt;
}

// The value in the field's type, as the client converts it; none when the text is not of that kind.
template <class F>
std::optional<F> Converted(const Client::Value& value) {
  if constexpr (std::same_as<F, std::string>) {
    return value.text;
  } else if constexpr (std::same_as<F, bool>) {
    return AsFlag(value);
  } else if constexpr (std::floating_point<F>) {
    if (IsNumber(value.text)) return static_cast<F>(value.AsDouble());
  } else if constexpr (std::integral<F>) {
    // Narrowed from 64 bits as the client's integer is: a value past the field's range wraps.
    if (IsNumber(value.text)) return static_cast<F>(value.AsInteger());
  } else {
    const Json parsed = Json::parse(value.text, nullptr, false);
    if (!parsed.is_discarded()) return Utilities::detail::Convert<F>(parsed);
  }
  return std::nullopt;
}

template <class F>
void UpdateFieldValue(const Client& client, F& field, std::string_view name, const std::string& key) {
  const Client::Value value = client.GetValue(key);
  Log::Info("RemoteConfigManager:UpdateFieldValue: {} \n {} {} - {}", key, TypeName<F>(), name,
            SourceName(value.source));
  // A default or static value leaves what the file or the asset gave.
  if (value.source != Client::Source::Remote) return;
  if (std::optional<F> converted = Converted<F>(value)) {
    field = std::move(*converted);
  } else {
    Log::Error("RemoteConfigManager: the remote value of \"{}\" is not {}; {} keeps its value", key,
               Utilities::detail::KindName<F>(), name);
  }
}

// The settings as remote defaults, by their plain field names: text as it is, any other value as its JSON.
std::map<std::string, std::string> Defaults(const GameSettings& settings) {
  std::map<std::string, std::string> defaults;
  const Json tree = Utilities::JsonUtils::ToJson(settings);
  for (const auto& [name, value] : tree.items())
    defaults[name] = value.is_string() ? value.get<std::string>() : value.dump();
  return defaults;
}

}  // namespace

void RemoteConfigManager::FetchDataAsync(std::shared_ptr<HandOver> handOver) {
  Log::Info("RemoteConfigManager: Fetching data...");
  Client& client = handOver->client;
  client.Fetch(std::chrono::seconds(0), [handOver](Client::Outcome outcome) { FetchComplete(handOver, outcome); });
}

void RemoteConfigManager::FetchComplete(const std::shared_ptr<HandOver>& handOver, Client::Outcome outcome) {
  switch (outcome) {
    case Client::Outcome::Canceled: Log::Info("RemoteConfigManager:FetchComplete: Fetch canceled."); break;
    case Client::Outcome::Faulted: Log::Info("RemoteConfigManager:FetchComplete: Fetch encountered an error."); break;
    case Client::Outcome::Completed:
      Log::Info("RemoteConfigManager:FetchComplete: Fetch completed successfully!");
      break;
  }
  const Client::FetchInfo info = handOver->client.LastFetch();
  const auto fail = [](RemoteConfigManager& manager) { manager.OnRemoteConfigFailed(); };
  switch (info.status) {
    case Client::FetchStatus::Success:
      handOver->client.Activate([handOver, fetchTime = info.fetchTime](Client::Outcome activated) {
        handOver->Post([activated, fetchTime](RemoteConfigManager& manager) {
          manager.OnRemoteConfigActivated(activated == Client::Outcome::Completed, fetchTime);
        });
      });
      break;
    case Client::FetchStatus::Failure:
      handOver->Post(fail);
      if (info.reason == Client::FailureReason::Throttled) {
        Log::Warning("RemoteConfigManager: Fetch throttled until {:%F %T}", info.throttledUntil);
      } else if (info.reason == Client::FailureReason::Error) {
        Log::Warning("RemoteConfigManager: Fetch failed for unknown reason");
      }
      break;
    case Client::FetchStatus::Pending:
      Log::Warning("RemoteConfigManager: Latest Fetch call still pending.");
      handOver->Post(fail);
      break;
  }
}

void RemoteConfigManager::OnEnable() {
  Log::Info("RemoteConfigManager: OnEnable");
  _gameSettings = GameSettings::Instance();
}

void RemoteConfigManager::OnFirebaseAvailable() { Owner().SetActive(true); }

void RemoteConfigManager::OnFirebaseUnavailable() { OnInitFailedHandler(); }

Routine RemoteConfigManager::StartService() {
  co_await SingletonServiceManager::StartService();
  Log::Info("RemoteConfigManager: InitializeRemoteConfig");
  Client* client = Client::Find();
  if (!client || !_gameSettings) {
    Log::Error("RemoteConfigManager: there is {}; remote configuration is unavailable",
               client ? "no GameSettings asset" : "no remote configuration client");
    OnInitFailedHandler();
    co_return;
  }
  handOver_ = std::make_shared<HandOver>(*client, Utilities::MainThreadDispatcher::Instance(), this);
  client->SetDefaults(Defaults(*_gameSettings), [handOver = handOver_](Client::Outcome) {
    Log::Info("RemoteConfigManager: RemoteConfig configured and ready!");
    FetchDataAsync(handOver);
  });
}

void RemoteConfigManager::OnRemoteConfigActivated(bool isCompleted, WallClock::Moment fetchTime) {
  if (!isCompleted) {
    Log::Warning("RemoteConfigManager:FetchComplete: Update GameSettings values failed");
    return;
  }
  Log::Info("RemoteConfigManager:FetchComplete: Remote data loaded and ready (last fetch time {:%F %T}).", fetchTime);
  // The settings asset may have been replaced since the start; the values go to the one that is read now.
  if (GameSettings* settings = GameSettings::Instance()) _gameSettings = settings;
  ParseData(*_gameSettings, BuildSettings::IsDevelopment() ? devPrefixKey : "");
  Log::Info("RemoteConfigManager:FetchComplete: Update GameSettings values successfully");
  OnInitSucceedHandler();
}

void RemoteConfigManager::OnRemoteConfigFailed() { OnInitFailedHandler(); }

void RemoteConfigManager::ParseData(GameSettings& settings, std::string_view prefix) {
  Log::Info("RemoteConfigManager:ParseData");
  const Client* client = Client::Find();
  if (!client) return;
  GameSettings::Fields(settings, [&]<class F>(std::string_view name, F& field) {
    UpdateFieldValue(*client, field, name, std::string(prefix) + std::string(name));
  });
  try {
    settings.SaveToPersistentData();
  } catch (const std::system_error& failure) {
    Log::Error("RemoteConfigManager: the settings were not saved: {}", failure.what());
  }
}

void RemoteConfigManager::OnQuit() {
  if (handOver_) handOver_->Close();
}

void RemoteConfigManager::OnDestroy() {
  if (handOver_) handOver_->Close();
  SingletonServiceManager::OnDestroy();
}

}  // namespace sashay::Orvik::Firebase::RemoteConfig
