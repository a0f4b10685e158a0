// The transport under every call to the backend: JSON over HTTPS to one host, with the client certificate. A request
// never throws, logs or retries; whatever happens is in its ApiResponse.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "engine/core/task.h"
#include "framework/backend/api_response.h"

namespace lark::inline framework {

class BaseClient {
 public:
  static constexpr float kDefaultTimeout = 5;
  static constexpr float kMaxTimeout = 15;

  // `url` is "https://" and the host.
  explicit BaseClient(std::string url) : _url(std::move(url)) {}

  // The task needs nothing of this object, which may go before it is awaited.
  Async<ApiResponse> GetAsync(const std::string& path, float timeout = kDefaultTimeout) const;
  Async<ApiResponse> PostAsync(const std::string& path, const Json& data, float timeout = kDefaultTimeout) const;
  Async<ApiResponse> PutAsync(const std::string& path, const Json& data, float timeout = kDefaultTimeout) const;

 private:
  std::string _url;
};

}  // namespace lark::inline framework
