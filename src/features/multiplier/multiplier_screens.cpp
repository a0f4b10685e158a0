/*
 * Shows the x2 introduction and the pop-up that claims its time, and ties each grant to the flight
 * of the icon. The introduction flies the icon to its menu button, waits a moment and opens the
 * pop-up, handing on its own completion. In the pop-up, Prepare picks the free or the ad button,
 * the claim books the item through MultiplierManager, and PlayCollect hides the screen and lets
 * the seconds start once the icon has landed. The completion action is moved out of the pop-up
 * when used, so closing and claiming can't both run it.
 */
#include "features/multiplier/multiplier_screens.h"

#include "engine/core/app_run.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/league/league_helper.h"
#include "features/league/screens/league_looks.h"
#include "features/league/tournament_helper.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/x2_multiplier_button.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"

namespace lark::features {
namespace {

using services::AdShowResult;

constexpr float kAwaitAfterCollectHit = 1;

struct PopUpEvents {
  Event<> onSequenceCompletedNoX2;
};

// Flies a copy of the icon to the target. Without one it has landed at once; `onCutShort` is for a scene change.
void FlyX2(Image& icon, RewardTargetType targetType, const Action& onLanded, const Action& onCutShort = {}) {
  const auto [target, rect] = RewardTargetHelper::TryGetTarget(targetType);
  // With no target to fly to, onLanded runs before FlyX2 returns, so callers must have finished
  // their own work, such as hiding the screen, by then.
  if (!target) return onLanded();
  const auto reports = CurvedCollect2Manager::Play(ButtonFlight(icon.GetRect(), rect));
  reports->onTargetHit.Subscribe(target, [target] { target->OnSequenceComplete(InventoryItemType::X2Multiplier); });
  // These two belong to the app and not to the target or the screen, since the callers hide their
  // screen before the flight starts and the granted time must still be released.
  reports->onSequenceComplete.Subscribe(Owner::App(), onLanded);
  reports->onForceDestroy.Subscribe(Owner::App(), onCutShort);
}

// Gives null when the hub has no such button or one of another type, so callers check before use.
Ref<X2MultiplierButton> FindButton() {
  return dynamic_cast<X2MultiplierButton*>(KivoFeatureHubHelper::GetSagaButton(KivoFeature::X2Multiplier));
}

}  // namespace

Event<>& MultiplierPopUp::OnSequenceCompletedNoX2() { return RunState<PopUpEvents>().onSequenceCompletedNoX2; }

void MultiplierPopUp::Build(Node& root) {
  auto& popup = kit::Popup(root, "x2 Multiplier", Bind(&MultiplierPopUp::Cancel), {.tone = kit::Tone::Purple});
  _cancelButton = popup.close;
  _icon = &kit::Hero(popup.body, "icons/x2");
  _lengthText = &kit::TimerPill(*_icon->GetNode().Parent(), "", {.anchor = Anchor::Bottom, .at = {0, -10}});
  AddExample(popup.body);
  _introText = &kit::Paragraph(popup.body);

  // Both claim buttons share this one place; Prepare switches one of them on and the other off.
  RectTransform& buttons = AddRect(popup.body, "Buttons", {.size = kit::kButtonSize});
  _freeButton = &kit::Button(buttons, "Claim", kit::Tone::Green, Bind(&MultiplierPopUp::ClaimFree));
  _nonFreeButton = &services::RewardedAdButton(buttons, "Claim", Bind(&MultiplierPopUp::WatchAd));
  _ribbon = &X2MultiplierVisualUpdater::Create(buttons, {.anchor = Anchor::TopRight, .at = {16, 30}});
  // The ribbon lies over the corner of the claim buttons. Without this, its graphics would take
  // the taps meant for the button below.
  for (Graphic* part : _ribbon->GetNode().FindAllInChildren<Graphic>()) part->blocksTouches = false;
  _tutorialHand = &kit::PointingHand(buttons, {.at = {260, -110}, .size = Vec2(230)}).GetNode();
}

// What a level brings, without and with it.
void MultiplierPopUp::AddExample(Node& body) {
  Layout& row = kit::Row(body);
  _example = &row.GetNode();
  const auto addTile = [&](int amount) {
    RewardTileView& tile = RewardTile(row, TileBacking::OnPaper, {.size = {210, 236}});
    tile.Show("icons/trophy", std::to_string(amount));
    // Kept so that Prepare can give the icons the current league's trophy each time the pop-up
    // opens.
    _trophies.push_back(&tile.icon);
  };
  addTile(LeagueHelper::kProgressAmount);
  AddImage(row, "icons/arrow_right", {.size = Vec2(120)});
  addTile(LeagueHelper::kProgressAmount * MultiplierManager::kX2Factor);
}

void MultiplierPopUp::Prepare(const BaseScreenParameters& baseParameters) {
  const auto& parameters = baseParameters.As<MultiplierPopUpParameters>();
  _onComplete = parameters.onComplete;
  const bool isFree = MultiplierManager::CanGiveFreeMultiplier();
  for (kit::ButtonView* button : {_freeButton, _nonFreeButton}) {
    // Active is the button whose role matches isFree: on a free day the free button gives true ==
    // true and the ad button false == true; on other days it is the reverse.
    button->GetNode().SetActive((button == _freeButton) == isFree);
    // A claim leaves its button disabled, so an earlier opening of the pop-up has to be undone
    // here.
    button->SetInteractable(true);
  }
  const bool isIntro = !MultiplierManager::X2MultiplierEnabled() ||
                       LevelHelper::GetLevelIndex() <= MultiplierManager::X2MultiplierOpenLevel();
  // The player is held to the claim, with the hand shown and no close button, only when the claim
  // is free. When an ad is needed, or the pop-up was opened from the button, it can always be
  // closed.
  const bool mustClaim = isFree && isIntro && parameters.openType == MultiplierPopUpOpenType::Flow;
  _tutorialHand->SetActive(mustClaim);
  _cancelButton->GetNode().SetActive(!mustClaim);

  _example->SetActive(TournamentHelper::IsAnyTournamentActive());
  for (Image* trophy : _trophies) trophy->SetSprite(LeagueLook::Current().trophy);
  // 300 seconds give 5 minutes for the free claim, 600 give 10 for the ad.
  const int minutes = (isFree ? MultiplierManager::kFreeSeconds : MultiplierManager::kRewardedSeconds) / 60;
  _introText->SetText(fmt::format("Level reward for events\nwill be multiplied by 2\nfor {} minutes!", minutes));
  _lengthText->SetText(fmt::format("{} Min", minutes));
  _ribbon->Prepare();
}

void MultiplierPopUp::Cancel() {
  HideScreen();
  // The member is emptied before the call, so a second tap on the close button finds no action
  // left to run.
  Call(std::exchange(_onComplete, {}));
}

void MultiplierPopUp::ClaimFree() {
  // Disabled before the grant, so that a quick second tap can't claim again. Prepare enables it
  // the next time.
  _freeButton->SetInteractable(false);
  MultiplierManager::ClaimFree();
  PlayCollect(false);
}

void MultiplierPopUp::WatchAd() {
  _nonFreeButton->SetInteractable(false);
  // Read before the ad is shown, so the first ad is reported with a count of 0.
  const std::string watchedSoFar = std::to_string(MultiplierManager::RewardedActivationCount());
  services::AdManagerAdapter::ShowRewardedAd({"x2_multiplier", watchedSoFar}, Bind(&MultiplierPopUp::OnAdAnswer));
}

void MultiplierPopUp::OnAdAnswer(AdShowResult result) {
  _nonFreeButton->SetInteractable(true);
  // A failed ad grants nothing and leaves the pop-up open with its button enabled again, so the
  // player can retry or close it.
  if (result == AdShowResult::Failed) return;
  // Must be read before the claim, which adds to this same item and would hide whether the player
  // had any before.
  const bool hadX2 = InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier) > 0;
  MultiplierManager::ClaimRewarded();
  PlayCollect(hadX2);
}

