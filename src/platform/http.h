#pragma once

#include <cstddef>
#include <string>

#include "engine/core/task.h"
#include "platform/services.h"

namespace lark::platform {

// Paths of files. The server's chain and host name are always checked.
struct TlsSettings {
  // The authorities to trust (PEM) in place of the system's.
  std::string caFile = {};
  // Offered to the server: PKCS#12 if it ends in ".p12" or ".pfx", else PEM with its key inside or in clientKeyFile.
  std::string clientCertificateFile = {};
  std::string clientKeyFile = {};
  std::string clientPassword = {};
};

struct HttpRequest {
  std::string method = "GET";
  // Only https is served. Redirects are not followed.
  std::string url;
  std::string body = {};
  std::string contentType = {};
  float timeout = 5;
  // A longer answer fails the request.
  std::size_t maxResponseBytes = 4 << 20;
  TlsSettings tls = {};
};

struct HttpResponse {
  // 0 when no whole answer came; `error` then says why.
  int status = 0;
  std::string reason = {};
  std::string body = {};
  std::string date = {};  // The server's Date header, as it came.
  std::string error = {};
  bool timedOut = false;

  bool IsSuccess() const { return status >= 200 && status <= 299; }
  // The status, or why there is none.
  std::string Describe() const { return status == 0 ? error : "HTTP " + std::to_string(status) + " " + reason; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Always answers, on the main thread in a later frame, and never with an exception. Connections are kept and reused.
  virtual Answer<HttpResponse> Send(HttpRequest request) = 0;
  // Whether the device believes that it has a network.
  virtual bool IsReachable() const = 0;
};

inline HttpClient& Http() { return Services::Get<HttpClient>(); }

}  // namespace lark::platform
