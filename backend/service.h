#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "backend/message.h"
#include "backend/script.h"
#include "backend/store.h"

namespace lark::backend {

struct ServiceOptions {
  std::filesystem::path folder;  // holds "state.sqlite" and the served folder "content"
  bool forTesting = false;       // does not wait for the disk, and keeps a log of requests unless told not to
  bool keepsLog = true;          // for testing only
  std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
};

struct LoggedRequest {
  Endpoint endpoint;
  std::string method;
  std::string target;
  std::string body;
  int status = 0;  // 0 when the connection was dropped
};

// Everything that the backend answers, with no sockets in sight: a request goes in, a response comes out. Any thread
// may call any function.
class Service {
 public:
  static constexpr std::size_t kMaxApiBody = 1 << 20;
  static constexpr std::size_t kMaxUploadBody = 64 << 20;  // the game keeps six log files of 10 MB

  explicit Service(ServiceOptions options);

  // Never throws: a bad request gets a 4xx, and a failure of the store a 500.
  Response Handle(const Request& request);

  // Where the public door is, for the addresses that answers hand out.
  void SetPublicUrl(std::string url);

  void Edit(const std::function<void(Script&)>& edit);
  void WithStore(const std::function<void(Store&)>& use);
  // Puts a file on the content host, at `path` below its root.
  void Publish(const std::string& path, const std::string& bytes);

  // The requests that reached an endpoint, oldest first.
  std::vector<LoggedRequest> Requests(std::optional<Endpoint> endpoint = std::nullopt);
  void ClearRequests();

 private:
  // An unguessable address that was handed out to a user. It works once, and for a day at most.
  struct Ticket {
    Endpoint endpoint;
    std::string token;
    std::string user;
    std::chrono::steady_clock::time_point expiry;
    std::string codeDigest;  // of a claim: what opens it, beside the address
    std::string data;        // of a claim: the user's data as of the request
  };
  class Call;

  Response Answer(Endpoint endpoint, const Request& request, const std::vector<std::string>& path);
  std::optional<Fault> TakeFault(Endpoint endpoint);

  ServiceOptions _options;
  std::mutex _mutex;
  Store _store;
  Script _script;
  std::string _publicUrl;
  std::deque<Ticket> _tickets;
  std::deque<LoggedRequest> _log;
};

}  // namespace lark::backend
