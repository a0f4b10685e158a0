/*
 * Shows the final ranking and hands out the prize. Prepare looks up the player's order, which then
 * decides the texts, the button and whether the celebration panel covers the list. A tap fades
 * that panel away and uncovers the Claim button. OnContinueClicked is the way out: it sends the
 * result, grants the rewards, clears the race, and then either completes the opener's wait or
 * passes it on to the claim screen.
 */
#include "features/level_race/screens/leaderboard_end_screen.h"

#include "engine/ui/canvas.h"
#include "features/league/screens/rank_plate.h"
#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/claim_screen.h"
#include "features/level_race/screens/race_looks.h"
#include "features/level_race/screens/race_rows.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

using kit::Tone;

// Orders count from 0, so 0, 1 and 2 win a prize while 3 and 4 do not. The headlines, the steps
// and the winner images are all indexed by such an order.
constexpr int kPrizePlaces = 3;
constexpr float kTapTextDelay = 1.5f;
constexpr float kTapTextFade = 0.5f;
constexpr float kPanelFade = 0.5f;
constexpr const char* kRewardSource = "level_race";

constexpr std::array<const char*, kPrizePlaces> kPlaceHeadlines{"1st Place!", "2nd Place!", "3rd Place!"};
// The podium is drawn 180 by 100; on each step, where the player's car stands.
constexpr Vec2 kPodiumSize{900, 500};
constexpr float kPodiumHeadroom = 110;  // over the winner's medal
constexpr Vec2 kWinnerCarSize{320, 192};
constexpr std::array<Vec2, kPrizePlaces> kSteps{{{0, 195}, {-290, 95}, {290, 25}}};

}  // namespace

void LevelRaceLeaderboardEndScreen::Build(Node& root) {
  // No close action is given, because leaving has to pass through OnContinueClicked, which grants
  // the prize and clears the race.
  auto& popup = kit::Popup(root, "Level Race", {}, {.tone = Tone::Purple});
  _endText = &kit::Title(popup.body, "", Tone::Purple);
  _endText->SetStyle(kit::Wrapped(kit::Outlined(62, Tone::Purple)));
  _items = AddLevelRaceItems(popup.body);
  _successContinueButton =
      &kit::Button(popup.body, "Continue", Tone::Green, Bind(&LevelRaceLeaderboardEndScreen::OnContinueClicked));
  _continueText = &_successContinueButton->GetLabel();
  BuildSuccessPanel(root);
}

void LevelRaceLeaderboardEndScreen::BuildSuccessPanel(Node& root) {
  RectTransform& panel = AddRect(root, "SuccessPanel");
  _successPanel = &panel.GetNode().Add<CanvasGroup>();
  Layout& column = kit::Overlay(panel, Bind(&LevelRaceLeaderboardEndScreen::OnSuccessPanelContinueClicked));
  kit::Confetti(panel);
  _successPlaceText = &kit::Headline(column, "");
  RectTransform& podium = AddRect(column, "Podium", {.size = kPodiumSize + Vec2(0, kPodiumHeadroom)});
  AddImage(podium, "level_race/podium", {.anchor = Anchor::Bottom, .size = kPodiumSize});
  for (int place = 0; place < kPrizePlaces; ++place) {
    // The steps are measured from the middle of the podium picture. The box around it is 110
    // taller and the picture sits at its bottom, so the picture's middle lies 55 below the box's:
    // the winner's y of 195 becomes 140.
    const Vec2 onStep = kSteps[place] - Vec2(0, kPodiumHeadroom / 2);
    RectTransform& winner = AddRect(podium, "Winner", {.at = onStep, .size = kWinnerCarSize});
    kit::Glow(winner, {.size = kWinnerCarSize * 1.6f});
    // All three steps carry the player's own car, for which -1 stands; ShowSuccessPanel leaves
    // only the step that was reached.
    AddImage(winner, RacerLookOf(-1).car, Stretch());
    // Medals count from 1, places from 0.
    kit::Bob(AddImage(winner, RankMedal(place + 1), {.anchor = Anchor::Top, .at = {0, 100}, .size = Vec2(120)}), 8,
             1.6f);
    _successPanelWinnerImages[place] = &winner.GetNode();
  }
  _successTaptoContinueText = &kit::Label(column, "Tap to continue", kit::kBodySize);
  panel.GetNode().SetActive(false);
}

void LevelRaceLeaderboardEndScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  const std::vector<LevelRaceRankingRow> rows = LevelRaceHelper::GetRankings();
  for (std::size_t i = 0; i < _items.size() && i < rows.size(); ++i) _items[i]->Prepare(true, rows[i]);

  const auto user = std::ranges::find_if(rows, &LevelRaceRankingRow::IsUser);
  // With no row for the player, the order falls back to 4, the last place, which has no prize.
  _userOrder = user == rows.end() ? LevelRaceEventData::kBots : user->order;
  const bool hasPrize = _userOrder < kPrizePlaces;
  _endText->SetText(LevelRaceHelper::GetPlaceText(_userOrder));
  _continueText->SetText(hasPrize ? "CLAIM" : "CONTINUE");
  _successContinueButton->GetNode().name = hasPrize ? "Claim" : "Continue";
  _successContinueButton->SetTone(hasPrize ? Tone::Gold : Tone::Green);

  // A fade left from an earlier showing would otherwise still run its end step, and hide the panel
  // or enable the button at the wrong time.
  Tweens::Kill(this);
  // Needed for a player without a prize, as ShowSuccessPanel may have switched the button off at
  // an earlier showing.
  _successContinueButton->SetInteractable(true);
  _successPanel->GetNode().SetActive(false);
  if (hasPrize) ShowSuccessPanel();
}

void LevelRaceLeaderboardEndScreen::ShowSuccessPanel() {
  AudioManager::PlayAudio(AudioType::LevelRaceWin);
  _successPanel->SetAlpha(1);
  _successPanel->GetNode().SetActive(true);
  for (int place = 0; place < kPrizePlaces; ++place) _successPanelWinnerImages[place]->SetActive(place == _userOrder);
  _successPlaceText->SetText(kPlaceHeadlines.at(_userOrder));
  // Keeps a hasty tap from claiming before the celebration was seen. The button comes back when
  // the hint has faded in, 1.5 + 0.5 = 2 seconds later, whether or not the panel has been tapped
  // away by then.
  _successContinueButton->SetInteractable(false);
  _successTaptoContinueText->SetAlpha(0);
  Tween(this).Fade(*_successTaptoContinueText, 1, kTapTextFade).StartAfter(kTapTextDelay).OnComplete([this] {
    _successContinueButton->SetInteractable(true);
  });
}

void LevelRaceLeaderboardEndScreen::OnSuccessPanelContinueClicked() {
  AudioManager::StopAudio(AudioType::LevelRaceWin);
  // Fading alone would leave the panel active over the list, so it is switched off once it can no
  // longer be seen.
  Tween(this).Fade(*_successPanel, 0, kPanelFade).OnComplete([this] { _successPanel->GetNode().SetActive(false); });
}

void LevelRaceLeaderboardEndScreen::OnContinueClicked() {
  // Taken before the race is cleared, so that they describe it.
  AnalyticsManager::SendEvent(LevelRaceHelper::kAnalyticsEvent, LevelRaceHelper::GetEvtParameters(true));
  const int order = _userOrder;
  Action onComplete = TakeOnComplete();
  std::vector<RewardData> rewards;
  if (order < kPrizePlaces) {
    // Copied into a local list, which the claim screen then takes over and which doesn't depend on
    // the race any more.
    rewards = LevelRaceHelper::GetRewardsForRank(order);
    // Granted now and not when the chest opens, so closing the claim screen early costs the player
    // nothing. The chest only lets the counters catch up.
    InventoryHelper::AddInventoryItems(rewards, kRewardSource, "", true);
  }
  // Comes after the event and the rewards, which still need the race, and before the next screen,
  // so the prize can't be claimed twice.
  LevelRaceHelper::EndRace(order);
  HideScreen("continue");
  // Without a prize the opener's wait ends here; otherwise the claim screen gets the completion
  // and runs it on Continue.
  if (order >= kPrizePlaces) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::LevelRaceClaimScreen,
                            LevelRaceClaimScreenParameters(order, std::move(rewards), std::move(onComplete)));
}

}  // namespace lark::features
