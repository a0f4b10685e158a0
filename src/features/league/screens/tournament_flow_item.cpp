/*
 * Decides whether the menu flow stops for a tournament, and opens the leaderboard of an ended one
 * or the intro to the next, handing the flow's callback to that screen.
 */
#include "features/league/screens/tournament_flow_item.h"

#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {

bool TournamentFlowItem::ShouldProcess(bool) {
  if (TournamentHelper::IsCurrentTournamentEnded()) return true;
  const TournamentPersistedData& record = TournamentHelper::GetPersistedData();
  // The previous type is still empty during the very first competition, hence the second check.
  const bool neverStarted = !record.previousTournament && !TournamentHelper::IsTournamentActive();
  return LevelHelper::GetLevelIndex() >= TournamentHelper::OpenLevel() && (neverStarted || record.isInBreak);
}

void TournamentFlowItem::Process(Action onComplete) {
  // Comes first, so that a competition whose time has just run out counts as ended in the checks
  // below.
  TournamentHelper::EndTournamentIfNeeded();
  if (!IsReadyToProcess(false) || !ShouldProcess(false)) {
    Call(onComplete);
  } else if (TournamentHelper::IsCurrentTournamentEnded()) {
    TournamentScreenHelper::ShowLeaderboard({false, std::move(onComplete)});
  } else {
    ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen,
                              TournamentIntroScreenParameters(false, std::move(onComplete)));
  }
}

}  // namespace lark::features
