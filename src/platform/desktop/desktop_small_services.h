#pragma once

// The desktop's simpler services: the shared client library's check, install attribution, push messaging, runtime
// permissions and the browser. Each follows its behaviour in the platform configuration ("/services/NAME").

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/files.h"
#include "platform/attribution.h"
#include "platform/browser.h"
#include "platform/cloud_app.h"
#include "platform/desktop/jsonl_file.h"
#include "platform/desktop/worker.h"
#include "platform/messaging.h"
#include "platform/permissions.h"
#include "platform/platform_config.h"

namespace sashay {

// Available, unless configured to fail ("Missing"); the answer comes on the main thread.
class DesktopCloudApp final : public CloudApp {
 public:
  explicit DesktopCloudApp(const PlatformConfig& config);
  void CheckDependencies(std::function<void(Dependencies)> done) override;

 private:
  const PlatformConfig::Behaviour behaviour_;
  Worker worker_{"CloudApp"};
};

// Attribution kept on the machine: one JSON line per event or ad revenue record in `attribution.jsonl` of the data
// directory, bounded as JsonlFile says: {"time", "event", "values"} or {"time", "ad_revenue": {...}}. The developer
// key is checked, never written. Start needs a key and answers on a worker thread.
class DesktopAttribution final : public Attribution {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";
  static constexpr const char* kOlderFileName = "attribution.1.jsonl";

  DesktopAttribution(const PlatformConfig& config, const Path& dataDirectory);

  void Start(std::string developerKey, bool isDebug, std::function<void(bool isStarted)> done) override;
  void StartRevenueModule(bool isDebug) override;
  void LogEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void LogAdRevenue(const AdRevenue& revenue) override;
  void DebugLog(const std::string& line) override;

  void DrainForTest() { worker_.Drain(); }

 private:
  const PlatformConfig::Behaviour behaviour_;
  JsonlFile file_;
  std::atomic<bool> isStarted_ = false, isRevenueStarted_ = false, isDebug_ = false;
  Worker worker_{"Attribution"};
};

// A registration token made on this machine and kept in `messaging.json` of the data directory, and the messages
// of "/messaging/messages" ({"from", "title", "body", "data", "after": SECONDS}), delivered on a worker thread.
class DesktopMessaging final : public Messaging {
 public:
  DesktopMessaging(const PlatformConfig& config, const Path& dataDirectory);
  void Subscribe(Listener listener) override;

 private:
  std::string Token();

  const PlatformConfig::Behaviour behaviour_;
  const nlohmann::json messages_;
  const Path file_;
  Worker worker_{"Messaging"};
};

// Each permission is answered as "/permissions/grant" says, and the answer is remembered in `permissions.json` of
// the data directory; the answer comes on the main thread.
class DesktopPermissions final : public Permissions {
 public:
  DesktopPermissions(const PlatformConfig& config, const Path& dataDirectory);
  bool IsGranted(const std::string& permission) const override;
  void Request(const std::string& permission, std::function<void(bool isGranted)> done) override;

 private:
  const PlatformConfig::Behaviour behaviour_;
  const bool grants_;
  const Path file_;
  std::set<std::string> granted_;
  Worker worker_{"Permissions"};
};

// Opens pages in the desktop's browser, unless "/browser/open" is false, as in a playtest; either way a log line
// names the page (without its query, which may carry an id).
class DesktopBrowser final : public Browser {
 public:
  explicit DesktopBrowser(const PlatformConfig& config);
  void OpenUrl(const std::string& url) override;
  // The pages opened so far; for tests.
  std::vector<std::string> Opened() const;

 private:
  const bool isOpening_;
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace sashay
