// Remote configuration from a file and from a web server on this machine, and each way a fetch can fail.

#include <future>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/desktop/desktop_http.h"
#include "platform/desktop/desktop_reachability.h"
#include "platform/desktop/desktop_remote_config.h"
#include "support/test_folder.h"

namespace sashay {
namespace {

using Outcome = RemoteConfig::Outcome;

// A web server on 127.0.0.1 that answers each request with one canned response, once `Release` lets it.
class TinyServer {
 public:
  // Binds and listens before the thread starts, so a client can connect as soon as the constructor
  // returns. The thread accepts one connection, answers it and ends, so a test needs a new server
  // for each fetch.
  TinyServer(int status, std::string body, bool waitsForRelease = false) : waits_(waitsForRelease) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port was left at zero, which lets the system pick a free one; getsockname reads back
    // which, for Url to use.
    socklen_t size = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::listen(socket_, 4);
    thread_ = std::thread([this, status, body = std::move(body)] {
      const int client = ::accept(socket_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[4096];
      std::string request;
      // A blank line ends the headers, and it may arrive split over several reads, so the text is
      // gathered until it shows up. A closed or failed connection ends the loop too.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      // The request has been read in full by now, so the client is left waiting for a response,
      // not for a connection.
      if (waits_) released_.get_future().wait();
      const std::string response = "HTTP/1.1 " + std::to_string(status) +
                                   " X\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
      [[maybe_unused]] const ssize_t sent = ::write(client, response.data(), response.size());
      ::close(client);
    });
  }
  ~TinyServer() {
    // The order matters. Release frees a thread held before its answer, shutdown wakes one still
    // waiting in accept, which then sees a negative client and returns, and only then can join
    // finish.
    Release();
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
  void Release() {
    // A promise can be set once and throws the second time. The exchange lets a test release the
    // server itself and the destructor call this again.
    if (waits_ && !isReleased_.exchange(true)) released_.set_value();
  }

 private:
  int socket_ = -1;
  int port_ = 0;
  const bool waits_;
  std::atomic<bool> isReleased_ = false;
  std::promise<void> released_;
  std::thread thread_;
};

class RemoteConfigTest : public testing::Test {
 protected:
  // Fetches from `source` and waits for the answer, which must come on a worker thread.
  Outcome FetchFrom(const std::string& source, double timeout = 5, nlohmann::json services = nlohmann::json::object()) {
    // The client was built on http_ and config_, so it goes first and they follow, in the reverse
    // of the order in which they are made below. A test can thus fetch several times, each time
    // with fresh objects.
    remote_.reset();
    http_.reset();
    config_.reset();
    config_ = std::make_unique<PlatformConfig>(
        nlohmann::json{{"remote_config", {{"source", source}, {"timeout", timeout}}}, {"services", services}});
    http_ = std::make_unique<DesktopHttp>(*config_, reachability_);
    remote_ = std::make_unique<DesktopRemoteConfig>(*config_, *http_);
    remote_->SetDefaults({{"inter_ad_countdown", "20"}, {"enable_inter_ad", "true"}}, nullptr);
    std::promise<Outcome> outcome;
    const std::thread::id main = std::this_thread::get_id();
    remote_->Fetch(std::chrono::seconds(0), [&](Outcome ended) {
      EXPECT_NE(std::this_thread::get_id(), main);
      outcome.set_value(ended);
    });
    auto future = outcome.get_future();
    // The limit of 20 seconds is well above the default fetch timeout of 5, so a slow fetch
    // reports its own timeout first.
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const Outcome ended = future.get();
    // A completed fetch is also activated before this returns, so a test can read the values at
    // once. After a failure there is nothing to activate.
    if (ended == Outcome::Completed) {
      std::promise<void> activated;
      remote_->Activate([&](Outcome) { activated.set_value(); });
      activated.get_future().wait();
    }
    return ended;
  }

