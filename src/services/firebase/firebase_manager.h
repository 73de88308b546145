#pragma once

// The connection to the analytics and remote-configuration client library. Its start asks the library whether it
// can run on this device; success makes it initialised, and its initialised flag is the gate of every analytics
// call: until then nothing is sent. Main thread, apart from IsReady.

#include <atomic>

#include "framework/service_manager.h"

namespace sashay::Orvik::Firebase {

class FirebaseManager : public Utilities::SingletonServiceManager<FirebaseManager> {
 public:
  // Whether a registered service has initialised, for listeners that run on other threads and so cannot look the
  // service up in the scene. Any thread.
  static bool IsReady() { return isReady_.load(std::memory_order_acquire); }

 protected:
  // The base's start, then the dependency check; a platform without the library counts as missing it.
  Routine StartService() override;
  void OnInitSucceedHandler() override;
  void OnDestroy() override;

 private:
  static inline std::atomic<bool> isReady_ = false;
};

}  // namespace sashay::Orvik::Firebase
