#pragma once

#include <array>

#include "features/level_race/screens/leaderboard_screen.h"

namespace lark::features {

// The final standings of a race that is over. The first three get a celebration and then claim their prize; the
// others carry on. Leaving sends the race's result and clears it for the next one.
class LevelRaceLeaderboardEndScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void BuildSuccessPanel(Node& root);
  void Prepare(const BaseScreenParameters& parameters) override;
  void ShowSuccessPanel();
  void OnSuccessPanelContinueClicked();
  void OnContinueClicked();

  LevelRaceItems _items{};
  Text *_endText = nullptr, *_continueText = nullptr;
  kit::ButtonView* _successContinueButton = nullptr;
  CanvasGroup* _successPanel = nullptr;
  Text *_successTaptoContinueText = nullptr, *_successPlaceText = nullptr;
  std::array<Node*, 3> _successPanelWinnerImages{};
  int _userOrder = 0;
};

}  // namespace lark::features
