#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace sashay::playtest {

// A web server on 127.0.0.1 that answers every GET with one body, as a configuration server would, so that a script
// can show what the game does with what a server sends. It serves from a thread of its own until it goes.
class LocalServer {
 public:
  // Throws std::system_error when the port cannot be had.
  LocalServer(int port, std::string body);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Requests answered so far.
  int Served() const { return served_.load(); }

 private:
  void Run();
  void Answer(int connection);

  const std::string body_;
  int socket_ = -1;
  std::atomic<bool> isStopping_ = false;
  std::atomic<int> served_ = 0;
  std::thread thread_;
};

}  // namespace sashay::playtest
