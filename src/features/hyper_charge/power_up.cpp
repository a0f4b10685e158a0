/*
 * Process hands its completion to the information screen, calls it at once, or keeps it until the
 * activation is over. Moving _onComplete out leaves it empty for the next run.
 */
#include "features/hyper_charge/power_up.h"

#include "framework/screens/screen_manager.h"

namespace lark::features {

void PowerUpFlowItem::Process(Action onComplete) {
  _onComplete = std::move(onComplete);
  if (_rules.shouldShowScreenFlow())
    return ScreenManager::ShowScreen(_rules.infoScreen, std::exchange(_onComplete, {}));
  if (_isAfterWin && _rules.shouldPlayProgressAnimation()) {
    PowerUpEvents& events = _rules.events();
    // Without a button in the menu nothing would ever fill, so the activation shows at once.
    const bool hasButton = events.onProgressAnimationStart.HasSubscribers();
    const bool isActivation = _rules.shouldShowActivationScreenFlow();
    // Subscribed before the fill is requested, so a button that finishes immediately is still
    // heard.
    if (isActivation && hasButton)
      events.onProgressAnimationComplete.Subscribe(this, [this] { OnProgressAnimationComplete(); });
    events.onProgressAnimationStart.Raise();
    if (isActivation) {
      if (!hasButton) OnProgressAnimationComplete();
      return;
    }
  }
  Call(std::exchange(_onComplete, {}));
}

void PowerUpFlowItem::OnProgressAnimationComplete() {
  ScreenManager::ShowScreen(_rules.activationScreen, Bind([this] {
                              // Dropped before the flow goes on, so a later fill cannot open this
                              // step's activation again.
                              _rules.events().onProgressAnimationComplete.UnsubscribeAll(this);
                              Call(std::exchange(_onComplete, {}));
                              _rules.events().onActivationScreenClosed.Raise();
                            }));
}

}  // namespace lark::features
