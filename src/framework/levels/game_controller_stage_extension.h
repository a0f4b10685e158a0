#pragma once

#include "framework/levels/game_controller_base.h"

namespace lark::inline framework {

// For a level played in stages: raises the stage events, and adds the stage to the events of the level itself.
class GameControllerStageExtensionBase : public GameControllerExtensionBase {
 public:
  explicit GameControllerStageExtensionBase(int stageCount) : _stageCount(stageCount) {}

  ExtensionType GetExtensionType() const override { return ExtensionType::Stage; }
  void Init() override;

  int StageIndex() const { return _stageIndex; }  // from 1
  int StageCount() const { return _stageCount; }

  void OnStageStart();
  // Moves on to the next stage, if there is one.
  void OnStageSuccess();
  void OnStageFail();

 protected:
  void OnCreate() override;

  virtual Parameters GetLevelStageStartParameters();
  virtual Parameters GetLevelStageSuccessParameters() { return GetStageEndParameters(); }
  virtual Parameters GetLevelStageFailParameters() { return GetStageEndParameters(); }
  virtual AnalyticsKeyList GetLevelStageStartAnalyticParameters();
  virtual AnalyticsKeyList GetLevelStageSuccessAnalyticParameters() { return GetStageEndKeys(); }
  virtual AnalyticsKeyList GetLevelStageFailAnalyticParameters() { return GetStageEndKeys(); }

 private:
  void AddStartEntries(Parameters& parameters) const;
  void AddEndEntries(Parameters& parameters) const;
  Parameters GetStageEndParameters() const;
  static AnalyticsKeyList GetStageEndKeys();

  int _stageCount;
  int _stageIndex = 1;
  float _stageTimes = 0;
};

}  // namespace lark::inline framework
