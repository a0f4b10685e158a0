/*
 * Runs a coroutine between OnEnable and OnDisable that turns the subclass's decision into the
 * label's text.
 */
#include "framework/time/generic_timer.h"

#include "engine/ui/text.h"

namespace lark::inline framework {
namespace {

std::string LabelFor(const GenericTimer::Decision& decision) {
  using enum GenericTimer::EventTimeState;
  if (decision.state == Active || decision.shouldShowTime) return decision.remainingTime;
  return decision.state == NotStarted ? "START" : "ENDED";
}

}  // namespace

GenericTimer::GenericTimer(Text& timeText) : _timeText(timeText) {}

void GenericTimer::OnEnable() { _ticking = Start(Tick()); }

Task GenericTimer::Tick() {
  while (true) {
    // Set before the wait, so the label is right as soon as the coroutine starts, not a second
    // later.
    _timeText->SetText(LabelFor(Decide()));
    co_await Wait(1);
  }
}

}  // namespace lark::inline framework
