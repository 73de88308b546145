#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace sashay::test {

// A fresh folder for the running test, under the system's temporary folder and named after the test, so that no
// two tests share one; removed with all it holds when this goes.
class TestFolder {
 public:
  // The name starts "sashay-`kind`-"; `subfolders` are made inside.
  TestFolder(std::string_view kind, std::initializer_list<std::string_view> subfolders) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::ranges::replace(name, '/', '-');
    root_ = std::filesystem::temp_directory_path() / ("sashay-" + std::string(kind) + "-" + name);
    std::filesystem::remove_all(root_);
    for (const std::string_view subfolder : subfolders) std::filesystem::create_directories(root_ / subfolder);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace sashay::test
