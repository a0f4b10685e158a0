/*
 * Runs the level-won screen from its opening to the end of the level's flow. Prepare fills the
 * view, and its opening animation leads into the show: crate or streak pump, then the multiplier,
 * then the climb in the standings, with the coins flying beside it or on claim. Trophies and coins
 * finish in either order; each reports to CloseScreen, which goes on only when both are over. The
 * streak and the event's parameters come from LevelFacts, filled by event handlers before the
 * screen needs them.
 */
#include "features/level_won/league_level_success_screen.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "features/element_progress/element_progress_manager.h"
#include "features/league/screens/league_looks.h"
#include "features/league/tournament_helper.h"
#include "features/level_won/cargo_gift_box.h"
#include "features/level_won/leaderboard_climb.h"
#include "features/level_won/level_won_view.h"
#include "features/level_won/rewards_plate.h"
#include "features/level_won/streak_pump.h"
#include "features/level_won/success_screen_banner.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::features {
namespace {

using services::AdManagerAdapter;
using services::AdShowResult;

// DoubleCoins adds the reward to the inventory once more, which matches this factor only while it
// is 2.
constexpr int kCoinMultiplier = 2;
constexpr int kFlyingCoins = 10;
constexpr int kCardCoins = 8;
constexpr float kCoinDelayAfterTrophyCollect = 0.5f;
constexpr float kPauseAfterCargo = 0.25f;
constexpr float kMultiplierDelay = 0.9f;  // The trophies leave once the card has multiplied them.
constexpr float kHandOverDelay = 0.1f;

// What the win itself changes is noted as the level starts.
struct LevelFacts {
  // 1 stands for no multiplier, here and wherever the value is passed on.
  int streakMultiplier = 1;
  int streak = 0;
  Parameters successParameters;
};

LevelFacts& Facts() { return RunState<LevelFacts>(); }

void OnLevelStartGather(Parameters&) {
  // Read at the start, since the win itself changes the streak and the screen must show the one
  // that was played with.
  Facts().streakMultiplier = MultiplierPlatformHelper::TryGetCurrentStageStreakMultiplier().value_or(1);
  Facts().streak = MultiplierPlatformHelper::GetCurrentStreakCount();
}

int WonLevel() { return LevelHelper::GetPlayedLevel().mainIndex; }
LevelType WonLevelType() { return LevelHelper::GetPlayedLevel().type; }

// With the ad on offer the coins wait for the claim; without, they fly by themselves.
bool DoCoinsWaitForClaim() { return ConfigSystem::GetBool(ConfigKeys::LevelSuccessCoinMultiplierEnabled); }

}  // namespace

// Registered for the whole app and not for one screen, so the facts are gathered even while no
// such screen exists.
void LeagueLevelSuccessScreen::RegisterToGameEventHub() {
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess,
                               {.distribute = [](Parameters& parameters) { Facts().successParameters = parameters; }});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart, {.gather = OnLevelStartGather});
}

// ---- Opening ----

// The game scene makes this screen ahead, at every level, while most levels are lost, left or played on past a win
// that another screen shows. So it makes only the view's node here, switched off, and the view itself as it is first
// shown: built while switched off, it wakes as a whole with the screen, as it did when it was made ahead.
void LeagueLevelSuccessScreen::Build(Node& root) {
  _viewNode = &AddRect(root, "View").GetNode();
  _viewNode->SetActive(false);
}

void LeagueLevelSuccessScreen::BuildView() {
  // The screen type decides whether there are standings. Without them `climb` is null, and the
  // code below checks it before using the climb or the crate.
  const bool hasLeaderboard = GetScreenType() != ScreenType::LeagueLeaderboardCompleteScreen_Empty;
  _view = &_viewNode->Add<LevelWonView>(hasLeaderboard);
  _view->claimButton->AddListener(Bind(&LeagueLevelSuccessScreen::OnClaimButtonClicked));
  _view->coinMultiplierButton->AddListener(Bind(&LeagueLevelSuccessScreen::OnCoinMultiplierButtonClicked));
  if (!hasLeaderboard) return;
  // In a tournament this is what starts the coins when they do not wait for a claim.
  // OnScreenOpenAnimationComplete does it otherwise.
  _view->climb->onTrophiesLeave.Subscribe(this, [this] {
    _view->cargoGiftBox->PlayDisappearAnim();
    SendUnclaimedCoins();
  });
  _view->climb->onTrophiesLanded.Subscribe(this, [this] { CloseScreen(true); });
}

