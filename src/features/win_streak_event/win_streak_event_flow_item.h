// The win-streak balloons' step of the menu flow: offers the intro pop-up when the event's decision says so. An intro
// that is due as the app opens is held back until a later level, or until the player taps the event's button.
#pragma once

#include <string>

#include "framework/flow/dynamic_flow.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

class WinStreakEventFlowItem final : public DynamicFlowItem {
 public:
  explicit WinStreakEventFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}

  bool ShouldProcess(bool isAfterWin) override;
  void Process(Action onComplete) override;

 private:
  DynamicFlowEvent EventType() const override { return DynamicFlowEvent::WinStreak; }
  std::optional<int> InFTUETillLevel(int maxLevel) override;

  bool _isAfterWin;
};

// What the intro screen needs: the source of its pop-up and the flow's way on.
struct WinStreakEventIntroScreenParameters : BaseScreenParameters {
  std::string source;
  Action onComplete;
};

}  // namespace lark::features