  test::TestFolder folder_{"remote", {}};
  // Outlives the objects that FetchFrom replaces, so a forced answer still holds in later fetches
  // of the same test.
  DesktopReachability reachability_;
  std::unique_ptr<PlatformConfig> config_;
  std::unique_ptr<DesktopHttp> http_;
  std::unique_ptr<DesktopRemoteConfig> remote_;
};

TEST_F(RemoteConfigTest, AFileGivesRemoteValuesOverTheDefaults) {
  const Path file = folder_.Root() / "remote.json";
  // The countdown is a JSON number here, while its default is the text "20". The big value is
  // above 2147483647, so it needs an integer of more than 32 bits.
  ReplaceFile(file, R"({"inter_ad_countdown": 45, "open_ad_id": "abc", "big": 9999999999})");
  ASSERT_EQ(FetchFrom(file.string()), Outcome::Completed);
  EXPECT_EQ(remote_->LastFetch().status, RemoteConfig::FetchStatus::Success);
  const RemoteConfig::Value countdown = remote_->GetValue("inter_ad_countdown");
  EXPECT_EQ(countdown.source, RemoteConfig::Source::Remote);
  EXPECT_EQ(countdown.AsInteger(), 45);
  EXPECT_EQ(remote_->GetValue("open_ad_id").text, "abc");
  EXPECT_EQ(remote_->GetValue("big").AsInteger(), 9999999999);
  EXPECT_EQ(remote_->GetValue("enable_inter_ad").source, RemoteConfig::Source::Default);
  EXPECT_TRUE(remote_->GetValue("enable_inter_ad").AsBool());
  // The third source: the key is in neither the file nor the defaults.
  EXPECT_EQ(remote_->GetValue("absent").source, RemoteConfig::Source::Static);
}

TEST_F(RemoteConfigTest, WithNoSourceAFetchSucceedsWithNoKeys) {
  ASSERT_EQ(FetchFrom(""), Outcome::Completed);
  EXPECT_EQ(remote_->LastFetch().status, RemoteConfig::FetchStatus::Success);
  EXPECT_EQ(remote_->GetValue("inter_ad_countdown").source, RemoteConfig::Source::Default);
}

TEST_F(RemoteConfigTest, AServerOnThisMachineServesTheValues) {
  // The number comes as text this time, and AsInteger must read it just as it reads the plain 45
  // in the file test.
  TinyServer server(200, R"({"inter_ad_countdown": "30"})");
  ASSERT_EQ(FetchFrom(server.Url()), Outcome::Completed);
  EXPECT_EQ(remote_->GetValue("inter_ad_countdown").AsInteger(), 30);
  EXPECT_EQ(remote_->GetValue("inter_ad_countdown").source, RemoteConfig::Source::Remote);
}

TEST_F(RemoteConfigTest, EachKindOfFailureIsAFailedFetchThatKeepsTheValues) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    RemoteConfig::FailureReason reason;
  };
  // The first two cases answer 200 and fail on the body: an array parses but isn't an object, and
  // the markup doesn't parse. The last two carry a valid empty object, so the status alone must
  // fail them, and 429 has a reason of its own.
  for (const Case& c : std::vector<Case>{{"not an object", 200, "[1, 2]", RemoteConfig::FailureReason::Error},
                                         {"not JSON", 200, "<html>", RemoteConfig::FailureReason::Error},
                                         {"server error", 500, "{}", RemoteConfig::FailureReason::Error},
                                         {"throttled", 429, "{}", RemoteConfig::FailureReason::Throttled}}) {
    SCOPED_TRACE(c.name);
    TinyServer server(c.status, c.body);
    EXPECT_EQ(FetchFrom(server.Url()), Outcome::Faulted);
    EXPECT_EQ(remote_->LastFetch().status, RemoteConfig::FetchStatus::Failure);
    EXPECT_EQ(remote_->LastFetch().reason, c.reason);
    EXPECT_EQ(remote_->GetValue("inter_ad_countdown").source, RemoteConfig::Source::Default);
  }
  // A missing file, a configured failure, and a device forced offline.
  EXPECT_EQ(FetchFrom((folder_.Root() / "absent.json").string()), Outcome::Faulted);
  EXPECT_EQ(FetchFrom("", 5, {{"remote_config", {{"fail", true}}}}), Outcome::Faulted);
  // Comes last because it holds for every later fetch in this test. The server below is listening,
  // so the failure can't be blamed on a missing one.
  reachability_.Force(false);
  TinyServer unused(200, "{}");
  EXPECT_EQ(FetchFrom(unused.Url()), Outcome::Faulted);
}

TEST_F(RemoteConfigTest, ASlowServerTimesOutWithoutHoldingTheCaller) {
  TinyServer server(200, R"({"inter_ad_countdown": 1})", true);
  // Built by hand, since FetchFrom returns only after the outcome has come, and this test has to
  // look at the state in between.
  config_ =
      std::make_unique<PlatformConfig>(nlohmann::json{{"remote_config", {{"source", server.Url()}, {"timeout", 0.3}}}});
  http_ = std::make_unique<DesktopHttp>(*config_, reachability_);
  remote_ = std::make_unique<DesktopRemoteConfig>(*config_, *http_);
  std::promise<Outcome> outcome;
  remote_->Fetch(std::chrono::seconds(0), [&](Outcome ended) { outcome.set_value(ended); });
  // The server has not answered, yet the call is back.
  EXPECT_EQ(remote_->LastFetch().status, RemoteConfig::FetchStatus::Pending);
  // The server is still held at this point, so the outcome can only come from the timeout of 0.3
  // seconds.
  EXPECT_EQ(outcome.get_future().get(), Outcome::Faulted);
  EXPECT_EQ(remote_->LastFetch().status, RemoteConfig::FetchStatus::Failure);
  server.Release();
}

}  // namespace
}  // namespace sashay