void LeagueLevelSuccessScreen::PrepareOnce() {
  BuildView();
  _viewNode->SetActive(true);
  const int openLevel = ConfigSystem::GetInt(ConfigKeys::LevelSuccessCoinMultiplierOpenLevel);
  // The ad button needs both the switch and a level at or above the configured one. The level
  // alone does not change how coins are claimed.
  _view->coinMultiplierButton->GetNode().SetActive(DoCoinsWaitForClaim() && WonLevel() >= openLevel);
}

void LeagueLevelSuccessScreen::Prepare(const BaseScreenParameters& parameters) {
  _win = parameters.As<LeagueLevelSuccessScreenParameters>();
  _isInTournament = _view->climb && TournamentHelper::IsAnyTournamentActive();
  // With no climb to wait for, the trophies count as over from the start, and CloseScreen waits
  // for the coins alone.
  _isTrophyAnimationOver = !_isInTournament;
  if (_view->climb) {
    // The crate stays hidden until CargoGiftBoxScreen flies it in.
    _view->cargoGiftBox->SetCargoGiftBoxEnabled(false);
    _view->climb->GetNode().SetActive(_isInTournament);
  }
  if (_isInTournament) _view->climb->Prepare();
  // The crate's flight takes the pump's place.
  const bool isSurvivorLevel = WonLevelType() == LevelType::SurvivorMode;
  // Has to come before the plate is prepared, which asks IsShown to choose its streak multiplier.
  _view->streakPump->Initialize(isSurvivorLevel ? 1 : Facts().streakMultiplier, Facts().streak);

  _view->Open(WonLevel(), Bind(&LeagueLevelSuccessScreen::OnScreenOpenAnimationComplete));
  _view->elementProgress->Activate();
  _view->plate->Prepare({.coins = _win.rewardData,
                         .levelType = WonLevelType(),
                         .collectibles = _win.gainedCollectibles,
                         .multiplier = _win.multiplierAmount,
                         // Only the pump would reveal it.
                         .streakMultiplier = _view->streakPump->IsShown() ? Facts().streakMultiplier : 1,
                         .trophy = _isInTournament ? LeagueLook::Current().trophy : "icons/trophy"});
  _view->gage->GetNode().SetActive(IsMultiplied() && !MultiplierPlatformHelper::IsActive());
  _view->gage->UpdateVisuals(_win.multiplierAmount, false);
  ProcessBanners();
}

void LeagueLevelSuccessScreen::ProcessBanners() {
  const std::optional<std::string> banner = ChooseSuccessBanner(Facts().successParameters);
  // Called with or without a banner, so that the view can lay itself out for either case.
  Node& strip = _view->MakeRoomForBanner(banner.has_value());
  if (banner) Scene::Instantiate(*banner, strip).Get<ISuccessScreenBanner>().Prepare();
}

// ---- The show ----

void LeagueLevelSuccessScreen::OnScreenOpenAnimationComplete() {
  // After a survivor level in a tournament the crate's trophies first fly into the plate. Only
  // when they are there are they multiplied, and 0.25 seconds later the climb begins.
  if (_isInTournament && WonLevelType() == LevelType::SurvivorMode) {
    return _view->cargoGiftBox->PlayTrophyFlyAnimation(TrophySlot(), Bind([this] {
                                                         CheckMultiplierAnimation();
                                                         Delay(this, kPauseAfterCargo,
                                                               [this] { PlayLeaderboardAnimation(); });
                                                       }));
  }
  // Outside a tournament no trophies leave, so nothing else would send the coins.
  if (!_isInTournament) SendUnclaimedCoins();
  // The pump takes time, so the rest of the show moves to OnPumped.
  if (_view->streakPump->IsShown()) return _view->streakPump->Play(Bind(&LeagueLevelSuccessScreen::OnPumped));
  CheckMultiplierAnimation();
  PlayLeaderboardAnimation();
}

// The card follows the pump, so that the number only ever grows.
void LeagueLevelSuccessScreen::OnPumped() {
  _view->plate->MultiplierPlatformMultiplierStreak();
  CheckMultiplierAnimation();
  PlayLeaderboardAnimation();
}

