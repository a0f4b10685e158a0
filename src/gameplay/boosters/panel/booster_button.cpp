/*
 * Runs a booster panel button as a state machine: CalculateNewState picks the state from level,
 * condition, click and amounts, and SetState shows it and tells BoosterController. Clicks, an
 * expired timed item and finished purchases lead to a refresh. The controller's used event takes
 * the payment and puts the button into Playing.
 */
#include "gameplay/boosters/panel/booster_button.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/boosters/booster_looks.h"
#include "kit/kivo_button.h"
#include "services/shop/shop_screen_parameters.h"

namespace lark::gameplay::booster_panel {
namespace {

using enum BoosterButtonState;

constexpr float kConsecutiveClickDisableDuration = 0.7f;
constexpr int kOverInfoScreen = 100;
constexpr const char* kSpendSource = "booster_used";
constexpr const char* kPurchaseSource = "booster_panel";

// A click switches between selected and not selected within the timed or the counted pair.
// Exhausted stays as it is, and a state without an entry gives None.
BoosterButtonState AfterClick(BoosterButtonState state) {
  static const std::map<BoosterButtonState, BoosterButtonState> kNext = {{Available, Selected},
                                                                         {Selected, Available},
                                                                         {AvailableTimed, SelectedTimed},
                                                                         {SelectedTimed, AvailableTimed},
                                                                         {Exhausted, Exhausted}};
  return kNext.contains(state) ? kNext.at(state) : None;
}

void OpenShop() {
  services::ShopScreenParameters shop;
  shop.source = kPurchaseSource;
  // Bought items may change more than one button, so all are refreshed.
  shop.onPurchaseComplete = BoosterController::RefreshAll;
  shop.hideScreenAfterPurchase = true;
  ScreenManager::ShowScreen(ScreenType::ShopScreen, shop);
}

}  // namespace

void BoosterButton::OnCreate() {
  BoosterController::RegisterBoosterButton(_data.type, *this);
  ScreenManager::OnScreenClosed().Subscribe(this, [this](ScreenType) { RemoveCanvasForInfoScreen(); });
}

void BoosterButton::OnStart() {
  // On the level that opens this booster, the button is raised above the screens so that it can be
  // tapped over them. The first screen to close, or the first accepted click, puts it back.
  if (LevelHelper::GetLevelIndex() == _data.openLevel) GetNode().Add<Canvas>(SortingLayer::Screens, kOverInfoScreen);
  // Comes before the first refresh, which reads _isTimedActive.
  InitTimed();
  _parts.button.ClearListeners();
  _parts.button.AddListener(Bind(&BoosterButton::OnBoosterClicked));
  BoosterController::OnBoosterUsed().Subscribe(this, &BoosterButton::OnBoosterUsed);
  RefreshState(false, false);
}

void BoosterButton::OnDestroy() { BoosterController::UnregisterBoosterButton(_data.type, *this); }

void BoosterButton::InitTimed() {
  _isTimedActive = InventoryHelper::GetInventoryItem(_data.timedItem) > 0;
  InventoryHelper::RegisterTracker(this, _data.timedItem, [this](int remainingSeconds) {
    // Only the first report of zero refreshes the button. A button in SelectedTimed falls back to
    // Available or Exhausted.
    if (remainingSeconds <= 0 && std::exchange(_isTimedActive, false)) RefreshState(false, false);
  });
}

void BoosterButton::RemoveCanvasForInfoScreen() {
  if (auto* canvas = GetNode().Find<Canvas>()) canvas->overrideSorting = false;
}

void BoosterButton::RefreshState(bool isClicked, bool isPlayFinished) {
  SetState(CalculateNewState(isClicked, isPlayFinished));
}

// The order of the checks is the order of precedence: a lock beats everything, and Playing holds
// until the caller says that it is finished. A refresh without a click never keeps a selection:
// Selected becomes Available again, or Exhausted with nothing left.
BoosterButtonState BoosterButton::CalculateNewState(bool isClicked, bool isPlayFinished) const {
  if (LevelHelper::GetLevelIndex() < _data.openLevel) return Locked;
  if (_state == Playing && !isPlayFinished) return Playing;
  if (!BoosterController::MeetsCondition(_data.type)) return Unavailable;
  if (isClicked) return AfterClick(_state);
  if (_isTimedActive && !_isTimedUsed) return AvailableTimed;
  return InventoryHelper::GetInventoryItem(_data.item, true) < 1 ? Exhausted : Available;
}

void BoosterButton::SetState(BoosterButtonState state) {
  const BoosterButtonState before = std::exchange(_state, state);
  // No change, no event. The new state is already stored when listeners hear of a change.
  if (before == state) return;
  for (const auto& [shownIn, visual] : _parts.stateVisuals) visual->SetActive(shownIn == state);
  BoosterController::TriggerOnBoosterStateChanged(_data.type, {before, state});
}

void BoosterButton::OnBoosterClicked() {
  // An ignored click does not restart the wait: of clicks at 0, 0.5 and 0.8 s, the first and the
  // third count.
  if (_lastClickedTime && Time::Now() - *_lastClickedTime <= kConsecutiveClickDisableDuration) return;
  _lastClickedTime = Time::Now();
  RemoveCanvasForInfoScreen();
  if (BoosterController::IsBlocked(_data.type)) return;
  if (_state == Locked) OnLockClicked();
  if (_state == Exhausted && _data.inGamePurchaseEnabled && _data.purchaseType == BoosterPurchaseType::Coin) {
    if (!InventoryHelper::HasEnoughAmount(InventoryItemType::Currency1, _data.currencyPrice)) return OpenShop();
    // This leaves the button Available, and the refresh below then selects it, so one tap both
    // buys and arms. If the purchase fails, it stays Exhausted.
    BuyWithCoins();
  }
  // A locked button comes through here too, but the level check gives Locked again and nothing
  // changes.
  RefreshState(true, false);
}

void BoosterButton::BuyWithCoins() {
  // The item is granted only after the coins are gone.
  if (!InventoryHelper::TrySpendItem(InventoryItemType::Currency1, _data.currencyPrice, kPurchaseSource)) return;
  InventoryHelper::AddInventoryItem(_data.item, 1, kPurchaseSource);
  AudioManager::PlayAudio(AudioType::CoinCollect);
  RefreshState(false, false);
}

void BoosterButton::OnLockClicked() {
  if (_parts.tooltip.IsActive()) return;
  ShowLockTooltip(_parts.tooltip);
  // Off for as long as the tooltip stands, on unscaled time like the tooltip itself.
  _parts.button.SetInteractable(false);
  DelayUnscaled(this, kLockTooltipSeconds, [this] { _parts.button.SetInteractable(true); });
}

void BoosterButton::OnBoosterUsed(BoosterType type) {
  if (type != _data.type) return;
  // The first use with the timed item running is free and sets _isTimedUsed; the second finds it
  // set and is paid from the inventory. Without a timed item the flag is left alone.
  const bool isFree = _isTimedActive && !std::exchange(_isTimedUsed, true);
  if (!isFree) InventoryHelper::TrySpendItem(_data.item, 1, kSpendSource);
  // Set directly, since CalculateNewState can keep Playing but never starts it.
  SetState(Playing);
}

}  // namespace lark::gameplay::booster_panel
