#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

// Any thread may log. Warnings and errors go to standard error; SPDLOG_LEVEL=debug shows the rest as well.
namespace sashay::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, const std::string& line);

template <class... Arguments>
void Debug(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  Write(Level::Debug, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void Info(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  Write(Level::Info, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void Warning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  Write(Level::Warning, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void Error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  Write(Level::Error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

// Runs game code on the engine's behalf: an exception is logged under `who` and goes no further.
template <class Action>
bool Failures(std::string_view who, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Error("{}: {}", who, error.what());
    return false;
  }
}

// Hears every line while it lives, on the thread that logged it, one line at a time.
class Listener {
 public:
  explicit Listener(std::function<void(Level, const std::string&)> hear);
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

 private:
  friend void Write(Level level, const std::string& line);
  std::function<void(Level, const std::string&)> hear_;
};

}  // namespace sashay::Log