void LeagueLevelSuccessScreen::PlayLeaderboardAnimation() {
  // The flag is also set by an early claim, so a climb that was still waiting for the pump or the
  // crate does not start after it.
  if (!_isTrophyAnimationOver) _view->climb->Play(IsMultiplied() ? kMultiplierDelay : 0, TrophySlot());
}

RectTransform& LeagueLevelSuccessScreen::TrophySlot() const {
  RectTransform* slot = _view->plate->GetTrophyRewardRect();
  // When the plate has no trophy slot, the flights use the plate as a whole.
  return slot ? *slot : _view->plate->GetRect();
}

LeagueLeaderboardCargoGiftBox* LeagueLevelSuccessScreen::CargoGiftBox() const {
  // The view is built only as the screen is first shown, so before that there is no crate to give.
  return _view ? _view->cargoGiftBox : nullptr;
}

bool LeagueLevelSuccessScreen::IsMultiplied() const {
  // A multiplier counts only if something was collected that it can multiply.
  return !_win.gainedCollectibles.empty() && _win.multiplierAmount > kSmallestMultiplier;
}

void LeagueLevelSuccessScreen::CheckMultiplierAnimation() {
  if (!IsMultiplied()) return;
  const auto reveal = [this] { _view->plate->MultiplyCollectibles(Facts().successParameters); };
  // Without the card the plate must still come to show what was won.
  if (!MultiplierManager::MultiplierGageEnabled()) return reveal();
  _view->PlayMultiplierCard(_win.multiplierAmount, reveal);
}

// ---- Coins ----

void LeagueLevelSuccessScreen::OnClaimButtonClicked() {
  // Lets just the first press through; later ones would start the ending again.
  if (std::exchange(_isClaimButtonClicked, true)) return;
  for (kit::ButtonView* button : {_view->claimButton, _view->coinMultiplierButton}) {
    button->animated = false;
    button->SetInteractable(false);
    kit::PopOut(button);
  }
  // A claim cuts the climb short, unless a win streak animation is due. Then the climb plays on,
  // and CloseScreen waits for its trophies.
  if (_isInTournament && !WinStreakEventAdapter::Get().shouldShowWinAnimation()) {
    _isTrophyAnimationOver = true;
    _view->climb->Stop();
  }
  // Here the coins set off only now, and the screen closes when they have landed. Otherwise they
  // fly by themselves, and the press alone marks them as over.
  if (DoCoinsWaitForClaim()) return PlayCoinAnimation();
  CloseScreen(false);
}

void LeagueLevelSuccessScreen::OnCoinMultiplierButtonClicked() {
  // Once claimed, the reward can no longer be doubled.
  if (_isClaimButtonClicked) return;
  // Both buttons are off while the ad runs, so the coins cannot be claimed before its answer is
  // known.
  _view->claimButton->SetInteractable(false);
  _view->coinMultiplierButton->animated = false;
  _view->coinMultiplierButton->SetInteractable(false);
  AdManagerAdapter::ShowRewardedAd({"success_coin_multiplier"}, Bind(&LeagueLevelSuccessScreen::OnAdAnswer));
}

void LeagueLevelSuccessScreen::OnAdAnswer(AdShowResult result) {
  // Every answer but Failed doubles the coins. After a failure both buttons work again, so the
  // player can retry or claim the plain reward.
  if (result != AdShowResult::Failed) return DoubleCoins();
  _view->coinMultiplierButton->SetInteractable(true);
  _view->claimButton->SetInteractable(true);
}

void LeagueLevelSuccessScreen::DoubleCoins() {
  // Copied before the amount is doubled. A win of 50 adds another 50 to the inventory and leaves
  // 100 in `_win`, which the later coin flight pays out.
  const RewardData extra = _win.rewardData;
  InventoryHelper::AddInventoryItem(extra, "CoinMultiplier", "", true);
  _win.rewardData.amount *= kCoinMultiplier;

  AudioManager::PlayAudio(AudioType::x2CoinReward);
  kit::PopOut(_view->coinMultiplierButton);
  LevelSuccessReward& slot = _view->plate->CoinSlot();
  slot.PlayReceivingMultiplierParticle();
  // The counter is shared, so the count goes on even if the callback is copied.
  const auto countUp = [&slot, extra, arrived = std::make_shared<float>(0)] {
    // Counts the slot up with each coin from the card. With 50 extra, the first of 8 adds 6.25,
    // rounded up to 7, and shows 57; the eighth shows 100.
    const float added = std::ceil(static_cast<float>(extra.amount) * Clamp01(++*arrived / kCardCoins));
    slot.Prepare({extra.type, extra.amount + static_cast<int>(added)}, 1, WonLevelType());
  };
  const auto finish = [this] {
    // Sets the slot to the doubled total. The claim button comes back only now, so the claim
    // cannot overtake the counting.
    _view->plate->MultiplyCoins(_win.rewardData, 1, WonLevelType());
    _view->coinMultiplierButton->GetNode().SetActive(false);
    _view->claimButton->SetInteractable(true);
  };
  const auto flight = CoinFlight(_view->PlayCoinMultiplierCard(), slot.GetTargetRect(), kCardCoins);
  CurvedCollect::Build(flight, Bind(countUp), Bind(finish)).Play();
}

