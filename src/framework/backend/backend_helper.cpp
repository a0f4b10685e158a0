/*
 * Sends one call per requester and reports the outcome as an optional error text. The requester is
 * looked up in a fixed table to get its URL, the request goes out through BaseClient, and the
 * parsed body of a successful answer goes to the caller's reader. Refusals, unreadable answers and
 * exceptions from the reader all end in the same logged error text.
 */
#include "framework/backend/backend_helper.h"

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/core/outside_json.h"
#include "framework/backend/base_client.h"
#include "framework/backend/wait_screen_manager.h"
#include "framework/logging/log.h"
#include "platform/backend_settings.h"

namespace lark::inline framework {
namespace {

using platform::BackendSettings;

constexpr std::size_t kMaxLoggedBytes = 2048;

struct Endpoint {
  BackendRequester requester;
  std::string BackendSettings::* host;
  const char* path;
  BackendRequestType method;
};

// The host is a pointer to a settings member, so the table can be constexpr while the address
// itself is read at each call. A requester has one row and therefore one method.
constexpr Endpoint kEndpoints[] = {
    {BackendRequester::CountryRequest, &BackendSettings::apiUrl, "location", BackendRequestType::Get},
    {BackendRequester::UserFindRequest, &BackendSettings::liveOpsUrl, "user/login", BackendRequestType::Post},
    {BackendRequester::UserCreateRequest, &BackendSettings::liveOpsUrl, "user", BackendRequestType::Post},
    {BackendRequester::Analytics, &BackendSettings::apiUrl, "event", BackendRequestType::Post},
};

// Feedback uploads the log, so a session must not get into it, however malformed the answer around it.
std::string ForLog(const std::string& body) {
  constexpr const char* kSecret = "session_id";
  if (body.find(kSecret) == body.npos) return body.substr(0, kMaxLoggedBytes);
  try {
    Json json = ParseOutsideJson(body);
    // at() throws when the name is not a key of the outermost object, for example when it sits in
    // a nested one. The catch below then replaces the whole body, as it does for a body that
    // cannot be parsed.
    json.at(kSecret) = "***";
    return json.dump().substr(0, kMaxLoggedBytes);
  } catch (const std::exception&) {
    return "(an answer that names a session)";
  }
}

// The presence of a body decides between POST and GET. GetUri runs inside the try, so a method
// that does not fit the requester comes back as error text instead of an exception.
Async<std::optional<std::string>> Request(BackendRequester requester, std::optional<Json> body,
                                          BackendHelper::Reader read, bool showWaitingScreen) {
  const char* method = body ? "POST" : "GET";
  std::string error;
  try {
    const BaseClient client(
        BackendURLHelper::GetUri(requester, body ? BackendRequestType::Post : BackendRequestType::Get));
    // Lives until the try block is left, so it also covers the reader, and is gone before an error
    // is logged.
    const WaitScreenManager::Scope waiting(showWaitingScreen);
    const ApiResponse response = co_await (body ? client.PostAsync("", *body) : client.GetAsync(""));
    if (response.isSuccess) {
      read(ParseOutsideJson(response.responseText));
      Log::Info("{} Response: {}", method, ForLog(response.responseText));
      co_return std::nullopt;
    }
    error = response.responseText.empty() ? response.error : ForLog(response.responseText);
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  Log::Error("{} Request error: {}", method, error);
  co_return error;
}

}  // namespace

std::string BackendURLHelper::GetUri(BackendRequester requester, BackendRequestType requestType) {
  const auto* endpoint = std::ranges::find(kEndpoints, requester, &Endpoint::requester);
  Require(endpoint != std::end(kEndpoints), "Unknown requester.");
  Require(endpoint->method == requestType, "Requester '{}' only supports HTTP {}, not {}.", EnumName(requester),
          EnumName(endpoint->method), EnumName(requestType));
  return platform::Backend().*endpoint->host + "/api/v1/" + endpoint->path;
}

Async<std::optional<std::string>> BackendHelper::GetAsync(BackendRequester requester, Reader read,
                                                          bool showWaitingScreen) {
  return Request(requester, std::nullopt, std::move(read), showWaitingScreen);
}

Async<std::optional<std::string>> BackendHelper::PostAsync(BackendRequester requester, Json body, Reader read,
                                                           bool showWaitingScreen) {
  // in_place puts the Json straight into the optional, so even a null Json counts as a body and is
  // posted.
  return Request(requester, std::optional<Json>(std::in_place, std::move(body)), std::move(read), showWaitingScreen);
}

}  // namespace lark::inline framework
