// What follows a level in the game scene: the won screen, the end-game offer, the interstitials and the next scene.
// It listens to the rules' outcome and to the screens' answers, and leaves the rules only the judging.
#pragma once

#include "engine/scene/component.h"
#include "framework/levels/level_outcome.h"

namespace lark::gameplay {

class LevelEndFlow : public Component {
 private:
  void OnCreate() override;

  void JoinEvents();
  void OnWon(const LevelOutcome& won, Parameters& parameters);
  void OnEnded(const LevelOutcome& outcome);
  void OpenEndGameOffer(const LevelOutcome& lost);
  void ShowInterstitial(const char* triggerId, Action next);
  void GoToNextLevel();
  void Retry();
  void OnQuit(const Parameters& parameters);
};

}  // namespace lark::gameplay
