/*
 * Reads whole files, and replaces them by way of a temporary file beside the target. The new
 * content is written and synced first, then renamed over the target, and the folder is synced
 * last. Failed opens, reads, writes and syncs throw from OpenFile::Call.
 */
#include "engine/core/files.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sashay {
namespace {

class OpenFile {
 public:
  OpenFile(Path path, int flags) : path_(std::move(path)) {
    // There is no descriptor yet, so the lambda ignores its argument. If this throws, the
    // destructor does not run and nothing is closed.
    descriptor_ = Call("open", [&](int) { return open(path_.c_str(), flags | O_CLOEXEC, 0644); });
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(descriptor_); }

  // Makes a system call on the file, again if a signal interrupted it, and throws if it fails.
  template <class SystemCall>
  std::invoke_result_t<SystemCall, int> Call(const char* verb, SystemCall call) const {
    for (;;) {
      if (const auto result = call(descriptor_); result >= 0) return result;
      const int error = errno;
      if (error != EINTR) {
        throw std::system_error(error, std::generic_category(), std::string("cannot ") + verb + ' ' + path_.string());
      }
    }
  }

  int Descriptor() const { return descriptor_; }

 private:
  Path path_;
  int descriptor_ = -1;
};

void WriteToDisk(const Path& path, std::string_view content) {
  const OpenFile file(path, O_WRONLY | O_CREAT | O_TRUNC);
  while (!content.empty()) {
    // One write may take only part of the content, so the loop goes on with the rest.
    content.remove_prefix(file.Call("write", [&](int to) { return write(to, content.data(), content.size()); }));
  }
  // The content must be on disk before the rename gives it the real name.
  file.Call("write", fsync);
}

}  // namespace

std::string ReadFile(const Path& file) {
  const OpenFile opened(file, O_RDONLY);
  std::string content;
  std::array<char, 65536> block;
  // A count of 0 is the end of the file.
  while (const auto count = opened.Call("read", [&](int from) { return read(from, block.data(), block.size()); })) {
    content.append(block.data(), count);
  }
  return content;
}

void ReplaceFile(const Path& file, std::string_view content) {
  const Path folder = std::filesystem::absolute(file).parent_path();
  std::filesystem::create_directories(folder);
  // Stays open to the end of the function, and the lock with it.
  const OpenFile directory(folder, O_RDONLY | O_DIRECTORY);
  // Keeps a second running game out of our temporary file. Where locks do not exist, saving matters more.
  flock(directory.Descriptor(), LOCK_EX);

  const Path temporary = Path(file) += ".tmp";
  try {
    WriteToDisk(temporary, content);
    std::filesystem::rename(temporary, file);
  } catch (const std::system_error&) {
    unlink(temporary.c_str());
    throw;
  }
  // The rename is a change to the folder, which a power cut could undo until this sync.
  directory.Call("write", fsync);
}

}  // namespace sashay
