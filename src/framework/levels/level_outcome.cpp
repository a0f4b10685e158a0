#include "framework/levels/level_outcome.h"

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "framework/levels/game_controller_data.h"

namespace lark::inline framework {
namespace {

struct State {
  std::optional<LevelOutcome> raising;  // while its hub event runs
  std::optional<LevelOutcome> last;
  Event<const LevelOutcome&> ended;
};

// A hub event of the level's end that no outcome raised has nothing for a typed listener.
const LevelOutcome& Raising() {
  const std::optional<LevelOutcome>& outcome = RunState<State>().raising;
  Require(outcome.has_value(), "A level's end was raised without its outcome");
  return *outcome;
}

std::function<void(Parameters&)> Typed(LevelEnd::Handler handler) {
  if (!handler) return {};
  return [handler = std::move(handler)](Parameters& parameters) { handler(Raising(), parameters); };
}

void Register(Owner owner, GameEventType type, LevelEnd::Listener listener) {
  GameEventHubHelper::Register(std::move(owner), type,
                               {.gather = Typed(std::move(listener.gather)),
                                .distribute = Typed(std::move(listener.distribute)),
                                .analyticsKeys = std::move(listener.analyticsKeys)});
}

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
      break;
  }
  if (failReason == LevelFailReason::Pedestrian) return "pedestrian_crash";
  return failReason == LevelFailReason::Stuck ? "stop_stuck" : GameEndType::Fail;
}

void LevelEnd::OnWon(Owner owner, Listener listener) {
  Register(std::move(owner), GameEventType::LevelSuccess, std::move(listener));
}

void LevelEnd::OnFailed(Owner owner, Listener listener) {
  Register(std::move(owner), GameEventType::LevelFail, std::move(listener));
}

Event<const LevelOutcome&>& LevelEnd::OnEnded() { return RunState<State>().ended; }

void LevelEnd::Raise(const LevelOutcome& outcome, Parameters parameters,
                     const std::optional<AnalyticsKeyList>& analyticsKeys, Parameters customParameters,
                     bool sendAnalytics) {
  State& state = RunState<State>();
  Require(!state.raising, "A level's end was raised while another one was under way");
  state.raising = state.last = outcome;
  struct Done {
    ~Done() { RunState<State>().raising.reset(); }
  } done;
  GameEventHubHelper::TriggerEvent(outcome.IsWin() ? GameEventType::LevelSuccess : GameEventType::LevelFail,
                                   std::move(parameters), analyticsKeys, std::move(customParameters), sendAnalytics);
  state.raising.reset();
  state.ended.Raise(outcome);
}

std::optional<LevelOutcome> LevelEnd::Last() { return RunState<State>().last; }

}  // namespace lark::inline framework
