/*
 * Appends time-stamped JSON lines to a file, moving it aside when it would outgrow its limit. One
 * lock covers the size check, the move and the write, so threads sharing this object cannot mix
 * their lines.
 */
#include "platform/desktop/jsonl_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace sashay {

JsonlFile::JsonlFile(Path file, Path olderFile, std::uintmax_t limitBytes)
    : file_(std::move(file)), olderFile_(std::move(olderFile)), limit_(limitBytes) {}

void JsonlFile::Append(nlohmann::json line) {
  nlohmann::json stamped = {{"time", WallClock::Now().time_since_epoch().count()}};
  // A "time" in the line itself replaces the stamp.
  stamped.update(line);
  // Invalid UTF-8 is replaced, as dump would otherwise throw.
  std::string text = stamped.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  const std::scoped_lock lock(mutex_);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  // With a limit of 100, a file of 90 bytes moves before a line of 20. An empty file takes even an
  // oversized line.
  if (!error && size > 0 && size + text.size() > limit_) {
    std::filesystem::rename(file_, olderFile_, error);
    if (error) Log::Warning("{}: cannot move it aside: {}", file_.string(), error.message());
  }
  std::filesystem::create_directories(file_.parent_path(), error);
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::fopen(file_.c_str(), "ab"), std::fclose);
  // A short write leaves a torn line at the end at worst; a reader skips what it cannot parse.
  if (!out || std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() || std::fflush(out.get()) != 0) {
    Log::Warning("cannot write {}: {}", file_.string(), std::strerror(errno));
  }
}

}  // namespace sashay
