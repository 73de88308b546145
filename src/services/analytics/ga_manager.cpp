#include "services/analytics/ga_manager.h"

#include <fmt/core.h>

#include "services/firebase/firebase_manager.h"

namespace sashay::Orvik::Firebase::Analytics {
namespace {

// The client, while the Firebase service has initialised; none before that, and none on a platform without one.
sashay::Analytics* Client() {
  if (!Utilities::SingletonComponent<FirebaseManager>::Instance().IsInitialized()) return nullptr;
  return sashay::Analytics::Find();
}

void Send(const std::string& eventName, const std::vector<Parameter>& parameters) {
  if (sashay::Analytics* client = Client()) client->LogEvent(eventName, parameters);
}

}  // namespace

void GAManager::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, const std::string& value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, int value) {
  Send(eventName, {{parameterName, std::int64_t{value}}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, std::int64_t value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::string& parameterName, double value) {
  Send(eventName, {{parameterName, value}});
}

void GAManager::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
  Send(eventName, parameters);
}

void GAManager::Checkpoint(int checkpoint) { Checkpoint(0, checkpoint); }

void GAManager::Checkpoint(int path, int checkpoint) { Send(CheckpointName(path, checkpoint), {}); }

std::string GAManager::CheckpointName(int path, int checkpoint) {
  return fmt::format("checkpoint_{:02}_{:02}", path, checkpoint);
}

void GAManager::SetUserProperty(const std::string& name, const std::string& value) {
  if (sashay::Analytics* client = Client()) client->SetUserProperty(name, value);
}

void GAManager::SetUserProperty(const std::string& name, int value) { SetUserProperty(name, std::to_string(value)); }

void GAManager::SetUserProperty(const std::string& name, std::int64_t value) {
  SetUserProperty(name, std::to_string(value));
}

void GAManager::SetUserProperty(const std::string& name, bool value) {
  SetUserProperty(name, std::string(value ? "True" : "False"));
}

void GAManager::VirtualCurrencyEarn(const std::string& currency, double value, const std::string& source) {
  Send(kEarnVirtualCurrency, {{kVirtualCurrencyName, currency}, {kValue, value}, {"source", source}});
}

void GAManager::VirtualCurrencySpent(const std::string& currency, double value, const std::string& itemName) {
  Send(kSpendVirtualCurrency, {{kVirtualCurrencyName, currency}, {kValue, value}, {kItemName, itemName}});
}

}  // namespace sashay::Orvik::Firebase::Analytics
