// The base of a meta feature that is switched on remotely, opens at a level, may run between two dates, and hears how
// levels end. Its configuration is four keys named after it: "<Name>_IsEnabled", "_OpenLevel", "_StartTime" and
// "_EndTime". To add one: derive, list it in KivoFeatureHub::Init, and give it a BaseKivoFeatureFlowItem.
#pragma once

#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "features/hub/feature_state_manager.h"
#include "framework/analytics/parameters.h"
#include "framework/levels/level_type.h"

namespace lark::features {

class BaseKivoFeature : public Object {
 public:
  // It hears the level events and the notice of a killed level from here on.
  explicit BaseKivoFeature(KivoFeature type);

  KivoFeature GetFeatureType() const { return _type; }
  int GetOpenLevel() const { return _stateManager.GetOpenLevel(); }
  // The feature's flow item calls this as the menu loads. Until the first call the state is Disabled.
  KivoFeatureState ProcessFeatureState() { return _stateManager.ProcessFeatureState(); }
  void ForceEndFeature() { ResetData(); }

  // Whether the player holds something that must be cleared when the feature is taken away.
  virtual bool IsUserInFeature() const = 0;
  virtual bool IsFeatureEnabled() const { return _stateManager.State() == KivoFeatureState::Enabled; }
  virtual bool ShouldShowNotification() const { return false; }
  virtual bool ShouldShowTutorialHand() const;
  virtual bool ShouldShowIntroScreenInFlow() const;
  // Throws for a feature that has no end.
  virtual std::string GetRemainingTimeString() const;

  virtual void StartFeature() {}
  // At every refresh that finds the feature switched on but outside its dates.
  virtual void EndFeature() {}
  // At every refresh that finds the player in a feature that is switched off.
  virtual void ResetData() {}

 protected:
  virtual void ProcessLevelWin(Parameters&) {}
  // The level was quit or its end-game offer refused; a fail alone is no loss yet.
  virtual void ProcessLevelLose(Parameters&) {}
  virtual void ProcessEgoUse() {}
  virtual void OnGameOpenAfterInGameKill(GameType) {}

  // For a feature that needs more of an event than the outcomes above.
  virtual void OnLevelSuccessGather(Parameters&) {}
  virtual void OnLevelSuccessDistribute(Parameters& parameters) { ProcessLevelWin(parameters); }
  virtual void OnLevelFailGather(Parameters&) {}
  virtual void OnLevelFailDistribute(Parameters&) {}
  virtual void OnLevelQuitGather(Parameters&) {}
  virtual void OnLevelQuitDistribute(Parameters& parameters) { ProcessLevelLose(parameters); }
  virtual void OnEndGameOfferUsedGather(Parameters&) {}
  virtual void OnEndGameOfferUsedDistribute(Parameters&) { ProcessEgoUse(); }
  virtual void OnEndGameOfferRejectedGather(Parameters&) {}
  virtual void OnEndGameOfferRejectedDistribute(Parameters& parameters) { ProcessLevelLose(parameters); }

 private:
  void HandleRegisters();

  const KivoFeature _type;
  KivoFeatureStateManager _stateManager{*this};
};

}  // namespace lark::features
