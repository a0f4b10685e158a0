/*
 * Builds the standings pop-up, fills it in Prepare and then scrolls to the player's row. Build
 * makes both Continue and Claim, and Prepare leaves just one of them visible, depending on whether
 * the tournament has ended. The completion action comes with the parameters and waits in a member
 * until one of the ways out uses it.
 */
#include "features/league/screens/leaderboard_screen.h"

#include "engine/ui/recycling_list.h"
#include "features/league/screens/leaderboard_list.h"
#include "features/league/screens/league_name_panel.h"
#include "features/league/screens/timer.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using kit::Tone;

constexpr Vec2 kListSize{984, 1320};  // from edge to edge of the paper
constexpr float kScrollDelay = 0.5f;
constexpr float kScrollSeconds = 0.7f;

void ShowInfo() {
  if (TournamentHelper::GetActiveTournamentType() == TournamentType::Tournament3) {
    ScreenManager::ShowScreen(ScreenType::LeagueRankScreen, LeagueRankScreenParameters(true));
  } else {
    ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen, TournamentIntroScreenParameters(true));
  }
}

}  // namespace

void LeagueLeaderboradScreen::Build(Node& root) {
  // Shared by the close button and Continue, so that both leave in the same way.
  const Action leave = Bind(&LeagueLeaderboradScreen::OnContinueButtonClicked);
  auto& popup = kit::Popup(root, "", leave);
  popup.body.Get<Layout>().SetStyle({.spacing = 32, .padding = {0, 32, 0, 44}});
  _namePanel = &AddLeagueNamePanel(popup);
  _back = popup.close;

  RectTransform& header = AddRect(popup.body, "Header", {.size = {kit::kBodyWidth, 96}});
  AddTimer(header, Timer::TimerType::Leaderboard, {.size = {360, 88}});
  _info = &kit::RoundButton(header, "Info", "glyphs/info", Tone::Blue, ShowInfo,
                            {.anchor = Anchor::Left, .size = {108, 114}});
  _list = &AddLeaderboardList(popup.body, {.size = kListSize});
  _continue = &kit::Button(popup.body, "Continue", Tone::Green, leave);
  _claim = &kit::Button(popup.body, "Claim", Tone::Gold, Bind(&LeagueLeaderboradScreen::OnClaimButtonClicked));
}

void LeagueLeaderboradScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& given = parameters.As<LeagueLeaderboradScreenParameters>();
  _onFlowComplete = given.onFlowComplete;
  _namePanel->Show(LeagueLook::Current());
  // Has to come before the scroll starts, since ScrollToPlayer takes the player's index from the
  // board loaded here.
  _list->ShowStandings();

  const bool hasEnded = TournamentHelper::IsCurrentTournamentEnded();
  // After the end Claim stands alone: Continue, the close button and the info button all go,
  // whatever showInfoButton says.
  _continue->GetNode().SetActive(!hasEnded);
  _back->GetNode().SetActive(!hasEnded);
  _claim->GetNode().SetActive(hasEnded);
  _info->GetNode().SetActive(given.showInfoButton && !hasEnded);
  Start(ScrollToPlayer());
}

// Rests at the top for 0.5 s, then scrolls for 0.7 s, so the list comes to rest about 1.2 s after
// Prepare.
Task LeagueLeaderboradScreen::ScrollToPlayer() {
  co_await Wait(kScrollDelay);
  // The ranking index leaves out the lines above the player, so the list stops a little short and shows who is ahead.
  _list->scroller.JumpTo(_list->Board().newUserIndex, {.viewportOffset = 0.3f, .seconds = kScrollSeconds});
}

// Hands the completion action on to the result screen and does not call it here; doing both would
// complete the flow twice.
void LeagueLeaderboradScreen::OnClaimButtonClicked() {
  ScreenManager::ShowScreen(TournamentScreenHelper::GetResultScreenToShow(), _onFlowComplete);
  HideScreen();
}

void LeagueLeaderboradScreen::OnContinueButtonClicked() {
  Call(_onFlowComplete);
  HideScreen();
}

}  // namespace lark::features
