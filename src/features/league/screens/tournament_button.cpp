/*
 * Puts the tournament button into the menu and keeps it in step with the competition. Start and
 * break events switch its node on and off, OnEnable checks whether it may show and polls for the
 * end, and a click goes to the flow, the leaderboard or the intro, in that order.
 */
#include "features/league/screens/tournament_button.h"

#include "features/league/screens/league_looks.h"
#include "features/league/screens/timer.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

void OnButtonClick() {
  if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::Tournament)) return;
  // Ended while the menu was open: on to its result and what follows, as the next menu's flow would.
  if (TournamentHelper::IsCurrentTournamentEnded()) return TournamentScreenHelper::ShowLeaderboard({false});
  if (TournamentHelper::IsCurrentTournamentActive()) return TournamentScreenHelper::ShowLeaderboard({true});
  ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, TournamentIntroScreenParameters(false));
}

}  // namespace

void TournamentButton::OnCreate() {
  // Subscribed here and not in OnEnable, so that a start still reaches a button whose node is off.
  TournamentHelper::OnTournamentStart().Subscribe(this, [this] {
    UpdateLeagueIcon();
    GetNode().SetActive(true);
  });
  TournamentHelper::OnTournamentBreakStart().Subscribe(this, [this] { GetNode().SetActive(false); });
  UpdateLeagueIcon();
}

void TournamentButton::OnEnable() {
  // A competition already begun keeps the button even when the player's level is below the
  // configured one.
  const bool isOpen =
      LevelHelper::GetLevelIndex() >= TournamentHelper::OpenLevel() || TournamentHelper::IsTournamentActive();
  if (!isOpen || TournamentHelper::GetPersistedData().isInBreak) return GetNode().SetActive(false);
  TimerHelper::RegisterToTimer(this, [] {
    // Asked first because EndTournamentIfNeeded writes the record when nothing has ended, which
    // would then happen at each tick.
    if (TournamentHelper::HasTimeRunOut()) TournamentHelper::EndTournamentIfNeeded();
  });
}

void TournamentButton::OnDisable() { TimerHelper::UnregisterFromTimer(this); }

void TournamentButton::UpdateLeagueIcon() { GetNode().Get<kit::ButtonView>().SetIcon(LeagueLook::Current().badge); }

void AddTournamentButton(UiParent parent) {
  auto& button = kit::SideButton(parent, "Tournament", "icons/trophy", kit::Tone::Purple, "0s", OnButtonClick);
  kit::Holder(button.GetLabel()).Add<Timer>(Timer::TimerType::HudLeague, button.GetLabel());
  // On the button's own node, since UpdateLeagueIcon looks for the ButtonView there.
  button.GetNode().Add<TournamentButton>();
}

}  // namespace lark::features
