/*
 * Defines the game's backend endpoints on top of BaseClient, each call with its own path and
 * record type. Requests are converted to JSON as they are passed on. Calls that need a typed
 * answer go through Parsed, and the others return the raw ApiResponse or just its success.
 */
#include "framework/backend/kivo_client.h"

#include "engine/core/outside_json.h"
#include "framework/backend/base_client.h"
#include "framework/logging/log.h"
#include "platform/backend_settings.h"
#include "platform/url.h"

namespace lark::inline framework {
namespace {

// Equals BaseClient::kMaxTimeout, so a larger value here would be cut back to 15.
constexpr float kFeedbackTimeout = 15;

BaseClient LiveOps() { return BaseClient(platform::Backend().liveOpsUrl); }

// A refusal or a missing answer gives nullopt without a log line here; only a successful answer
// that cannot be read is logged. Callers cannot tell these cases apart.
template <class Record>
Async<std::optional<Record>> Parsed(Async<ApiResponse> call, const char* errorPrefix) {
  const ApiResponse response = co_await call;
  try {
    if (response.isSuccess) co_return ParseOutsideJson(response.responseText).template get<Record>();
  } catch (const std::exception& error) {
    Log::Error("{}{}", errorPrefix, error.what());
  }
  co_return std::nullopt;
}

}  // namespace

Async<ApiResponse> KivoClient::SendEventAsync(BackendEvent event) {
  return BaseClient(platform::Backend().apiUrl).PostAsync("/api/v1/event", event);
}

Async<std::optional<GetConfigResponse>> KivoLiveOpsClient::GetConfigAsync(GetConfigRequest request) {
  return Parsed<GetConfigResponse>(LiveOps().PostAsync("/api/v1/user/config", request), "Error getting configs: ");
}

// The id becomes part of the path and therefore passes through PathSegment. Revision 12 ends the
// path in "/revision/12".
Async<std::optional<InventoryGetResponse>> KivoLiveOpsClient::GetInventoryAsync(std::string userId, int revision) {
  const std::string path = fmt::format("/api/v1/inventory/{}/revision/{}", platform::PathSegment(userId), revision);
  return Parsed<InventoryGetResponse>(LiveOps().GetAsync(path), "Error getting inventory: ");
}

// False covers a time-out as well as a refusal, so it does not prove that the backend left the
// snapshot unstored. InventorySyncService fetches the revision again for that reason.
Async<bool> KivoLiveOpsClient::SetInventoryAsync(InventorySetRequest request) {
  co_return (co_await LiveOps().PutAsync("/api/v1/inventory", request)).isSuccess;
}

Async<std::optional<PortabilityResponse>> KivoLiveOpsClient::RequestPortabilityAsync(PortabilityRequest request) {
  return Parsed<PortabilityResponse>(LiveOps().PostAsync("/api/v1/privacy/portability", request),
                                     "Error in portability request: ");
}

Async<ApiResponse> KivoLiveOpsClient::RequestRtbfAsync(RtbfRequest request) {
  return LiveOps().PostAsync("/api/v1/privacy/rtbf", request);
}

Async<ApiResponse> KivoLiveOpsClient::ResetUserAsync(UserResetRequest request) {
  return LiveOps().PostAsync("/api/v1/user/reset", request);
}

Async<ApiResponse> KivoLiveOpsClient::SubmitFeedbackAsync(FeedbackRequest request) {
  return LiveOps().PostAsync("/api/v1/logs", request, kFeedbackTimeout);
}

}  // namespace lark::inline framework
