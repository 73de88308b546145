// The bake draws its pictures in GL contexts of its own, made and dropped as it goes. The driver's allocations
// that outlive them are not the bake's: one context at the start loads the driver for good, so that the leak
// check knows them, whichever test of this program runs alone.

#include <gtest/gtest.h>

#include "engine/render/gl_context.h"
#include "support/driver_leaks.h"

namespace sashay {
namespace {

class KeepGlDriver : public ::testing::Environment {
 public:
  void SetUp() override {
    try {
      const GlContext context({.size = {16, 16}});
      test::KeepDriverLoaded();
    } catch (const std::exception&) {
      // Without GL the bake's pictures fail on their own, and say why.
    }
  }
};

[[maybe_unused]] ::testing::Environment* const kKeepGlDriver = ::testing::AddGlobalTestEnvironment(new KeepGlDriver);

}  // namespace
}  // namespace sashay
