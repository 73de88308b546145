#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/files.h"

namespace sashay {

// A log of JSON lines that stays bounded: a line that would take the file past the limit first moves it to
// NAME.1.jsonl, replacing the older one, so at most two limits' worth are kept. Every line gets "time", in
// milliseconds since 1970 of the wall clock. A failed write is logged and loses that line only. Any thread.
class JsonlFile {
 public:
  JsonlFile(Path file, Path olderFile, std::uintmax_t limitBytes);

  void Append(nlohmann::json line);
  const Path& File() const { return file_; }

 private:
  const Path file_, olderFile_;
  const std::uintmax_t limit_;
  std::mutex mutex_;  // One line at a time.
};

}  // namespace sashay
