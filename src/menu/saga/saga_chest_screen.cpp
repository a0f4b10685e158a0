/*
 * Runs the opening of a won level's chest as up to two steps, marked by _step: 0 for the free
 * rewards, 1 for the ad gift. Prepare resets the screen, sends for the menu's box and starts a
 * timer that claims the free rewards without a tap. Each claim adds its rewards, plays an opening
 * and, after a wait, reaches OnClaimEnd, which moves on to the ad step or finishes. _isClaiming
 * blocks a second claim while one is under way. Callbacks that can come late check _step or
 * whether the screen is still active.
 */
#include "menu/saga/saga_chest_screen.h"

#include "features/energy/energy_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/kit.h"
#include "menu/saga/saga_chest_helper.h"
#include "menu/saga/saga_chest_view.h"
#include "menu/saga/saga_controller.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"

namespace lark::menu {
namespace {

using kit::Tone;
using services::AdShowResult;

// The real level index at which the screen last opened. The key's name is an old one that stored saves keep.
const PersistedItem<int> kLastClaimedJourneyGift{"is_device_info_sent", -1};

constexpr float kChestSize = 520;
constexpr float kGiftSize = 440;
constexpr float kGiftClaimPause = 0.6f;
// Only a label for the opening. What the player receives comes from _freeRewards, so this amount
// is never added to the inventory here.
const RewardData kStandInReward{InventoryItemType::Currency1, 50};

int RealLevelIndex() { return LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex()); }
// Its rewards are sent as the real index of the level that was won.
std::string LevelWon() { return std::to_string(LevelHelper::GetPlayedLevel().realIndex); }

}  // namespace

void SagaChestScreen::Build(Node& root) {
  Layout& column = kit::Overlay(root);
  _freeStep = &AddColumn(column, {.spacing = kit::kGap}).GetNode();
  kit::Headline(*_freeStep, "Level Chest!");
  kit::Spacer(*_freeStep, 120);
  RectTransform& stage = kit::Sunburst(*_freeStep, {.size = Vec2(kChestSize + 160)});
  _sagaChestTarget = &AddRect(stage, "SagaChestTarget", {.at = {0, -40}, .size = Vec2(kChestSize)});
  _chest = &SagaChestView::Create(*_sagaChestTarget, kChestSize);
  kit::Spacer(*_freeStep, 200);
  _freeClaimButton = &kit::Button(*_freeStep, "Claim", Tone::Green, Bind(&SagaChestScreen::FreeClaimClicked));

  _adStep = &AddColumn(column, {.spacing = kit::kGap}).GetNode();
  kit::Headline(*_adStep, "More Rewards?");
  RectTransform& giftStage = kit::Sunburst(*_adStep, {.size = Vec2(kGiftSize + 120)});
  _gift = &SagaChestView::Create(giftStage, kGiftSize, {.at = {0, -30}});
  _adRewardRow = &RewardRow(*_adStep, TileBacking::OnDark, {.size = {kit::kBodyWidth, 250}});
  _adClaimButton = &services::RewardedAdButton(*_adStep, "Claim", Bind(&SagaChestScreen::AdClaimClicked));
  _noThanksButton =
      &kit::LinkButton(*_adStep, "No Thanks", Bind(&SagaChestScreen::NoThanksClicked), {.name = "Close"}, kWhite);
  _noThanksText = &_noThanksButton->GetLabel();
}

// Build's widgets are kept between openings, so all that an earlier run may have changed is set
// back here. The ad step's buttons are the exception: PrepareForAd resets them when that step
// begins.
void SagaChestScreen::Prepare(const BaseScreenParameters& baseParameters) {
  const auto& parameters = baseParameters.As<SagaChestScreenParameters>();
  _energyRewardAmount = 0;
  _onComplete = parameters.onComplete;
  _freeRewards = parameters.freeRewards;
  _adRewards = parameters.adRewards;
  _isClaiming = false;
  _freeStep->SetActive(true);
  _adStep->SetActive(false);
  _freeClaimButton->GetNode().SetActive(false);
  _step = 0;
  PersistenceManager::Set(kLastClaimedJourneyGift, RealLevelIndex());

  // The box on the menu flies in and hands over to this one; without it, this one is there at once.
  _chest->GetNode().SetActive(false);
  if (SagaController* saga = SagaController::Instance()) {
    saga->CollectSagaChest(*_sagaChestTarget, Bind(&SagaChestScreen::OnChestArrived));
  } else {
    OnChestArrived();
  }
  // The claim comes by itself after 1.3 seconds. The box's flight takes 0.8, which leaves about
  // half a second for the bump after landing.
  DelayUnscaled(this, kAppearWaitDuration, Bind(&SagaChestScreen::FreeClaimClicked));
}

// Reached from the flight's landing and again from FreeClaimClicked, whichever is first. The
// active check makes the later call do nothing; otherwise its "SagaIdle" would cut off an opening
// that already plays and hide the rewards.
void SagaChestScreen::OnChestArrived() {
  if (_chest->GetNode().IsActive() || _step != 0) return;
  _chest->GetNode().SetActive(true);
  _chest->Play("SagaIdle");
  kit::Bump(_chest->Box());
}

