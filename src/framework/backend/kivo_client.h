// The game's calls to its two backend hosts. None throws for a network problem, a time-out or a refusal, and none
// retries: the outcome is in the result, and an answer that cannot be read is logged and counts as no answer.
#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "framework/backend/api_response.h"
#include "framework/backend/models.h"

namespace lark::inline framework {

// The API host.
class KivoClient {
 public:
  static Async<ApiResponse> SendEventAsync(BackendEvent event);
};

// The LiveOps host.
class KivoLiveOpsClient {
 public:
  static Async<std::optional<GetConfigResponse>> GetConfigAsync(GetConfigRequest request);
  static Async<std::optional<InventoryGetResponse>> GetInventoryAsync(std::string userId, int revision);
  static Async<bool> SetInventoryAsync(InventorySetRequest request);
  static Async<std::optional<PortabilityResponse>> RequestPortabilityAsync(PortabilityRequest request);
  static Async<ApiResponse> RequestRtbfAsync(RtbfRequest request);
  static Async<ApiResponse> ResetUserAsync(UserResetRequest request);
  // The answer's body is a JSON object whose "url" takes the log file.
  static Async<ApiResponse> SubmitFeedbackAsync(FeedbackRequest request);
};

}  // namespace lark::inline framework
