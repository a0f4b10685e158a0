#pragma once

#include "features/league/league_result.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

class LeagueNamePanel;

// Closes a finished competition, of any type. Opening it settles everything, so that leaving the app here loses
// nothing; the claim only lets the counters show the rewards and moves on. Takes OnCompleteScreenParameters.
class LeagueResultScreen : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void ShowRewards();
  void OnClaimClicked();

  LeagueNamePanel* _namePanel = nullptr;
  Text *_congrats = nullptr, *_prizeTitle = nullptr, *_content = nullptr;
  Node *_prizes = nullptr, *_confetti = nullptr;
  RewardTileView *_coins = nullptr, *_booster = nullptr;
  kit::ButtonView* _claim = nullptr;
  Animator* _animator = nullptr;
  LeagueResult _result;
  Action _onFlowComplete;
};

}  // namespace lark::features
