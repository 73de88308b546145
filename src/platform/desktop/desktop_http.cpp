/*
 * Fetches web pages with libcurl's blocking easy interface on a worker thread. Get settles the
 * cases that need no network, offline and configured failure, and passes the others to Send, which
 * builds a fresh handle for each request and sorts the outcome into one of the response's results.
 * The callback runs on the worker, so a slow one holds up the requests behind it.
 */
#include "platform/desktop/desktop_http.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/log.h"

namespace sashay {
namespace {

// libcurl calls this once for each piece of the body, which has no closing zero. Returning any
// other count than it was given would abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

Http::Response Send(const Http::Request& request) {
  static std::once_flag started;
  // libcurl's global state has to stand before the first handle is made, and is set up once for
  // the process.
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  Http::Response response;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start a request";
    return response;
  }
  curl_slist* headers = nullptr;
  // curl_slist_append copies the text, so the temporary string may go; the list itself must live
  // until the transfer is over.
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // Zeroed, so that an empty first character later shows that libcurl left no message of its own.
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which would be unsound off the main thread.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
  if (headers) curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
  const CURLcode code = curl_easy_perform(curl.get());
  curl_slist_free_all(headers);
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  // The order matters: the status means something only once the transfer itself went well. A 404
  // is a completed transfer, so it becomes HttpError and keeps the body received.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    response.result = Http::Response::Result::TimedOut;
    response.error = "no answer in time";
  } else if (code != CURLE_OK) {
    response.result = Http::Response::Result::ConnectionError;
    response.error = error[0] ? error : curl_easy_strerror(code);
  } else if (response.status >= 400) {
    response.result = Http::Response::Result::HttpError;
    response.error = "HTTP status " + std::to_string(response.status);
  } else {
    response.result = Http::Response::Result::Success;
  }
  return response;
}

}  // namespace

DesktopHttp::DesktopHttp(const PlatformConfig& config, const DesktopReachability& reachability)
    : behaviour_(config.BehaviourOf("http")), reachability_(reachability) {}

void DesktopHttp::Get(Request request, std::function<void(Response)> done) {
  if (behaviour_.isSilent) return;
  // Read at the call, so a change while the request waits for its turn does not alter its outcome.
  const bool isOffline = reachability_.Forced() == false;
  worker_.Post(
      [this, isOffline, request = std::move(request), done = std::move(done)] {
        Response response;
        if (isOffline) {
          response = {.result = Response::Result::Offline, .error = "the device is offline"};
        } else if (behaviour_.isFailing) {
          response = {.result = Response::Result::ConnectionError, .error = "configured to fail"};
        } else {
          response = Send(request);
        }
        if (done) done(std::move(response));
      },
      behaviour_.delay);
}

}  // namespace sashay
