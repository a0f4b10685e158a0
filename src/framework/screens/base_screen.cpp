#include "framework/screens/base_screen.h"

#include <utility>

#include "framework/screens/screen_manager.h"

namespace lark::inline framework {

void BaseScreen::HideScreen(std::string_view source) {
  _isScreenActive = false;
  ScreenManager::OnScreenHidden(*this, source);
}

Action BaseScreen::Closer(std::string source) {
  return Bind([this, source = std::move(source)] { HideScreen(source); });
}

void OnCompleteScreen::Prepare(const BaseScreenParameters& parameters) {
  _onComplete = parameters.As<OnCompleteScreenParameters>().onComplete;
}

// Taken out first, since the callback may show this screen again with a new one.
void OnCompleteScreen::TriggerOnComplete() { Call(std::exchange(_onComplete, {})); }

void OnCompleteScreen::Finish() {
  HideScreen();
  TriggerOnComplete();
}

}  // namespace lark::inline framework
