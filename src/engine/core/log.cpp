/*
 * Each line passes under one mutex to the console logger and then to the registered listeners, who
 * join and leave under that same mutex.
 */
#include "engine/core/log.h"

#include <array>
#include <mutex>
#include <vector>

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace sashay::Log {
namespace {

std::mutex mutex;
std::vector<Listener*> listeners;

spdlog::logger& Console() {
  static const auto console = [] {
    spdlog::set_level(spdlog::level::warn);
    // Comes after the default so that SPDLOG_LEVEL can override it.
    spdlog::cfg::load_env_levels();
    // This logger has no lock of its own; the mutex held in Write guards it.
    auto logger = spdlog::stderr_color_st("sashay");
    logger->set_pattern("%^%l%$: %v");
    return logger;
  }();
  return *console;
}

}  // namespace

void Write(Level level, const std::string& line) {
  // Indexed by Level, so the order must match that enum's.
  constexpr std::array kLevels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
  const std::scoped_lock lock(mutex);
  Console().log(kLevels[static_cast<int>(level)], line);
  // The mutex is held here and is not recursive, so a callback must neither log nor create or
  // destroy a Listener.
  for (const Listener* listener : listeners) listener->hear_(level, line);
}

Listener::Listener(std::function<void(Level, const std::string&)> hear) : hear_(std::move(hear)) {
  const std::scoped_lock lock(mutex);
  listeners.push_back(this);
}

Listener::~Listener() {
  const std::scoped_lock lock(mutex);
  std::erase(listeners, this);
}

}  // namespace sashay::Log
