#pragma once

#include <functional>

#include "platform/desktop/stand_in.h"
#include "platform/store_review.h"

namespace lark::platform {

// A store whose review prompt is a test sheet over the game, as a phone's store shows its own. A launch answers as the
// sheet closes; one scripted to fail answers at once and shows nothing, like a store that cannot show it. Records each
// request and launch. Script: "request_error" and "launch_error" (texts; empty for none).
class DesktopStoreReview final : public StoreReviewService, public StandIn {
 public:
  // The sheet is made of the game's widgets, which lie above this layer. It calls back once, as it closes; an app run
  // that ends first takes the sheet with it.
  using Sheet = std::function<void(Action onClosed)>;

  Answer<FlowRequest> RequestReviewFlow() override {
    ++requests;
    if (!requestError.empty()) return AnswerLater(FlowRequest{.error = requestError});
    return AnswerLater(FlowRequest{.reviewInfo = "desktop-review"});
  }
  Answer<std::optional<std::string>> LaunchReviewFlow(const std::string& reviewInfo) override {
    Record(launches, reviewInfo);
    if (!launchError.empty()) return AnswerLater(std::optional(launchError));
    if (!showSheet) return AnswerLater(std::optional<std::string>());
    const Answer<std::optional<std::string>> answer;
    Later([this, answer] { showSheet([answer] { answer.Resolve(std::nullopt); }); });
    return answer;
  }

  void Script(ScriptKeys& keys) override {
    keys.Read("request_error", requestError);
    keys.Read("launch_error", launchError);
  }
  Json Report() override { return {{"requests", requests}, {"launches", launches}}; }

  Sheet showSheet;
  std::string requestError, launchError;
  int requests = 0;
  std::vector<std::string> launches;
};

}  // namespace lark::platform
