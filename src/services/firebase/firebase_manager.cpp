/*
 * Turns the library's dependency check into the service's success or failure, and mirrors success
 * in an atomic flag for other threads. A missing library takes the same failure path as a bad
 * status, through the one callback.
 */
#include "services/firebase/firebase_manager.h"

#include "platform/cloud_app.h"

namespace sashay::Orvik::Firebase {

Routine FirebaseManager::StartService() {
  co_await SingletonServiceManager::StartService();
  Log::Info("FirebaseManager: Firebase dependencies checking starting...");
  // Holds a Ref instead of a bare this, so an answer that arrives after the component is destroyed
  // is ignored.
  const auto answered = [self = Ref<FirebaseManager>(this)](CloudApp::Dependencies status) {
    if (!self) return;
    if (status == CloudApp::Dependencies::Available) {
      Log::Info("FirebaseManager: Firebase dependencies checking done");
      self->OnInitSucceedHandler();
    } else {
      Log::Error("FirebaseManager: Could not resolve all Firebase dependencies: {}", DependenciesName(status));
      self->OnInitFailedHandler();
    }
  };
  if (CloudApp* app = CloudApp::Find()) {
    app->CheckDependencies(answered);
  } else {
    answered(CloudApp::Dependencies::Missing);
  }
}

void FirebaseManager::OnInitSucceedHandler() {
  SingletonServiceManager::OnInitSucceedHandler();
  isReady_.store(true, std::memory_order_release);
}

void FirebaseManager::OnDestroy() {
  // Only the registered copy starts, so only it can have set the flag.
  if (isInitialized) isReady_.store(false, std::memory_order_release);
  SingletonServiceManager::OnDestroy();
}

}  // namespace sashay::Orvik::Firebase