void SagaChestScreen::FreeClaimClicked() {
  if (_isClaiming || _step != 0) return;
  _isClaiming = true;
  _freeClaimButton->GetNode().SetActive(false);
  _freeClaimButton->SetInteractable(false);
  // Covers a flight that has not landed yet. It must come before the opening is played, because it
  // starts the idle clip.
  OnChestArrived();

  // The labels show what the chest of the level just won holds, or the stand-in coins of a chest with nothing listed.
  const auto chest = SagaChestHelper::GetDataForLevelWon();
  const bool hasList = chest && !chest->freeRewards.empty();
  // The view has two labels, so three listed rewards show two and play "Collect2", while the whole
  // of _freeRewards is still added below.
  const int count = _chest->SetRewards(hasList ? chest->freeRewards : std::vector{kStandInReward});
  if (count == 1 || count == 2) _chest->Play(count == 2 ? "Collect2" : "Collect");
  AudioManager::PlayAudio(AudioType::SagaChestClaim);

  InventoryHelper::AddInventoryItems(_freeRewards, "saga_chest", LevelWon(), true);
  // 1.5 + 1.3 = 2.8 seconds, well past the 1.3 of the opening clip, so the rewards hover over the
  // box for a while before the next step.
  DelayUnscaled(this, kCollectWaitDuration + kAppearWaitDuration, Bind(&SagaChestScreen::OnClaimEnd));
}

// Makes one ReduceDelayed call for each reward that a claim added earlier, and sums up the energy
// among them. It must run once per claimed list, after that list's AddInventoryItems.
void SagaChestScreen::RevealAndCount(const std::vector<RewardData>& rewards) {
  for (const RewardData& reward : rewards) {
    InventoryHelper::ReduceDelayed(reward.type, reward.amount);
    if (reward.type == InventoryItemType::Energy) _energyRewardAmount += reward.amount;
  }
}

// Ends either claim. The delay may run out after the screen has closed, hence the first check.
void SagaChestScreen::OnClaimEnd() {
  if (!IsScreenActive()) return;
  if (_step == 0) {
    RevealAndCount(_freeRewards);
    // An empty ad list finishes at once, so the second step never offers an empty gift.
    if (SagaChestHelper::IsAdStepEnabled() && !_adRewards.empty()) {
      PrepareForAd();
    } else {
      Finish();
    }
  } else {
    RevealAndCount(_adRewards);
    Finish();
  }
  // One pending animation covers the energy of both steps; it plays once no screen is open.
  if (_energyRewardAmount > 0) {
    features::EnergyManager::AddEnergyPendingAnimation({.amount = _energyRewardAmount,
                                                        .from = features::EnergyAnimationSource::Center,
                                                        .to = features::EnergyAnimationSource::EnergyBar,
                                                        .source = features::EnergyClaimSource::SagaChest});
  }
}

// The box is hidden before the callback, as the callback may lead to the next level's box being
// shown, and hiding it afterwards would undo that. The exchange empties _onComplete before the
// call, so a second Finish cannot report twice.
void SagaChestScreen::Finish() {
  HideScreen();
  if (SagaController* saga = SagaController::Instance()) saga->GetSagaChest().Hide();
  Call(std::exchange(_onComplete, {}));
}

void SagaChestScreen::PrepareForAd() {
  // Still true from the free claim; left so, AdClaimClicked would return at once.
  _isClaiming = false;
  _noThanksButton->GetNode().SetActive(true);
  _noThanksButton->SetInteractable(true);
  _adClaimButton->GetNode().SetActive(true);
  _adClaimButton->SetInteractable(true);
  _freeStep->SetActive(false);
  _adStep->SetActive(true);
  _gift->Play("SagaIdle");
  // From here OnAdAnswer accepts an answer and OnClaimEnd counts the ad rewards instead of the
  // free ones.
  _step = 1;
  _adRewardRow->Show(_adRewards);
}

// Takes away the way out and locks the button while the ad is pending. _isClaiming stays false
// until the answer, so a failed ad can be tried again.
void SagaChestScreen::AdClaimClicked() {
  if (_isClaiming) return;
  _noThanksButton->GetNode().SetActive(false);
  _adClaimButton->SetInteractable(false);
  services::AdManagerAdapter::ShowRewardedAd({"saga_chest_rewarded", ""}, Bind(&SagaChestScreen::OnAdAnswer));
}

void SagaChestScreen::OnAdAnswer(AdShowResult result) {
  if (!IsScreenActive() || _step != 1) return;
  // Any result other than Failed goes on to the claim below.
  if (result == AdShowResult::Failed) {
    // The player may try again, or leave.
    _noThanksButton->GetNode().SetActive(true);
    _noThanksText->SetAlpha(1);
    _adClaimButton->SetInteractable(true);
    return;
  }
  _isClaiming = true;
  _adClaimButton->GetNode().SetActive(false);
  _gift->SetRewards(_adRewards);
  // One reward plays "Collect", two or more "Collect2". The clip's 1.3 seconds and the pause of
  // 0.6 put OnClaimEnd 1.9 seconds after the answer.
  const float seconds = _gift->Play(_adRewards.size() >= 2 ? "Collect2" : "Collect");
  AudioManager::PlayAudio(AudioType::SagaChestClaim);
  InventoryHelper::AddInventoryItems(_adRewards, "saga_chest_rewarded", LevelWon(), true);
  DelayUnscaled(this, seconds + kGiftClaimPause, Bind(&SagaChestScreen::OnClaimEnd));
}

// Leaves without the ad rewards. The free ones were added and counted before this step began.
void SagaChestScreen::NoThanksClicked() {
  _noThanksButton->SetInteractable(false);
  Finish();
}

}  // namespace lark::menu