void LeagueLevelSuccessScreen::SendUnclaimedCoins() {
  // When the coins wait for a claim this does nothing, and the claim button sends them.
  if (!DoCoinsWaitForClaim()) Delay(this, kCoinDelayAfterTrophyCollect, [this] { PlayCoinAnimation(); });
}

void LeagueLevelSuccessScreen::PlayCoinAnimation() {
  // The coins fly once, whether the claim or the delay asks first.
  if (std::exchange(_areCoinsSent, true)) return;
  const auto release = [this, arrived = std::make_shared<int>(0)] {
    const auto [type, amount] = _win.rewardData;
    const int share = amount / kFlyingCoins;
    // Tested before the count goes up, so coins 1, 3, 5, 7 and 9 sound and the ones between are
    // silent.
    if (*arrived % 2 == 0) AudioManager::PlayAudio(AudioType::RewardCoinHitToBar);
    // The last coin takes the remainder, so the parts add up to the whole. Of 57, nine coins
    // release 5 each and the tenth 12; of 7, the first nine release 0 and the tenth all 7.
    InventoryHelper::ReduceDelayed(type, ++*arrived == kFlyingCoins ? amount - (kFlyingCoins - 1) * share : share);
    _view->coinBar->Bump();
  };
  const auto finish = [this] {
    // Coins that flew by themselves do not close the screen; that still takes a press of the claim
    // button.
    if (DoCoinsWaitForClaim()) CloseScreen(false);
  };
  const auto flight = CoinFlight(_view->plate->GetCoinRewardRect(), _view->coinBar->icon.GetRect(), kFlyingCoins);
  CurvedCollect::Build(flight, Bind(release), Bind(finish)).Play();
  // A skipped level collects its coins without this sound.
  const bool wasSkipped = _win.gameEndType == GameEndType::Skip || _win.gameEndType == GameEndType::SideSkip;
  if (!wasSkipped) AudioManager::PlayAudio(AudioType::CoinCollect);
}

// ---- Ending ----

void LeagueLevelSuccessScreen::CloseScreen(bool isTrophyAnimation) {
  (isTrophyAnimation ? _isTrophyAnimationOver : _isCoinAnimationOver) = true;
  // Both halves must be over. The exchange comes last and is reached only then, so an early call
  // does not use up the one run of the ending.
  if (!_isTrophyAnimationOver || !_isCoinAnimationOver || std::exchange(_isEndFlowTriggered, true)) return;
  if (!WinStreakEventAdapter::Get().shouldShowWinAnimation()) return OnEndFlowComplete();
  Delay(this, kHandOverDelay, [this] {
    WinStreakEventScreenParameters parameters;
    parameters.openType = WinStreakEventScreenOpenType::Win;
    // The win streak screen takes over here, and the flow ends when it calls back.
    parameters.onComplete = Bind(&LeagueLevelSuccessScreen::OnEndFlowComplete);
    ScreenManager::ShowScreen(WinStreakEventAdapter::Get().winAnimationScreenType(), parameters);
  });
}

void LeagueLevelSuccessScreen::OnEndFlowComplete() {
  // A coin flight still waiting for its delay finds this set and does not start.
  _areCoinsSent = true;
  InventoryHelper::ReduceDelayed(_win.rewardData.type, _win.rewardData.amount);
  // The lambda captures nothing of the screen; the event alone carries the game on from here.
  Delay(this, kHandOverDelay, [] { GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete); });
}

}  // namespace lark::features
