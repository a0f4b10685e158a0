/*
 * Builds HTTP requests from a base URL, a path and optional JSON, and folds each outcome into an
 * ApiResponse. GET goes straight to Send, while POST and PUT pass through SendJson, which turns
 * the data into text first. Send applies the common limits and TLS settings in one place.
 */
#include "framework/backend/base_client.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/backend_settings.h"

namespace lark::inline framework {
namespace {

constexpr std::size_t kMaxAnswerBytes = 1 << 20;

std::string StatusName(int status) {
  switch (status) {
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 409:
      return "Conflict";
    case 500:
      return "InternalServerError";
    case 503:
      return "ServiceUnavailable";
    default:
      return std::to_string(status);
  }
}

// The limits are set here so that no caller can exceed them: a timeout of 20 becomes 15, one of 5
// stays.
Async<ApiResponse> Send(platform::HttpRequest request) {
  request.timeout = std::min(request.timeout, BaseClient::kMaxTimeout);
  request.maxResponseBytes = kMaxAnswerBytes;
  request.tls = platform::Backend().tls;
  const platform::HttpResponse response = co_await platform::Http().Send(std::move(request));
  // Status 0 means that no answer came; isSuccess and statusCode keep their defaults.
  if (response.status == 0) co_return ApiResponse{.error = response.timedOut ? "Request timed out" : response.error};
  co_return ApiResponse{
      .isSuccess = response.IsSuccess(),
      .statusCode = response.status,
      .responseText = response.body,
      .error = response.IsSuccess() ? "" : fmt::format("HTTP {}: {}", StatusName(response.status), response.reason)};
}

// Not a coroutine: the data is dumped before Send is called, so the task keeps no reference to it.
// The replace handler substitutes invalid UTF-8, where the default one would throw.
Async<ApiResponse> SendJson(const char* method, std::string url, const Json& data, float timeout) {
  return Send({.method = method,
               .url = std::move(url),
               .body = data.dump(-1, ' ', false, Json::error_handler_t::replace),
               .contentType = "application/json; charset=utf-8",
               .timeout = timeout});
}

}  // namespace

Async<ApiResponse> BaseClient::GetAsync(const std::string& path, float timeout) const {
  return Send({.url = _url + path, .timeout = timeout});
}

Async<ApiResponse> BaseClient::PostAsync(const std::string& path, const Json& data, float timeout) const {
  return SendJson("POST", _url + path, data, timeout);
}

Async<ApiResponse> BaseClient::PutAsync(const std::string& path, const Json& data, float timeout) const {
  return SendJson("PUT", _url + path, data, timeout);
}

}  // namespace lark::inline framework
