/*
 * Checks how the desktop judges whether a network is up and how it opens a settings tool. The
 * first test hands HasNetworkUp lists of interfaces built in memory, so the machine's own network
 * plays no part; the second forces answers on top of whatever the machine really reports. The
 * SettingsTool tests put a shell script in a temporary folder, pass that folder as the search
 * path, and learn what was started from a file that the script writes.
 */
#include "platform/desktop/desktop_reachability.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace sashay {
namespace {

TEST(DesktopReachability, OnlyARunningInterfaceWithAnAddressThatIsNotLoopbackCounts) {
  sockaddr ip4{}, ip6{}, link{};
  ip4.sa_family = AF_INET;
  ip6.sa_family = AF_INET6;
  link.sa_family = AF_PACKET;
  struct Case {
    unsigned flags;
    sockaddr* address;
    bool isUp;
  };
  // The first two rows count as up. Each later row spoils one condition: the loopback flag, no
  // IFF_RUNNING, a link-layer address, no address.
  const Case cases[] = {
      {IFF_UP | IFF_RUNNING, &ip4, true},
      {IFF_UP | IFF_RUNNING, &ip6, true},
      {IFF_UP | IFF_RUNNING | IFF_LOOPBACK, &ip4, false},
      {IFF_UP, &ip4, false},
      {IFF_UP | IFF_RUNNING, &link, false},
      {IFF_UP | IFF_RUNNING, nullptr, false},
  };
  for (const Case& test : cases) {
    ifaddrs loopback{};
    loopback.ifa_flags = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
    loopback.ifa_addr = &ip4;
    ifaddrs other{};
    other.ifa_flags = test.flags;
    other.ifa_addr = test.address;
    // The loopback entry heads the list, so a walk that stopped there would fail the first two
    // rows.
    loopback.ifa_next = &other;
    EXPECT_EQ(HasNetworkUp(&loopback), test.isUp) << test.flags;
  }
  EXPECT_FALSE(HasNetworkUp(nullptr));
}

TEST(DesktopReachability, AForcedAnswerHoldsUntilItIsLifted) {
  DesktopReachability reachability({});
  // The real answer depends on the machine, so the opposite is forced first: only that shows that
  // forcing has an effect.
  const bool real = reachability.IsNetworkUp();
  reachability.Force(!real);
  EXPECT_EQ(reachability.IsNetworkUp(), !real);
  reachability.Force(real);
  EXPECT_EQ(reachability.IsNetworkUp(), real);
  reachability.Force(!real);
  reachability.Force(std::nullopt);
  EXPECT_EQ(reachability.IsNetworkUp(), real);
}

class SettingsTool : public testing::Test {
 protected:
  // One folder for each test and process: ctest runs the tests of this file side by side.
  SettingsTool()
      : folder_(std::filesystem::temp_directory_path() /
                fmt::format("sashay-settings-tool-{}-{}", getpid(),
                            testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bin");
  }
  ~SettingsTool() override { std::filesystem::remove_all(folder_); }

  // A stand-in tool that writes down the arguments it was given.
  void Install(const std::string& name) {
    const Path program = folder_ / "bin" / name;
    // The script writes to a .tmp file and then renames it, so Heard, which polls for the final
    // name, can't read a half-written line.
    ReplaceFile(program, "#!/bin/sh\necho \"$0 $@\" > \"" + (folder_ / "heard").string() + ".tmp\"\nmv \"" +
                             (folder_ / "heard").string() + ".tmp\" \"" + (folder_ / "heard").string() + "\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  std::string Heard() {
    // Waits at most 500 times 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(folder_ / "heard"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(folder_ / "heard") ? ReadFile(folder_ / "heard") : "";
  }

  Path folder_;
};

TEST_F(SettingsTool, TheFirstInstalledToolStartsWithItsFixedArguments) {
  Install("second-tool");
  // The first tool isn't installed, so the second must start. Its last argument must arrive letter
  // for letter; a shell in between would expand $HOME and split at the semicolon.
  DesktopReachability reachability({{"missing-tool", {"wifi"}}, {"second-tool", {"network", "$HOME; rm -rf"}}},
                                   "relative:" + (folder_ / "bin").string());
  reachability.OpenNetworkSettings();
  EXPECT_EQ(Heard(), (folder_ / "bin" / "second-tool").string() + " network $HOME; rm -rf\n");
}

TEST_F(SettingsTool, WithoutAToolALineSaysSo) {
  std::vector<std::string> lines;
  const Log::Listener listener([&](Log::Level, const std::string& line) { lines.push_back(line); });
  DesktopReachability reachability({{"missing-tool", {}}}, (folder_ / "bin").string());
  reachability.OpenNetworkSettings();
  EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("no network settings tool")));
}

}  // namespace
}  // namespace sashay
