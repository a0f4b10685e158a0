/*
 * Maps the active tournament type to its four screens through one table, and registers the
 * prewarming and the flow step at start-up. The getters read the active type at each call, so once
 * TournamentHelper has started the next competition they name that one's screens; ask for the old
 * one's before.
 */
#include "features/league/screens/tournament_screen_helper.h"

#include "features/league/screens/tournament_flow_item.h"
#include "features/league/tournament_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {
namespace {

using enum ScreenType;

struct Screens {
  ScreenType leaderboard, complete, result, participating;
};

// Rows are indexed by the type's value, so they must keep the enum's order. A missing row would
// still compile, its screens being zero.
constexpr std::array<Screens, kTournamentCount> kScreens{{
    {LeagueLeaderboardScreen_Starter, LeagueLeaderboardCompleteScreen_Starter, LeagueResultScreen_Starter,
     TournamentParticipatingScreen_Starter},
    {LeagueLeaderboardScreen_Rookie, LeagueLeaderboardCompleteScreen_Rookie, LeagueResultScreen_Rookie,
     TournamentParticipatingScreen_Rookie},
    {LeagueLeaderboardScreen_Trophy, LeagueLeaderboardCompleteScreen_Trophy, LeagueResultScreen_Trophy,
     TournamentParticipatingScreen_Trophy},
}};

const Screens& Of(TournamentType type) { return kScreens.at(static_cast<int>(type)); }
const Screens& Active() { return Of(TournamentHelper::GetActiveTournamentType()); }

// Registered for each level-won screen, yet true only for the one that fits the state at the time
// of asking, and only in the Game scene.
bool ShouldPrewarm(ScreenType type, SceneType scene) {
  return scene == SceneType::Game && ScreenManager::IsDefined(type) &&
         type == TournamentScreenHelper::GetCompleteScreenForTournament();
}

}  // namespace

void TournamentScreenHelper::Init() {
  ScreenManager::AddPrewarmDecider(LeagueLeaderboardCompleteScreen_Empty, ShouldPrewarm);
  for (const Screens& screens : kScreens) ScreenManager::AddPrewarmDecider(screens.complete, ShouldPrewarm);
  DynamicFlowSystem::SetFlowItem(DynamicFlowEvent::Tournament, std::make_shared<TournamentFlowItem>());
}

ScreenType TournamentScreenHelper::GetLeaderboardScreenForTournament(std::optional<TournamentType> type) {
  return (type ? Of(*type) : Active()).leaderboard;
}

ScreenType TournamentScreenHelper::GetResultScreenToShow() { return Active().result; }

ScreenType TournamentScreenHelper::GetParticipatingScreenForTournament() { return Active().participating; }

ScreenType TournamentScreenHelper::GetCompleteScreenForTournament() {
  // A competition held back by the menu flow counts as none here and gives the Empty screen.
  return TournamentHelper::IsAnyTournamentActive() ? Active().complete : LeagueLeaderboardCompleteScreen_Empty;
}

void TournamentScreenHelper::ShowLeaderboard(const LeagueLeaderboradScreenParameters& parameters) {
  ScreenManager::ShowScreen(GetLeaderboardScreenForTournament(), parameters);
}

}  // namespace lark::features
