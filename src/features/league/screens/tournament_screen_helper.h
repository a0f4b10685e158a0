#pragma once

#include <optional>

#include "engine/core/object.h"
#include "features/league/league_types.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

struct LeagueLeaderboradScreenParameters : BaseScreenParameters {
  LeagueLeaderboradScreenParameters(bool showInfoButton, Action onFlowComplete = {})
      : showInfoButton(showInfoButton), onFlowComplete(std::move(onFlowComplete)) {}

  bool showInfoButton;
  Action onFlowComplete;
};

struct LeagueRankScreenParameters : BaseScreenParameters {
  LeagueRankScreenParameters(bool isFromInfo, Action onFlowComplete = {})
      : isFromInfo(isFromInfo), onFlowComplete(std::move(onFlowComplete)) {}

  bool isFromInfo;  // It only explains: nothing starts, and nothing follows.
  Action onFlowComplete;
};

struct TournamentIntroScreenParameters : LeagueRankScreenParameters {
  using LeagueRankScreenParameters::LeagueRankScreenParameters;

  Action onScreenClose;
};

// Each type of tournament has its own number for each of its screens, which is how analytics tell them apart. The
// screens hand the menu flow's callback from one to the next:
//
//   ended:     leaderboard > result > intro
//   starting:  intro > participating > leaderboard, or for the Trophy League intro > rank
class TournamentScreenHelper {
 public:
  // Start-up hook: prewarms the level-won screen that the next win will show, and lets the button release the flow.
  static void Init();

  // For the active type, unless given another.
  static ScreenType GetLeaderboardScreenForTournament(std::optional<TournamentType> type = {});
  static ScreenType GetResultScreenToShow();
  static ScreenType GetParticipatingScreenForTournament();
  // The level-won screen: the one without a list unless the player takes part.
  static ScreenType GetCompleteScreenForTournament();

  static void ShowLeaderboard(const LeagueLeaderboradScreenParameters& parameters);
};

}  // namespace lark::features
