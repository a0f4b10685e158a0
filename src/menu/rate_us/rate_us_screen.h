// The menu flow's request for a rating: a row of five stars. Four or more hand over to the store's review prompt and
// complete when it has gone; fewer thank the player and close by themselves.
#pragma once

#include <array>

#include "engine/tween/tween.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::menu {

// Opens the rate-us screen when it is due.
class RateUsFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override;
};

// The same step under the name that some menu lists gave it.
using StoreReviewFlowItem = RateUsFlowItem;

class RateUsScreen final : public OnCompleteScreen {
 public:
  static constexpr int kStarCount = 5;
  static constexpr float kPauseBeforeAnswer = 1;
  static constexpr bool kShouldHideAutomatically = true;
  static constexpr float kDelayBeforeHide = 1.5f;

  void ClickStar(int clickedStarIndex);
  void CancelButtonClick();
  void CloseScreen();

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void SetStarsStatus(int clickedStarIndex);
  void CheckForStoreReview();
  static void SendStoreReview(int clickedStarIndex);

  Node *_allStarObject = nullptr, *_rateUsText = nullptr, *_areYouEnjoyingText = nullptr, *_thankYouText = nullptr;
  std::array<kit::ButtonView*, kStarCount> _stars{};
  std::array<Image*, kStarCount> _activeStars{};
  bool _isOkForStoreReview = false;
  Tween _answer;
};

}  // namespace lark::menu
