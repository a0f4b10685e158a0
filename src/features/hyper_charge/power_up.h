// What the two power-ups that fill with won levels, hyper-charge and hyperstrike, share in the menu: the step of the
// flow that introduces one, fills its button after a win and announces it when it switches on.
#pragma once

#include "engine/core/event.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/screen_type.h"

namespace lark::features {

// How the flow, the menu's button and the play button talk while a power-up fills.
struct PowerUpEvents {
  Event<> onProgressAnimationStart;     // the flow asks the button to fill
  Event<> onProgressAnimationComplete;  // the button has filled
  Event<> onActivationScreenClosed;     // the activation's flight has reached the play button

  void Clear() {
    onProgressAnimationStart.Clear();
    onProgressAnimationComplete.Clear();
    onActivationScreenClosed.Clear();
  }
};

// The questions a power-up's rules answer for its step of the flow.
struct PowerUpFlowRules {
  PowerUpEvents& (*events)();
  // Consumes the one-shot permission to introduce the power-up.
  bool (*shouldShowScreenFlow)();
  bool (*shouldPlayProgressAnimation)();
  // The last win switched it on.
  bool (*shouldShowActivationScreenFlow)();
  ScreenType infoScreen;
  ScreenType activationScreen;
};

// Introduces the power-up, or has its button fill after a win and, when that win switched it on, waits for the fill
// and shows the activation.
class PowerUpFlowItem : public IFlowItem {
 public:
  PowerUpFlowItem(bool isAfterWin, PowerUpFlowRules rules) : _isAfterWin(isAfterWin), _rules(rules) {}

  void Process(Action onComplete) override;

 private:
  void OnProgressAnimationComplete();

  bool _isAfterWin;
  PowerUpFlowRules _rules;
  Action _onComplete;
};

}  // namespace lark::features
