#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

// Invites the player to a race: the first is free, every later one costs a rewarded ad. Below the open level it says
// when the race opens instead. Joining opens the standings, which complete the opener's wait.
class LevelRaceIntroScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnFreeButtonPressed();
  void OnAdButtonClick();
  void StartLevelRace();
  void OnCloseClicked();
  void DriveIn();

  Node *_levelLockPanel = nullptr, *_adButtonContainer = nullptr, *_freeButtonContainer = nullptr;
  kit::ButtonView *_adButton = nullptr, *_freeButton = nullptr, *_closeButton = nullptr;
  Text *_descriptionTextFree = nullptr, *_screenLockText = nullptr;
  std::vector<Node*> _cars;
};

}  // namespace lark::features
