#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class LeaderboardList;
class LeagueNamePanel;

// The standings of the running competition, of any type. Once it has ended, the only way on is the claim, which opens
// the result. Takes LeagueLeaderboradScreenParameters.
class LeagueLeaderboradScreen : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  Task ScrollToPlayer();
  void OnClaimButtonClicked();
  void OnContinueButtonClicked();

  LeagueNamePanel* _namePanel = nullptr;
  LeaderboardList* _list = nullptr;
  kit::ButtonView *_continue = nullptr, *_claim = nullptr, *_back = nullptr, *_info = nullptr;
  Action _onFlowComplete;
};

}  // namespace lark::features
