/*
 * Sends the end of a level to its listeners in a fixed order and keeps the outcome for later
 * questions. Raise stores it, triggers the hub's win or loss event, and then raises the ended
 * event. The stored outcome and the ended event live in the run's state, so neither outlasts the
 * app run.
 */
#include "framework/levels/level_outcome.h"

#include "engine/core/app_run.h"
#include "engine/core/formats.h"
#include "framework/levels/game_controller_data.h"

namespace lark::inline framework {
namespace {

using Typed = TypedGameEvent<LevelOutcome>;

struct State {
  std::optional<LevelOutcome> last;
  Event<const LevelOutcome&> ended;
};

}  // namespace

const char* LevelOutcome::EndType() const {
  switch (ending) {
    case LevelEnding::Won:
      return GameEndType::Success;
    case LevelEnding::Skipped:
      return GameEndType::Skip;
    case LevelEnding::SideSkipped:
      return GameEndType::SideSkip;
    case LevelEnding::Failed:
      // A loss goes on to the reason below; a missing reason, like Move or Time, gives the plain
      // Fail.
      break;
  }
  if (failReason == LevelFailReason::Pedestrian) return "pedestrian_crash";
  return failReason == LevelFailReason::Stuck ? "stop_stuck" : GameEndType::Fail;
}

// Goes through the text form so that the number equals the printed one: 2.34 becomes "2.3" and
// then 2.3.
float LevelOutcome::ReportedMultiplier() const { return ParseFloat(FormatFixed(multiplier, 1)).value_or(1); }

void LevelEnd::OnWon(Owner owner, Listener listener) {
  Typed::Register(std::move(owner), GameEventType::LevelSuccess, std::move(listener));
}

void LevelEnd::OnFailed(Owner owner, Listener listener) {
  Typed::Register(std::move(owner), GameEventType::LevelFail, std::move(listener));
}

Event<const LevelOutcome&>& LevelEnd::OnEnded() { return RunState<State>().ended; }

void LevelEnd::Raise(const LevelOutcome& outcome, Parameters parameters,
                     const std::optional<AnalyticsKeyList>& analyticsKeys, Parameters customParameters,
                     bool sendAnalytics) {
  // Stored before the events, so that a listener calling Last() gets this outcome and not the one
  // before.
  RunState<State>().last = outcome;
  Typed::Trigger(outcome.IsWin() ? GameEventType::LevelSuccess : GameEventType::LevelFail, outcome,
                 std::move(parameters), analyticsKeys, std::move(customParameters), sendAnalytics);
  RunState<State>().ended.Raise(outcome);
}

std::optional<LevelOutcome> LevelEnd::Last() { return RunState<State>().last; }

}  // namespace lark::inline framework
