// sashay-bake: turns the recipes in content/ into the models and pictures that the game reads.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/bake.h"

namespace {

std::filesystem::path BesideProgram(const char* argument) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argument);
  return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Bakes the recipes in content/ into the models, pictures and sounds that the game reads."};
  std::string content = SASHAY_SOURCE_DIR "/content";
  std::string out = (BesideProgram(argv[0]) / ".." / "content").lexically_normal().string();
  std::vector<std::string> only;
  app.add_option("--content", content, "the folder of recipes and other authored text")->capture_default_str();
  app.add_option("--out", out, "where the baked files go, as the game reads them")->capture_default_str();
  app.add_option("--only", only, "bake only the recipes of these names (such as \"figure\")");
  CLI11_PARSE(app, argc, argv);

  try {
    for (const auto& written : sashay::bake::BakeAll(content, out, only)) fmt::print("{}\n", written);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "sashay-bake: {}\n", failure.what());
    return 1;
  }
  return 0;
}
