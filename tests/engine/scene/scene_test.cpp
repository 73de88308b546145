#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace sashay {
namespace {

TEST(Placeholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace sashay
