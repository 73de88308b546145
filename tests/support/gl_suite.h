#pragma once

#include <exception>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl_context.h"
#include "support/driver_leaks.h"

namespace sashay::test {

// A suite whose tests share one real, hidden GL context of `Width` by `Height` pixels, made once for the suite.
// Where none can be made, every test of the suite is skipped, saying why. A suite that sets up more calls this
// SetUp first and stops there when IsSkipped().
template <int Width, int Height>
class GlSuite : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    try {
      context_ = std::make_unique<GlContext>(GlContext::Options{.size = {Width, Height}});
      KeepDriverLoaded();
    } catch (const std::exception& error) {
      why_ = error.what();
    }
  }
  static void TearDownTestSuite() { context_.reset(); }

 protected:
  void SetUp() override {
    if (!context_) GTEST_SKIP() << "no OpenGL context: " << why_;
  }

  static GlContext& Context() { return *context_; }

 private:
  static inline std::unique_ptr<GlContext> context_;
  static inline std::string why_;
};

}  // namespace sashay::test
