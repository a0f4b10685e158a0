/*
 * Follows a level through its stages and puts the stage number, count and time into events in two
 * ways. The gather hooks registered on creation add them to the level's own start, success and
 * fail events, and the stage calls raise separate stage events on top of the controller's default
 * parameters. Both ways build their fields in the same two functions, so a field added there
 * reaches both.
 */
#include "framework/levels/game_controller_stage_extension.h"

#include <algorithm>

#include "engine/core/formats.h"

namespace lark::inline framework {

using Stages = GameControllerStageExtensionBase;

void Stages::OnCreate() {
  GameEventHubHelper::Register(this, GameEventType::LevelStart, {.gather = Bind(&Stages::AddStartEntries)});
  GameEventHubHelper::Register(this, {GameEventType::LevelSuccess, GameEventType::LevelFail},
                               {.gather = Bind(&Stages::AddEndEntries)});
}

void Stages::Init() {
  _stageIndex = 1;
  _stageTimes = 0;
}

void Stages::OnStageStart() {
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStageStart, GetLevelStageStartParameters(),
                                   GetLevelStageStartAnalyticParameters());
}

void Stages::OnStageSuccess() {
  _stageTimes = Controller().TimeSinceLevelLoad() - _stageTimes;
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStageSuccess, GetLevelStageSuccessParameters(),
                                   GetLevelStageSuccessAnalyticParameters());
  // Moves on only after the event is out, so the event names the stage just won. With three stages
  // the index goes 1, 2, 3 and then stays at 3, the stage a following LevelSuccess reports.
  _stageIndex = std::min(_stageIndex + 1, _stageCount);
}

// The index stays, so a LevelFail raised next names the same stage.
void Stages::OnStageFail() {
  _stageTimes = Controller().TimeSinceLevelLoad() - _stageTimes;
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStageFail, GetLevelStageFailParameters(),
                                   GetLevelStageFailAnalyticParameters());
}

Parameters Stages::GetLevelStageStartParameters() {
  Parameters parameters = Controller().GetDefaultParameters();
  AddStartEntries(parameters);
  return parameters;
}

Parameters Stages::GetStageEndParameters() const {
  Parameters parameters = Controller().GetDefaultParameters();
  AddEndEntries(parameters);
  return parameters;
}

AnalyticsKeyList Stages::GetLevelStageStartAnalyticParameters() {
  AnalyticsKeyList keys = GameControllerBase::GetDefaultAnalyticParameters();
  keys.emplace_back(GameParametersStaged::StageIndex);
  return keys;
}

AnalyticsKeyList Stages::GetStageEndKeys() {
  // The stage count is in the parameters but not among these keys.
  AnalyticsKeyList keys = GameControllerBase::GetDefaultAnalyticParameters();
  keys.insert(keys.end(), {GameParametersStaged::StageIndex, GameParametersStaged::StageTimes});
  return keys;
}

void Stages::AddStartEntries(Parameters& parameters) const {
  parameters.Add(GameParametersStaged::StageIndex, _stageIndex);
  parameters.Add(GameParametersStaged::StageCount, _stageCount);
}

void Stages::AddEndEntries(Parameters& parameters) const {
  AddStartEntries(parameters);
  parameters.Add(GameParametersStaged::StageTimes, FormatFixed(_stageTimes, 1));
}

}  // namespace lark::inline framework
