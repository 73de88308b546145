/*
 * Answers whether the machine is online and starts a program that shows the network settings. A
 * forced answer wins; without one, each question takes a fresh list of interfaces and HasNetworkUp
 * judges it, so nothing is cached. Opening the settings walks the tools in order, looks each up on
 * the search path and stops at the first that starts.
 */
#include "platform/desktop/desktop_reachability.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"

extern char** environ;

namespace sashay {
namespace {

std::optional<std::filesystem::path> FindProgram(const std::string& program, std::string_view searchPath) {
  while (!searchPath.empty()) {
    // With "/usr/bin:/bin" the first pass takes 8 characters and drops 9, the colon included,
    // leaving "/bin". No colon is left then, so both lengths are clamped to 4 and the path ends up
    // empty, which ends the loop.
    const std::size_t end = std::min(searchPath.find(':'), searchPath.size());
    const std::string_view folder = searchPath.substr(0, end);
    searchPath.remove_prefix(std::min(end + 1, searchPath.size()));
    if (folder.empty()) continue;  // An empty entry would mean the working directory: never look there.
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    // Folders often carry the execute bit too, so access alone would accept a directory of that
    // name.
    if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

bool HasNetworkUp(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    const bool isUp = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    // An interface without an address is listed with a null ifa_addr, so the pointer is tested
    // before its family is read.
    const bool hasAddress =
        entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    if (isUp && hasAddress) return true;
  }
  return false;
}

std::vector<DesktopReachability::SettingsTool> DesktopReachability::KnownTools() {
  return {
      {"gnome-control-center", {"network"}},
      {"systemsettings", {"kcm_networkmanagement"}},
      {"systemsettings5", {"kcm_networkmanagement"}},
      {"cinnamon-settings", {"network"}},
      {"nm-connection-editor", {}},
  };
}

std::string DesktopReachability::SystemPath() {
  const char* path = std::getenv("PATH");
  // The fallback serves only an unset PATH; one that is set but empty stays empty, and no tool is
  // found.
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

DesktopReachability::DesktopReachability(std::vector<SettingsTool> tools, std::string searchPath)
    : tools_(std::move(tools)), searchPath_(std::move(searchPath)) {}

bool DesktopReachability::IsNetworkUp() {
  if (const std::optional<bool> forced = Forced()) return *forced;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    Log::Warning("Reachability: cannot list the network interfaces: {}", std::strerror(errno));
    // A list that cannot be read counts as offline.
    return false;
  }
  const bool isUp = HasNetworkUp(interfaces);
  freeifaddrs(interfaces);
  return isUp;
}

void DesktopReachability::OpenNetworkSettings() {
  for (const SettingsTool& tool : tools_) {
    const std::optional<std::filesystem::path> program = FindProgram(tool.program, searchPath_);
    if (!program) continue;

    std::vector<std::string> words{tool.program};
    words.insert(words.end(), tool.arguments.begin(), tool.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete before this loop and must
    // outlive the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno. A tool that cannot be started
    // gives way to the next one.
    if (const int error = posix_spawn(&child, program->c_str(), nullptr, nullptr, argv.data(), environ)) {
      Log::Warning("Reachability: cannot start {}: {}", program->string(), std::strerror(error));
      continue;
    }
    Log::Info("Reachability: started {} to show the network settings", program->string());
    // The tool lives on its own; someone has to collect its exit, or it lingers as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return;
  }
  Log::Info("Reachability: no network settings tool is installed; open the desktop's own settings instead");
}

}  // namespace sashay
