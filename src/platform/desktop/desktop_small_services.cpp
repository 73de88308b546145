/*
 * Stands in for small phone services by answering from the configuration and keeping a little
 * state in the data directory. Most calls choose their answer at once and post it to the service's
 * own worker after the configured delay. The dependency check and the permissions then pass it on
 * through MainThreadQueue, while attribution and messaging call back on the worker itself. A
 * silent service drops the callback altogether. The browser has no worker and acts within the
 * call.
 */
#include "platform/desktop/desktop_small_services.h"

#include <filesystem>
#include <random>

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/desktop/ad_overlay.h"
#include "platform/desktop/main_thread_queue.h"

namespace sashay {
namespace {

// A missing file gives the fallback quietly; one that cannot be read or parsed gives it with a
// warning, so callers need not handle exceptions. The result can still be JSON of another shape,
// which callers must check.
nlohmann::json ReadJsonOr(const Path& file, nlohmann::json fallback) {
  if (!std::filesystem::exists(file)) return fallback;
  try {
    return nlohmann::json::parse(ReadFile(file));
  } catch (const std::exception& failure) {
    Log::Warning("{} cannot be read, and is left as it is: {}", file.string(), failure.what());
    return fallback;
  }
}

// A failed write is only logged, so the caller goes on with a value that may be gone at the next
// start.
void WriteJson(const Path& file, const nlohmann::json& value) {
  try {
    ReplaceFile(file, value.dump(2));
  } catch (const std::exception& failure) {
    Log::Warning("cannot write {}: {}", file.string(), failure.what());
  }
}

// The default when the configuration sets no limit: 4 << 20 is 4,194,304 bytes.
constexpr std::uintmax_t kJsonlLimit = 4 << 20;

}  // namespace

DesktopCloudApp::DesktopCloudApp(const PlatformConfig& config) : behaviour_(config.BehaviourOf("cloud")) {}

void DesktopCloudApp::CheckDependencies(std::function<void(Dependencies)> done) {
  if (behaviour_.isSilent) return;
  // The overlay's update is the frame's drain of the main-thread queue, which the answer comes through; before
  // any ad or form, nothing else would have made it.
  AdOverlay::Ensure();
  // Chosen now and captured by value, so the tasks below need nothing from this object.
  const Dependencies answer = behaviour_.isFailing ? Dependencies::Missing : Dependencies::Available;
  worker_.Post(
      [answer, done = std::move(done)] {
        MainThreadQueue::Post([answer, done] {
          if (done) done(answer);
        });
      },
      behaviour_.delay);
}

DesktopAttribution::DesktopAttribution(const PlatformConfig& config, const Path& dataDirectory)
    : behaviour_(config.BehaviourOf("attribution")),
      file_(dataDirectory / kFileName, dataDirectory / kOlderFileName,
            static_cast<std::uintmax_t>(config.Number("/files/jsonl_limit_bytes", kJsonlLimit))) {}

void DesktopAttribution::Start(std::string developerKey, bool isDebug, std::function<void(bool)> done) {
  // Set before the silent check, so debug lines work even when Start never answers.
  isDebug_ = isDebug;
  if (behaviour_.isSilent) return;
  const bool isStarted = !behaviour_.isFailing && !developerKey.empty();
  if (developerKey.empty()) Log::Warning("Attribution: there is no developer key; it cannot start");
  worker_.Post(
      [this, isStarted, done = std::move(done)] {
        // Set on the worker just before the callback, so events logged between the call to Start
        // and this point are dropped.
        isStarted_ = isStarted;
        if (done) done(isStarted);
      },
      behaviour_.delay);
}

void DesktopAttribution::StartRevenueModule(bool isDebug) {
  // This can turn debugging on but not off, so a flag given to Start is kept.
  isDebug_ = isDebug_ || isDebug;
  isRevenueStarted_ = true;
}

void DesktopAttribution::LogEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  if (!isStarted_) return;
  file_.Append({{"event", name}, {"values", values}});
}

void DesktopAttribution::LogAdRevenue(const AdRevenue& revenue) {
  // Revenue depends on its own module alone: it is written even when Start failed or was never
  // called.
  if (!isRevenueStarted_) return;
  file_.Append(
      {{"ad_revenue",
        {{"monetization_network", revenue.monetizationNetwork},
         {"mediation_network", revenue.mediator == Mediator::RequestNetwork ? "request_network" : "mediation_network"},
         {"revenue", revenue.revenue},
         {"currency", revenue.currency},
         {"parameters", revenue.parameters}}}});
}

void DesktopAttribution::DebugLog(const std::string& line) {
  if (isDebug_) Log::Debug("Attribution: {}", line);
}

