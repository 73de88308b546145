// The bake steps' shared pieces: the manifest of what was made from which inputs, the hash of those inputs, and the
// pool that runs a step's jobs.

#include "bake/manifest.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "bake/bake.h"
#include "support/test_folder.h"

namespace sashay::bake {
namespace {

TEST(Manifest, WhatItRecordsIsCurrentOnlyWithTheSameHashAndItsFileStillThere) {
  test::TestFolder folder("bake", {"out"});
  const auto out = folder.Root() / "out", path = out / "manifest.json";
  std::ofstream(out / "a.glb") << "a";
  std::ofstream(out / "b.glb") << "b";
  {
    Manifest manifest(path);
    EXPECT_FALSE(manifest.IsCurrent("a.glb", "1", out / "a.glb"));
    for (const char* key : {"a.glb", "b.glb", "c.glb"}) manifest.Record(key, "1");
    manifest.Forget("b.glb");
    manifest.Write();
  }
  const Manifest read(path);
  EXPECT_TRUE(read.IsCurrent("a.glb", "1", out / "a.glb"));
  EXPECT_FALSE(read.IsCurrent("a.glb", "2", out / "a.glb"));
  EXPECT_FALSE(read.IsCurrent("b.glb", "1", out / "b.glb"));  // Forgotten before it was written.
  EXPECT_FALSE(read.IsCurrent("c.glb", "1", out / "c.glb"));  // Its file is gone.
}

TEST(Manifest, ADamagedOneReadsAsEmpty) {
  test::TestFolder folder("bake", {});
  const auto path = folder.Root() / "manifest.json";
  std::ofstream(folder.Root() / "a.glb") << "a";
  for (const char* text : {"{\"a.glb\": \"1\"", "{\"a.glb\": 1}", "[\"1\"]", ""}) {
    SCOPED_TRACE(text);
    std::ofstream(path) << text;
    EXPECT_FALSE(Manifest(path).IsCurrent("a.glb", "1", folder.Root() / "a.glb"));
  }
}

TEST(Manifest, TheHashTellsWhereOnePartEndsAndTheNextBegins) {
  EXPECT_EQ(HashOf({"ab", "c"}), HashOf({"ab", "c"}));
  EXPECT_NE(HashOf({"ab", "c"}), HashOf({"a", "bc"}));
  EXPECT_NE(HashOf({"abc"}), HashOf({"abc", ""}));
}

TEST(RunJobs, RunsEveryJobOnceOrStopsAtTheFirstFailureAndRethrowsIt) {
  std::vector<std::atomic<int>> runs(50);
  RunJobs(runs.size(), 4, [&](std::size_t i) { ++runs[i]; });
  for (const auto& count : runs) EXPECT_EQ(count, 1);

  // On one thread the jobs run in order, so none after the failing one starts.
  std::vector<std::size_t> ran;
  EXPECT_THROW(RunJobs(10, 1,
                       [&](std::size_t i) {
                         ran.push_back(i);
                         if (i == 3) throw std::runtime_error("job 3");
                       }),
               std::runtime_error);
  EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace sashay::bake
