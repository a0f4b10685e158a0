/*
 * Settles the finished competition when it is prepared, shows the outcome with its rewards, and
 * passes the flow on when the player claims. The LeagueResult kept in _result links the steps:
 * ShowRewards picks tiles, label and clip from it, and OnClaimClicked reads the same rewards and
 * whether a next tournament has started. Build adds both clips beforehand, so showing a result
 * only has to choose one.
 */
#include "features/league/screens/result_screen.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "features/league/screens/league_name_panel.h"
#include "features/league/screens/timer.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kCoinsClip = "LeagueResultsScreenAnim1 0";
constexpr const char* kBothClip = "LeagueResultsScreenAnim2";
constexpr float kRewardTime = 0.75f;
constexpr Vec2 kTileSize{290, 340};

// Holds the scale at zero until `time`, then grows to full size in 0.35 s with a slight overshoot.
// Without the second key the tile would start growing at once. The coins use 0.6, so they are full
// at 0.95; the booster starts at 0.75, together with the sound, and is full at 1.1.
Clip::Keys PopAt(float time) { return {{0, 0.0f}, {time, 0.0f}, {time + 0.35f, 1, Ease::OutBack}}; }

}  // namespace

void LeagueResultScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "");
  _namePanel = &AddLeagueNamePanel(popup);
  AddTimer(popup.body, Timer::TimerType::Result, {.size = {240, 76}});
  _congrats = &AddText(popup.body, "Congratulations!", kit::Festive(104), {.size = {kit::kBodyWidth, 150}});
  _prizeTitle = &AddText(popup.body, "", kit::Plain(kit::kTitleSize), {.size = {kit::kBodyWidth, 130}});
  _content = &kit::Paragraph(popup.body);

  RectTransform& prizes = kit::Burst(popup.body, {.size = {kit::kBodyWidth, 520}});
  _prizes = &prizes.GetNode();
  Layout& tiles = kit::Row(prizes);
  _coins = &RewardTile(tiles, TileBacking::None, {.size = kTileSize});
  _booster = &RewardTile(tiles, TileBacking::None, {.size = kTileSize});
  kit::Sparkles(prizes, {640, 380});
  _claim = &kit::Button(popup.body, "Claim", kit::Tone::Green, Bind(&LeagueResultScreen::OnClaimClicked));
  _confetti = &kit::Confetti(popup).GetNode();

  _animator = &root.Add<Animator>();
  const Action sound = Sfx(AudioType::TournamentReward);
  _animator->Add(kCoinsClip).Scale(_coins, PopAt(kRewardTime - 0.15f)).At(kRewardTime, sound);
  _animator->Add(kBothClip)
      .Scale(_coins, PopAt(kRewardTime - 0.15f))
      .Scale(_booster, PopAt(kRewardTime))
      .At(kRewardTime, sound);
}

void LeagueResultScreen::Prepare(const BaseScreenParameters& parameters) {
  _onFlowComplete = parameters.As<OnCompleteScreenParameters>().onComplete;
  // Read before Settle, whose result may say that the next tournament has started; after that,
  // Current() could answer with the wrong competition.
  _namePanel->Show(LeagueLook::Current());
  _result = LeagueResult::Settle();

  _confetti->SetActive(_result.DeservesConfetti());
  // Exactly one of the two headings shows: the congratulations for a move up, the result's own
  // title for anything else.
  _congrats->GetNode().SetActive(_result.MovedUp());
  _prizeTitle->GetNode().SetActive(!_result.MovedUp());
  _prizeTitle->SetText(_result.Title());
  _content->SetText(_result.Content());
  ShowRewards();
}

void LeagueResultScreen::ShowRewards() {
  // The order in `rewards` is fixed: coins first, then the booster. An amount below 1 hides its
  // tile.
  const auto& [coins, booster] = _result.rewards;
  _coins->Show("rewards/coins_3", std::to_string(coins.amount));
  _booster->Show(booster);
  _coins->GetNode().SetActive(coins.amount >= 1);
  _booster->GetNode().SetActive(booster.amount >= 1);
  _prizes->SetActive(coins.amount >= 1 || booster.amount >= 1);
  // Reads the state set just above, so it has to follow it: with neither reward there is nothing
  // to claim, and the button says "Continue".
  _claim->SetLabel(_prizes->IsActive() ? "Claim" : "Continue");
  // The clip for both also serves a booster that comes without coins.
  _animator->Play(booster.amount >= 1 ? kBothClip : kCoinsClip);
}

// The completion action is used once on either path: called here if no tournament follows, or else
// handed to the intro screen, which opens after this one is hidden.
void LeagueResultScreen::OnClaimClicked() {
  for (const RewardData& reward : _result.rewards) InventoryHelper::ReduceDelayed(reward.type, reward.amount);
  if (!_result.hasStartedNext) Call(_onFlowComplete);
  HideScreen();
  if (_result.hasStartedNext) {
    ScreenManager::ShowScreen(ScreenType::TournamentIntroScreen,
                              TournamentIntroScreenParameters(false, _onFlowComplete));
  }
}

}  // namespace lark::features
