/*
 * Collects the run's state and the level's parameters into events and sends them through
 * AnalyticsManager. SendStageEvent is the entry for the level events and calls the other two
 * senders where a start or a failure needs them. Stage, time and metrics are read from the live
 * controller and director at the moment of sending, with defaults when there is none. Separately,
 * Init hooks the stage tag into the parameter gathering of any event.
 */
#include "gameplay/survivor/survivor_analytics.h"

#include <algorithm>

#include "engine/core/error.h"
#include "features/survivor/survivor_event_helper.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/levels/game_controller_data.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/survivor/survivor_game_manager.h"
#include "gameplay/survivor/survivor_game_play_controller.h"

namespace lark::gameplay {
namespace {

using Type = SurvivorEventAnalyticsHelper::SurvivorCompleteType;
using features::SurvivorEventHelper;

bool IsSurvivorGame() { return GameControllerData::GetActiveGameType() == GameType::SurvivorMode; }

// Falls back to 1, the first stage, when no controller lives.
int Stage() {
  const SurvivorEventGamePlayController* controller = SurvivorEventGamePlayController::Instance();
  return controller ? controller->activeStage : 1;
}

int RemainingTime() {
  const SurvivorEventGamePlayController* controller = SurvivorEventGamePlayController::Instance();
  return controller ? controller->GetRemainingTime() : 0;
}

// Only while a run's controller lives, since the stage is its count: while a scene load replaces it, there is none.
void TagStage(Parameters& parameters) {
  const SurvivorEventGamePlayController* controller = SurvivorEventGamePlayController::Instance();
  // A tag already in the set is kept, so passing through here twice does no harm.
  if (!IsSurvivorGame() || !controller || parameters.Contains("survivor_mode_stage")) return;
  parameters.Set("survivor_mode_stage", fmt::format("{},{}", SurvivorEventHelper::GetIndex(), controller->activeStage));
}

// The level's own parameters, as its analytics event would carry them.
Parameters Only(const Parameters& all, const AnalyticsKeyList& keys) {
  Parameters chosen;
  for (const std::string& key : keys) {
    // A key without a value in the full set is left out, not sent empty.
    if (const ParameterValue* value = all.Find(key)) chosen.Set(key, *value);
  }
  return chosen;
}

// Values already in `to` win over those in `more`, so the level's parameters cannot replace the
// run's own, such as "end_type".
void Append(Parameters& to, const Parameters& more) {
  for (const auto& [key, value] : more) to.TryAdd(key, value);
}

}  // namespace

void SurvivorEventAnalyticsHelper::Init() {
  AnalyticsManager::GatherAnyEventParameters().Subscribe(Owner::App(),
                                                         [](const std::string&, Parameters& set) { TagStage(set); });
  // Custom parameters are gathered apart from the ordinary ones, so they need a subscription of
  // their own.
  AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(Owner::App(), TagStage);
}

std::string_view SurvivorEventAnalyticsHelper::Name(SurvivorCompleteType type) {
  switch (type) {
    case Type::move:
      return "move";
    case Type::time:
      return "time";
    case Type::success:
      return "success";
    case Type::quit:
      return "quit";
    case Type::start:
      return "start";
  }
  // Every enumerator returns above; only a value cast from outside the enum gets here.
  throw Error("completeType");
}

// With event index 12, 3 hits, 4.5 seconds to the tap and 80 seconds left this gives
// "12,3,4.5,80"; with neither director nor controller, "12,0,0,0". The order is fixed, as the text
// carries no names.
std::string SurvivorEventAnalyticsHelper::MetricsText() {
  const SurvivorGameManager* director = SurvivorGameManager::Instance();
  return fmt::format("{},{},{},{}", SurvivorEventHelper::GetIndex(), director ? director->GetBarrierHitCount() : 0,
                     director ? director->GetTruckRemoveDuration() : "0", RemainingTime());
}

void SurvivorEventAnalyticsHelper::SendSurvivorEvent(SurvivorCompleteType type) {
  const int stage = Stage();
  AnalyticsManager::SendEvent("survivor_mode_event",
                              {{"type", type == Type::success ? "end" : "start"},
                               {"survivor_mode_id", SurvivorEventHelper::GetIndex()},
                               {"daily_survivor_mode_no", SurvivorEventHelper::GetDailyIndex()},
                               {"overall_survivor_mode_no", SurvivorEventHelper::GetIndex()},
                               {"completed_stage_count", std::to_string(std::min(stage - 1, 10))},
                               {"survivor_mode_end_stage", std::to_string(stage)},
                               {"end_type", Name(type)},
                               {"remaining_time", std::to_string(RemainingTime())}});
}

void SurvivorEventAnalyticsHelper::SendSurvivorStageEvent(SurvivorCompleteType type, bool isActiveStageMinus1) {
  const int stage = Stage();
  // At stage 5 the flag gives 4; without it the value stops at 2.
  Parameters parameters{{"active_stage", std::to_string(isActiveStageMinus1 ? stage - 1 : std::min(stage, 2))},
                        {"end_type", Name(type)}};
  GameManager& rules = GameManager::Get();
  switch (type) {
    case Type::success:
      // The stage events take the whole set of level parameters, where the level events pick
      // theirs by key through Only.
      Append(parameters, rules.GetLevelEndParameters(true));
      return AnalyticsManager::SendEvent("stage_success", std::move(parameters));
    case Type::start:
      Append(parameters, rules.GetLevelStartParameters());
      return AnalyticsManager::SendEvent("stage_start", std::move(parameters));
    case Type::move:
    case Type::time:
    case Type::quit:
      Append(parameters, rules.GetLevelEndParameters(false));
      return AnalyticsManager::SendEvent("stage_fail", std::move(parameters));
  }
  throw Error("completeType");
}

// A start sends "level_start" and then "stage_start". A success sends "level_success" alone, so
// the caller must send the stage success itself. Anything else counts as a failure and sends
// "survivor_mode_event", "level_fail" and "stage_fail", in that order.
void SurvivorEventAnalyticsHelper::SendStageEvent(SurvivorCompleteType type, services::LevelFailReason) {
  Parameters parameters{{"survivor_mode_metrics", MetricsText()}};
  GameManager& rules = GameManager::Get();
  if (type == Type::start) {
    Append(parameters, Only(rules.GetLevelStartParameters(), rules.GetLevelStartAnalyticParameters()));
    AnalyticsManager::SendEvent("level_start", std::move(parameters));
    return SendSurvivorStageEvent(Type::start, false);
  }
  if (type == Type::success) {
    Append(parameters, Only(rules.GetLevelEndParameters(true), rules.GetLevelSuccessAnalyticParameters()));
    return AnalyticsManager::SendEvent("level_success", std::move(parameters));
  }
  // Gathered before the first of the three events goes out, so the level's values are those from
  // before any sending.
  Append(parameters, Only(rules.GetLevelEndParameters(false), rules.GetLevelFailAnalyticParameters()));
  SendSurvivorEvent(type);
  AnalyticsManager::SendEvent("level_fail", std::move(parameters));
  SendSurvivorStageEvent(type, false);
}

}  // namespace lark::gameplay
