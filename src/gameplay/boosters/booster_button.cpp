/*
 * Builds a booster's HUD button, keeps its corner mark up to date and decides on each tap how a
 * use will be paid for. A tap only arms the booster through BoosterController; the controller
 * answers with ShowSelected, and calls BoosterUsed once the booster has done its work. In between,
 * _isTimedBoosterClicked remembers that the timed item is to pay. Inventory trackers bring changed
 * amounts back to HandleButtonVisuals.
 */
#include "gameplay/boosters/booster_button.h"

#include "engine/core/enum_names.h"
#include "features/daily_quests/daily_quest_reminder_screen.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "gameplay/boosters/booster_controller.h"
#include "gameplay/boosters/booster_looks.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/tutorials/intro_popup_manager.h"
#include "kit/kit.h"
#include "platform/preferences.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/tooltips/tooltips.h"

namespace lark::gameplay {
namespace {

using services::AdManagerAdapter;

// One key for both boosters, so the first button that has a timed item uses up the tooltip for the
// other as well.
constexpr const char* kTimedTooltipShown = "TimedTooltipShown";
constexpr float kTimedTooltipOffset = 150;
constexpr float kLockedIconAlpha = 0.45f;

int Visible(InventoryItemType item) { return InventoryHelper::GetInventoryItem(item, true); }

}  // namespace

void BoosterButton::OnAttached() {
  UiComponent::OnAttached();
  _button = &kit::IconButton(*this, EnumName(_kind.type), _kind.icon, kit::Tone::Blue,
                             Bind(&BoosterButton::BoosterClick), {.size = kBoosterButtonSize});
  Node& face = _button->Face();
  _count = &kit::Badge(face, "", kit::Tone::Red, kBoosterCorner);
  _timedMark = &AddBoosterMark(face, "icons/clock", kit::Tone::Purple);
  _emptyMark = &AddBoosterMark(face, "glyphs/video", kit::Tone::Green);
  _lockMark = &AddBoosterMark(face, "glyphs/lock", kit::Tone::Ink);
  AddQuestMarker();

  const Place above{.anchor = Anchor::Top, .at = {0, 120}, .size = Vec2(170), .pivot = kCenterPivot};
  _introArrow = &AddImage(*this, "icons/arrow_down", above).GetNode();
  kit::Bob(_introArrow, 22, 0.8f);
  _introArrow->SetActive(false);
  PointOutDuringIntro();
}

// Points out a daily quest that this booster advances.
void BoosterButton::AddQuestMarker() {
  using enum features::DailyQuestId;
  const features::DailyQuestId quest = _kind.type == BoosterType::Booster1 ? Booster1Use : Booster2Use;
  features::AddDailyQuestMarker(*this, quest, EnumName(_kind.type),
                                {.anchor = Anchor::TopLeft, .at = {4, -4}, .size = Vec2(92), .pivot = kCenterPivot});
}

// The button is lifted over its own introduction, so that it can be tried at once.
void BoosterButton::PointOutDuringIntro() {
  auto& lift = GetNode().Add<Canvas>(SortingLayer::Normal, IntroPopUpManager::kSortingOrder + 1);
  // The canvas stays on the node for good. It has no effect on the sorting until the popup for
  // this booster's element is shown, and loses it again when that popup goes.
  lift.overrideSorting = false;
  IntroPopUpManager::Instance()->onPopupShown.Subscribe(this, [this, &lift](Element element, bool isShown) {
    if (element != _kind.element) return;
    lift.overrideSorting = isShown;
    _introArrow->SetActive(isShown);
  });
}

void BoosterButton::OnStart() {
  // A booster that the level order does not introduce is there from the start.
  _openLevel = LevelAddressableHelper::LevelsData().OpenLevelOf(_kind.element).value_or(0);
  // The level is written into the tooltip's text here, so _openLevel has to be known by now.
  _tooltip = &AddLockTooltip(*this, _openLevel);
  // Both items are tracked, as either can change which mark the corner shows.
  for (const InventoryItemType item : {_kind.item, _kind.timedItem}) {
    InventoryHelper::RegisterTracker(this, item, [this](int) { HandleButtonVisuals(); });
  }
  ShowTimedTooltipOnce();
}

void BoosterButton::ShowTimedTooltipOnce() {
  if (platform::Prefs().GetInt(kTimedTooltipShown) == 1 || Visible(_kind.timedItem) < 1) return;
  // Stored before the wait, so the tooltip counts as shown even if the button is gone by the next
  // frame.
  platform::Prefs().SetInt(kTimedTooltipShown, 1);
  Start([this]() -> Task {
    co_await NextFrame();  // Until the bar has found its place.
    services::TimeLimitedBoosterTooltip::ShowTooltip({.caller = *this, .verticalOffset = kTimedTooltipOffset});
  });
}

// With an open level of 12, index 11 is locked and index 12 is not. An open level of 0 leaves the
// button unlocked from the first level.
bool BoosterButton::IsLocked() const { return LevelHelper::GetLevelIndex() < _openLevel; }

// _isTimedBoosterUsed is not reset in this class, so one free use lasts for the life of the
// button, however long the timed item still runs.
bool BoosterButton::HasTimedUse() const { return !_isTimedBoosterUsed && Visible(_kind.timedItem) >= 1; }

void BoosterButton::HandleButtonVisuals() {
  // Winning moves the index on; the lock must not open behind the level-won screen.
  if (GameManager::Get().IsLevelWon()) return;
  const bool isLocked = IsLocked();
  // One thing at a time sits on the corner: the lock goes before the clock, and the clock before
  // the count. With no timed use, an amount of 3 shows the count and an amount of 0 shows the
  // video mark.
  const bool showsCount = !isLocked && !HasTimedUse();
  _count->SetCount(showsCount ? std::max(0, Visible(_kind.item)) : 0);
  _emptyMark->SetActive(showsCount && Visible(_kind.item) <= 0);
  _timedMark->SetActive(!isLocked && HasTimedUse());
  _lockMark->SetActive(isLocked);
  // An open button keeps the tone that ShowSelected gave it, so a changed amount does not wipe out
  // the gold of an armed booster.
  if (!isLocked) return;
  _button->SetTone(kit::Tone::Grey);
  _button->GetIcon().SetAlpha(kLockedIconAlpha);
}

void BoosterButton::ShowSelected(bool isSelected) {
  _button->SetTone(isSelected ? kit::Tone::Gold : kit::Tone::Blue);
  if (isSelected) return;
  // Undoes what BoosterClick did to a button armed from the inventory.
  _button->SetInteractable(true);
  _button->animated = true;
}

void BoosterButton::BoosterClick() {
  if (IsLocked()) return OnLockClicked();
  if (!IntroPopUpManager::Instance()->CanClickBooster()) return;
  if (HasTimedUse()) {
    // BoosterUsed reads and clears this; a Cancel by the controller clears it through
    // OnPopUpClose. The button stays tappable on this path, so a second tap can disarm the
    // booster.
    _isTimedBoosterClicked = true;
    return ActivateBooster();
  }
  if (InventoryHelper::GetInventoryItem(_kind.item) <= 0) return OfferAd();
  ActivateBooster();
  // Toggle may have left the booster unarmed, and then the button must stay usable.
  if (BoosterController::ActiveBoosterType() != _kind.type) return;
  _button->animated = false;  // It takes no taps now, but must not turn grey.
  _button->SetInteractable(false);
}

void BoosterButton::OfferAd() {
  const bool hasTicket = InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket) > 0;
  // A ticket makes up for an ad that is not ready; without either, the tap does nothing.
  if (!hasTicket && !AdManagerAdapter::IsAdReady(services::ShowAdRequestType::Rewarded)) return;
  AdManagerAdapter::ShowRewardedAd({_kind.adPlacement}, Bind([this](services::AdShowResult result) {
                                     if (result == services::AdShowResult::Failed) return;
                                     // The amount goes from 0 to 1 here and back to 0 in
                                     // BoosterUsed. A player who cancels after the ad keeps the
                                     // item.
                                     InventoryHelper::AddInventoryItem(_kind.item, 1, _kind.adPlacement);
                                     ActivateBooster();
                                   }));
}

void BoosterButton::OnLockClicked() {
  kit::Refuse(_button);
  ShowLockTooltip(*_tooltip);
}

void BoosterButton::ActivateBooster() {
  GameManager::Get().OnGamePlayClick();
  BoosterController::Instance()->Toggle(_kind.type);
  IntroPopUpManager::Instance()->DisablePopUps();
}

bool BoosterButton::BoosterUsed() {
  // Cleared as it is read, so that the next use is not taken for a timed one.
  const bool isFree = std::exchange(_isTimedBoosterClicked, false);
  _isTimedBoosterUsed |= isFree;
  if (!isFree) InventoryHelper::TrySpendItem(_kind.item, 1, "booster");
  // A timed use changes no amount here, so the clock has to be replaced by the count or the video
  // mark without waiting for a tracker.
  HandleButtonVisuals();
  return isFree;
}

}  // namespace lark::gameplay