void MultiplierPopUp::PlayCollect(bool hasX2) {
  using enum RewardTargetType;
  const bool isPlatformOn = MultiplierPlatformHelper::IsActive();
  const Action startTime = [hasX2] { MultiplierManager::ReduceX2Delay(!hasX2); };
  // The completion moves into the lambda, as the screen is hidden before the flight ends. On
  // landing the time is released first, then listeners hear of it, and only then does the flow go
  // on.
  const Action land = [startTime, hasX2, onComplete = std::exchange(_onComplete, {})] {
    startTime();
    if (!hasX2) OnSequenceCompletedNoX2().Raise();
    Call(onComplete);
  };
  HideScreen();
  // With x2 already held the icon joins its button; otherwise it goes to what it will double, the
  // platform or the play button. If a scene change cuts the flight short, only startTime runs: the
  // player keeps the time, but the flow of the old scene doesn't continue.
  FlyX2(*_icon, hasX2 ? X2Button : isPlatformOn ? MultiplierPlatform : PlayButton, land, startTime);
}

void MultiplierIntroScreen::Build(Node& root) {
  const kit::IntroPage page = kit::Intro(root, {.title = "New feature unlocked!",
                                                .headline = "x2 Multiplier",
                                                .picture = "icons/x2",
                                                .sentence = "Double the event rewards of every level you win!"});
  _icon = &page.picture;
  kit::Sway(_icon);
  kit::Button(page.column, "Continue", kit::Tone::Green, Bind(&MultiplierIntroScreen::OnContinueClick));
}

void MultiplierIntroScreen::OnContinueClick() {
  HideScreen();
  // No action is given for a flight cut short, since this one carries no time: the grant comes
  // later, in the pop-up.
  FlyX2(*_icon, RewardTargetType::X2Button, Bind(&MultiplierIntroScreen::OnCollect));
}

void MultiplierIntroScreen::OnCollect() {
  const Ref<X2MultiplierButton> button = FindButton();
  if (button) button->Start(button->PlayAppearAnimation());
  // Leaves the button a second for its appearance before the pop-up covers it. The button is
  // checked again afterwards, as it may be gone by then; the pop-up opens either way.
  Delay(this, kAwaitAfterCollectHit, [this, button] {
    if (button) button->OnCollectEnd();
    const MultiplierPopUpParameters parameters(MultiplierPopUpOpenType::Flow,
                                               Bind(&OnCompleteScreen::TriggerOnComplete));
    ScreenManager::ShowScreen(ScreenType::MultiplierPopUp, parameters);
  });
}

}  // namespace lark::features
