#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/reachability.h"

struct ifaddrs;

namespace sashay {

// The network of a desktop: its interfaces, and whichever network settings tool the desktop has installed.
class DesktopReachability final : public Reachability {
 public:
  // A program that shows network settings, with the fixed arguments that open the right page.
  struct SettingsTool {
    std::string program;
    std::vector<std::string> arguments;
  };

  // Those of the common desktops, most specific first.
  static std::vector<SettingsTool> KnownTools();

  // The first of `tools` found in `searchPath` (folders separated by ':', as in PATH) is the one started.
  explicit DesktopReachability(std::vector<SettingsTool> tools = KnownTools(), std::string searchPath = SystemPath());

  // The forced answer, when one is set; otherwise whether an interface is up.
  bool IsNetworkUp() override;
  // Makes the device look on- or offline whatever its interfaces say, as a test or the platform file asks; none
  // returns to the interfaces. Any thread may ask what is forced; the other services follow it too.
  void Force(std::optional<bool> isUp) { forced_ = isUp ? (*isUp ? 1 : 0) : -1; }
  std::optional<bool> Forced() const {
    const int forced = forced_;
    return forced < 0 ? std::nullopt : std::optional(forced == 1);
  }
  // Starts the tool directly, without a shell, and does not wait for it. With no tool, a log line says so.
  void OpenNetworkSettings() override;

 private:
  static std::string SystemPath();

  std::vector<SettingsTool> tools_;
  std::string searchPath_;
  std::atomic<int> forced_ = -1;  // -1 none, 0 offline, 1 online.
};

// Whether the list holds an interface that is up and running, is not loopback, and has an IP address.
bool HasNetworkUp(const ifaddrs* interfaces);

}  // namespace sashay
