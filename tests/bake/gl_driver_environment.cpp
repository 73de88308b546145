// The bake draws its pictures in GL contexts of its own, made and dropped as it goes. The driver's allocations
// that outlive them are not the bake's: one context at the start loads the driver for good, so that the leak
// check knows them, whichever test of this program runs alone. The driver's threads wind down on their own after
// a context goes; the leak check, which stops every thread, must not meet one halfway out, so the program waits
// for them at its end.

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "engine/render/gl_context.h"
#include "support/driver_leaks.h"

namespace sashay {
namespace {

class KeepGlDriver : public ::testing::Environment {
 public:
  void SetUp() override {
    threads_ = Threads();
    try {
      const GlContext context({.size = {16, 16}});
      test::KeepDriverLoaded();
    } catch (const std::exception&) {
      // Without GL the bake's pictures fail on their own, and say why.
    }
  }

  void TearDown() override {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Threads() > threads_ && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  static long Threads() {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return error ? 0 : long(std::distance(tasks, std::filesystem::directory_iterator{}));
  }

  long threads_ = 0;
};

[[maybe_unused]] ::testing::Environment* const kKeepGlDriver = ::testing::AddGlobalTestEnvironment(new KeepGlDriver);

}  // namespace
}  // namespace sashay
