#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "platform/services.h"

namespace lark::platform {

// The store's in-app review prompt, in its two steps: asking for a review flow, which answers what the launch needs,
// and launching it. The game learns only whether each step failed, never what the player did.
class StoreReviewService {
 public:
  // An error carries the store's name for its code.
  struct FlowRequest {
    std::optional<std::string> reviewInfo;
    std::optional<std::string> error;
  };

  virtual ~StoreReviewService() = default;

  virtual Answer<FlowRequest> RequestReviewFlow() = 0;
  // Answers when the prompt has gone, with the store's error if there was one.
  virtual Answer<std::optional<std::string>> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

inline StoreReviewService& StoreReview() { return Services::Get<StoreReviewService>(); }

}  // namespace lark::platform
