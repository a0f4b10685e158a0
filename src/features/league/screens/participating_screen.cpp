/*
 * Plays the badge animation of a filling field and holds Continue back until it calls
 * OnAnimationComplete.
 */
#include "features/league/screens/participating_screen.h"

#include "features/league/screens/badge_participating.h"
#include "features/league/screens/league_name_panel.h"
#include "features/league/tournament_data_helper.h"
#include "framework/audio/audio_manager.h"
#include "kit/kit.h"

namespace lark::features {

void TournamentParticipatingScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "");
  _namePanel = &AddLeagueNamePanel(popup);
  _badges = &kit::Column(popup.body).GetNode().Add<BadgeParticipating>();
  // A parent of fixed size keeps the button's room in the column while the button is hidden, so
  // nothing shifts when it appears.
  RectTransform& continueArea = AddRect(popup.body, "ContinueArea", {.size = kit::kButtonSize});
  _continue = &kit::Button(continueArea, "Continue", kit::Tone::Green, Bind(&OnCompleteScreen::Finish));
}

void TournamentParticipatingScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  _namePanel->Show(LeagueLook::Current());
  _continue->GetNode().SetActive(false);
  // The bot list leaves out the player, hence the one more: 9 bots make a field of 10.
  const int playerCount = static_cast<int>(TournamentDataHelper::GetEventData().botInfo.size()) + 1;
  _badges->PlayAnimation(Bind(&TournamentParticipatingScreen::OnAnimationComplete), playerCount);
  Delay(this, 0.5f, Sfx(AudioType::TournamentParticipating));
}

// Until this runs the screen offers no button, so the animation must report its end.
void TournamentParticipatingScreen::OnAnimationComplete() {
  _continue->GetNode().SetActive(true);
  kit::PopIn(_continue);
}

}  // namespace lark::features
