/*
 * Serves one fixed body over HTTP on the loopback address. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as it returns. Run takes
 * connections one after another and hands each to Answer; the stop flag and the count of answers
 * are atomic because the owner's thread uses them too.
 */
#include "local_server.h"

#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sashay::playtest {

LocalServer::LocalServer(int port, std::string body) : body_(std::move(body)) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::system_error(errno, std::generic_category(), "no socket for the local server");
  const int yes = 1;
  ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 8) != 0) {
    // close may change errno, so the reason is kept first.
    const int error = errno;
    ::close(socket_);
    throw std::system_error(error, std::generic_category(), fmt::format("cannot serve on 127.0.0.1:{}", port));
  }
  thread_ = std::thread([this] { Run(); });
}

LocalServer::~LocalServer() {
  // Run reads the flag between connections, so the join waits for the one in hand. The socket is
  // closed last, when the thread no longer polls it.
  isStopping_ = true;
  thread_.join();
  ::close(socket_);
}

void LocalServer::Run() {
  while (!isStopping_) {
    pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
    // The wait ends after 20 ms, so that an idle server still notices isStopping_.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

void LocalServer::Answer(int connection) {
  // The request's head, up to its blank line; a client that sends nothing for a second is dropped.
  std::string request;
  char buffer[1024];
  // The blank line may come split over two reads, so the search runs over all that was gathered.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd readable{.fd = connection, .events = POLLIN, .revents = 0};
    if (::poll(&readable, 1, 1000) <= 0) return;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string answer = fmt::format(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
      body_.size(), body_);
  for (std::size_t sent = 0; sent < answer.size();) {
    // send may take a part, and the loop goes on with the rest. MSG_NOSIGNAL turns a client that
    // hung up into an error here instead of a SIGPIPE, which would end the process.
    const ssize_t wrote = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return;
    sent += static_cast<std::size_t>(wrote);
  }
  ++served_;
}

}  // namespace sashay::playtest
