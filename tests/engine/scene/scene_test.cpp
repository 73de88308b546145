#include "engine/scene/scene.h"

#include <gtest/gtest.h>

namespace sashay {
namespace {

TEST(Placeholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace sashay