DesktopMessaging::DesktopMessaging(const PlatformConfig& config, const Path& dataDirectory)
    : behaviour_(config.BehaviourOf("messaging")),
      messages_(config.Root().value(nlohmann::json::json_pointer("/messaging/messages"), nlohmann::json::array())),
      file_(dataDirectory / "messaging.json") {}

// Returns the stored token, or makes one and stores it, so later runs give the same token as long
// as the file can be read and written.
std::string DesktopMessaging::Token() {
  nlohmann::json state = ReadJsonOr(file_, nlohmann::json::object());
  if (state.is_object() && state.contains("token") && state["token"].is_string()) return state["token"];
  std::random_device device;
  std::string token;
  // Each draw is padded to 8 hexadecimal digits, so the four of them make a token of 32
  // characters.
  for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
  WriteJson(file_, {{"token", token}});
  return token;
}

void DesktopMessaging::Subscribe(Listener listener) {
  // Failing looks the same as silent to the listener: neither a token nor a message arrives.
  if (behaviour_.isSilent || behaviour_.isFailing) return;
  // The token is read or made inside the task, which keeps file access off the caller's thread.
  // The listener is copied, since each message task below needs it too.
  worker_.Post(
      [this, listener] {
        if (listener.onToken) listener.onToken(Token());
      },
      behaviour_.delay);
  for (const nlohmann::json& entry : messages_) {
    // Entries that are not objects are skipped, as value() throws on them.
    if (!entry.is_object()) continue;
    Message message{
        .from = entry.value("from", "sashay"), .title = entry.value("title", ""), .body = entry.value("body", "")};
    for (const auto& [key, value] : entry.value("data", nlohmann::json::object()).items())
      message.data[key] = value.is_string() ? value.get<std::string>() : value.dump();
    // Seconds become milliseconds, so 2.5 gives 2500, and an entry without "after" waits one
    // second. The time counts from this call, on top of the configured delay, and each further
    // Subscribe schedules the messages again.
    const auto after = std::chrono::milliseconds(static_cast<long long>(entry.value("after", 1.0) * 1000));
    worker_.Post(
        [listener, message] {
          if (listener.onMessage) listener.onMessage(message);
        },
        behaviour_.delay + after);
  }
}

DesktopPermissions::DesktopPermissions(const PlatformConfig& config, const Path& dataDirectory)
    : behaviour_(config.BehaviourOf("permissions")),
      grants_(config.Flag("/permissions/grant", true)),
      file_(dataDirectory / "permissions.json") {
  const nlohmann::json state = ReadJsonOr(file_, nlohmann::json::object());
  // The file can hold anything, so its shape is checked first; entries that are not strings are
  // ignored.
  if (state.is_object() && state.contains("granted") && state["granted"].is_array()) {
    for (const nlohmann::json& name : state["granted"])
      if (name.is_string()) granted_.insert(name.get<std::string>());
  }
}

bool DesktopPermissions::IsGranted(const std::string& permission) const { return granted_.contains(permission); }

void DesktopPermissions::Request(const std::string& permission, std::function<void(bool)> done) {
  if (behaviour_.isSilent) return;
  // The configuration alone decides, so a permission granted earlier can be denied here. Such a
  // denial does not remove the stored grant, and IsGranted goes on returning true.
  const bool isGranted = grants_ && !behaviour_.isFailing;
  if (isGranted) {
    // The grant is recorded before the answer is posted, so IsGranted already agrees when done
    // runs. The set holds no duplicates and is written out whole each time.
    granted_.insert(permission);
    WriteJson(file_, {{"granted", granted_}});
  }
  Log::Info("Permissions: {} {}", permission, isGranted ? "granted" : "denied");
  worker_.Post(
      [isGranted, done = std::move(done)] {
        // The worker only provides the delay; the queue carries the answer to the main thread.
        MainThreadQueue::Post([isGranted, done] {
          if (done) done(isGranted);
        });
      },
      behaviour_.delay);
}

DesktopBrowser::DesktopBrowser(const PlatformConfig& config) : isOpening_(config.Flag("/browser/open", true)) {}

void DesktopBrowser::OpenUrl(const std::string& url) {
  {
    const std::scoped_lock lock(mutex_);
    // Recorded even when opening is turned off, so Opened lists the pages asked for, not those
    // that were shown.
    opened_.push_back(url);
  }
  // Without a '?' find returns npos, and substr then keeps the whole address.
  Log::Info("Browser: {} {}", isOpening_ ? "opening" : "would open", url.substr(0, url.find('?')));
  if (isOpening_ && SDL_OpenURL(url.c_str()) != 0) Log::Warning("Browser: cannot open the page: {}", SDL_GetError());
}

std::vector<std::string> DesktopBrowser::Opened() const {
  // The copy is made under the lock, so the caller can walk it while other pages are being opened.
  const std::scoped_lock lock(mutex_);
  return opened_;
}

}  // namespace sashay
