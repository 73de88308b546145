#pragma once

// Web requests. A request never blocks the caller: it runs on a worker thread, which also delivers its answer.

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "engine/core/sole.h"

namespace sashay {

class Http : public Sole<Http> {
 public:
  struct Response {
    enum class Result { Success, HttpError, ConnectionError, TimedOut, Offline };
    Result result = Result::ConnectionError;
    long status = 0;  // The HTTP status, when one came.
    std::string body;
    std::string error;  // What went wrong, for a log line.

    bool IsSuccess() const { return result == Result::Success; }
  };
  struct Request {
    std::string url;
    std::chrono::milliseconds timeout{10'000};
    std::map<std::string, std::string> headers;
  };

  virtual ~Http() = default;
  // A GET; `done` comes on a worker thread. A status of 400 or more is an HttpError, with its body.
  virtual void Get(Request request, std::function<void(Response)> done) = 0;

 protected:
  Http() = default;
};

}  // namespace sashay
