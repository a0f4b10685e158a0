#pragma once

#include <array>

#include "features/league/league_types.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "kit/views.h"

namespace lark::features {

class TournamentNamePanel;

// The way from the Starter Tournament up to the Trophy League, and how far along it the player is. Its continue button
// is what starts the first tournament. Takes TournamentIntroScreenParameters.
class TournamentIntroScreen : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  Task PlayFillAnimation(TournamentType active);
  Task FillAudioRoutine();
  void OnContinueClick();
  void ShowRankScreen() const;
  void ShowShortTournament() const;

  Slider* _slider = nullptr;
  std::array<TournamentNamePanel*, kTournamentCount> _plates{};
  Text* _continueAreaText = nullptr;
  TournamentIntroScreenParameters _parameters{false};
};

}  // namespace lark::features
