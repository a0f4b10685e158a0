/*
 * Connects a feature to the level events and supplies its default rules for the tutorial hand and
 * intro screen. The constructor registers everything through HandleRegisters, and each event later
 * reaches the virtual gather and distribute handlers.
 */
#include "features/hub/base_kivo_feature.h"

#include "framework/events/game_event_hub.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"

namespace lark::features {

BaseKivoFeature::BaseKivoFeature(KivoFeature type) : _type(type) { HandleRegisters(); }

bool BaseKivoFeature::ShouldShowTutorialHand() const { return LevelHelper::GetLevelIndex() == GetOpenLevel(); }

bool BaseKivoFeature::ShouldShowIntroScreenInFlow() const {
  // With an open level of 10 this holds only at index 10, just after a win; a player already at 11
  // gets no intro.
  return MenuFlowManagerBase::IsAfterWin() && LevelHelper::GetLevelIndex() == GetOpenLevel() && IsFeatureEnabled();
}

std::string BaseKivoFeature::GetRemainingTimeString() const { Fail("{} has no remaining time", EnumName(_type)); }

void BaseKivoFeature::HandleRegisters() {
  using Self = BaseKivoFeature;
  // Pointers to virtual members are resolved when called, so overrides are reached although
  // registration happens in the base constructor.
  const auto hear = [this](GameEventType type, auto gather, auto distribute) {
    GameEventHubHelper::Register(this, type, {.gather = Bind(gather), .distribute = Bind(distribute)});
  };
  using enum GameEventType;
  hear(LevelSuccess, &Self::OnLevelSuccessGather, &Self::OnLevelSuccessDistribute);
  hear(LevelFail, &Self::OnLevelFailGather, &Self::OnLevelFailDistribute);
  hear(Quit, &Self::OnLevelQuitGather, &Self::OnLevelQuitDistribute);
  hear(EndGameOfferUsed, &Self::OnEndGameOfferUsedGather, &Self::OnEndGameOfferUsedDistribute);
  hear(EndGameOfferRejected, &Self::OnEndGameOfferRejectedGather, &Self::OnEndGameOfferRejectedDistribute);
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(this, &Self::OnGameOpenAfterInGameKill);
}

}  // namespace lark::features
