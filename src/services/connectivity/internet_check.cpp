#include "services/connectivity/internet_check.h"

#include <atomic>
#include <memory>

#include "engine/core/log.h"
#include "framework/game_helper.h"
#include "platform/http.h"
#include "services/ads/mirel_ad_controller.h"

namespace sashay {

void InternetCheck::Start() {
  CallRepeatedly(kCheckName, kFirstCheck, countdown, [this] { ConnectionCheck(); });
}

void InternetCheck::ConnectionCheck() {
  if (Utility::CheckInternetReal()) {
    if (closeScreen) closeScreen();
    popupShowing = false;
    return;
  }
  OnNoConnection();
}

void InternetCheck::OnNoConnection() {
  Log::Info("InternetConnectionCheck: no internet connection");
  hasConnection = false;
  static const Orvik::GameSettings defaults;
  const Orvik::GameSettings& remote = settings ? *settings : defaults;
  if (!openScreen || popupShowing || !remote.is_require_internet) return;
  openScreen();
  MirelAdController::Instance().ShowMRECAd(false);
  popupShowing = true;
}

Routine InternetCheck::Ping() {
  Http* http = Http::Find();
  if (!http) {
    OnNoConnection();
    co_return;
  }
  // The answer comes on the client's worker; the routine reads it here, on the main thread, once it is in. A
  // routine that ends first leaves the answer to the shared state alone.
  struct Answer {
    std::atomic<bool> isIn = false;
    bool isSuccess = false;
  };
  auto answer = std::make_shared<Answer>();
  http->Get({.url = uri}, [answer](Http::Response response) {
    answer->isSuccess = response.IsSuccess();
    answer->isIn.store(true, std::memory_order_release);
  });
  co_await Until{[answer] { return answer->isIn.load(std::memory_order_acquire); }};
  if (!answer->isSuccess) {
    OnNoConnection();
    co_return;
  }
  Log::Info("InternetConnectionCheck: has internet connection");
  hasConnection = true;
  if (closeScreen && popupShowing) {
    popupShowing = false;
    closeScreen();
  }
}

}  // namespace sashay
