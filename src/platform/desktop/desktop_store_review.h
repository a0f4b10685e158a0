#pragma once

#include "platform/desktop/stand_in.h"
#include "platform/store_review.h"

namespace lark::platform {

// Records each request and launch, and shows nothing: a desktop has no store. Script: "request_error" and
// "launch_error" (texts; empty for none).
class DesktopStoreReview final : public StoreReviewService, public StandIn {
 public:
  Answer<FlowRequest> RequestReviewFlow() override {
    ++requests;
    if (!requestError.empty()) return AnswerLater(FlowRequest{.error = requestError});
    return AnswerLater(FlowRequest{.reviewInfo = "desktop-review"});
  }
  Answer<std::optional<std::string>> LaunchReviewFlow(const std::string& reviewInfo) override {
    Record(launches, reviewInfo);
    return AnswerLater(launchError.empty() ? std::nullopt : std::optional(launchError));
  }

  void Script(ScriptKeys& keys) override {
    keys.Read("request_error", requestError);
    keys.Read("launch_error", launchError);
  }
  Json Report() override { return {{"requests", requests}, {"launches", launches}}; }

  std::string requestError, launchError;
  int requests = 0;
  std::vector<std::string> launches;
};

}  // namespace lark::platform
