#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class BadgeParticipating;
class LeagueNamePanel;

// Shows the field of a new tournament filling up; the continue button comes when it is full.
class TournamentParticipatingScreen : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnAnimationComplete();

  LeagueNamePanel* _namePanel = nullptr;
  BadgeParticipating* _badges = nullptr;
  kit::ButtonView* _continue = nullptr;
};

}  // namespace lark::features
