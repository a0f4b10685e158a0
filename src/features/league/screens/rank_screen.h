#pragma once

#include <array>

#include "features/league/league_types.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "kit/views.h"

namespace lark::services {
class AvatarView;
}

namespace lark::features {

class LeagueRankItem;

// The six tiers of the Trophy League along a winding road, with the player moving up or down it after a week. Takes
// LeagueRankScreenParameters.
class LeagueRankScreen : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  Task PlayAnimation(int from, int to);
  void UpdateRankVisuals(int tier);
  void OnContinueButtonClicked();

  std::array<LeagueRankItem*, kLeagueTierCount> _rankItems{};
  services::AvatarView* _marker = nullptr;
  Text* _lockText = nullptr;
  kit::ButtonView *_back = nullptr, *_continue = nullptr;
  LeagueRankScreenParameters _parameters{false};
};

}  // namespace lark::features
