/*
 * Keeps the gift box on the menu and lets the menu's flow and the chest screen reach it through
 * Instance. The box starts hidden; when the current level has a chest, it is either shown at once
 * or dropped in with a callback at the end. Collect sends a copy to a target on the chest screen
 * and hides the box when the flight ends. The chest data is looked up anew for each request, so
 * nothing about it is stored here.
 */
#include "menu/saga/saga_controller.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/rewards/reward_flights.h"
#include "kit/kit.h"
#include "menu/saga/saga_chest_view.h"
#include "services/tooltips/tooltips.h"

namespace lark::menu {
namespace {

constexpr float kTooltipOffset = 350;
constexpr int kTooltipSortingOrder = 100;
// Keep this below SagaChestScreen::kAppearWaitDuration, 1.3 seconds, or the screen opens its chest
// while the box is still in the air.
constexpr float kFlightSeconds = 0.8f;

struct State {
  Ref<SagaController> instance;
};

}  // namespace

void SagaChest2::OnAttached() {
  UiComponent::OnAttached();
  auto& button = kit::Tappable(*this, "SagaChest", Bind(&SagaChest2::OnClick));
  _view = &SagaChestView::Create(button.Face(), kSize * 0.92f);
  _rewardToolTip = &AddRect(*this, "RewardToolTip", {.anchor = Anchor::Top, .size = Vec2(10)});
}

// Both nodes need switching on: Hide turns off the outer one, and Collect also leaves the view
// inside it off.
void SagaChest2::Show() {
  GetNode().SetActive(true);
  _view->GetNode().SetActive(true);
  _view->Play("SagaIdle");
}

void SagaChest2::Hide() { GetNode().SetActive(false); }

void SagaChest2::PlayAnim(Action onComplete) {
  GetNode().SetActive(true);
  _view->GetNode().SetActive(true);
  const float seconds = _view->Play("SagaFall");
  // The callback waits for the fall alone, not for the idle loop that follows it.
  DelayUnscaled(this, seconds, std::move(onComplete));
}

void SagaChest2::Collect(RectTransform& target, Action onLanded) {
  // The box may be hidden at this point, so it is brought back in its closed pose before the
  // flight is made from it.
  Show();
  CurvedCollect2Bucket flight = ShowyFlight(_view->GetRect(), target);
  flight.spawnInstance = true;
  flight.movementDuration = flight.scaleDuration = flight.rotationDuration = kFlightSeconds;
  // It grows on the way to the size of the box on the screen, where that one takes over.
  const float growth = target.Height() / std::max(1.0f, _view->GetRect().Height());
  flight.scaleCurve = Curve::Smooth({{0, 1}, {1, growth}});
  flight.postMovementEnabled = false;
  const auto reports = CurvedCollect2Manager::Play(flight);
  // Only the view goes, and only once the flight has been started from it; the outer node stays on
  // until landing.
  _view->GetNode().SetActive(false);
  // The box may be gone when the flight ends. The Ref guards the hiding, while onLanded is called
  // either way.
  const Action land = [box = Ref(*this), onLanded] {
    if (box) box->Hide();
    Call(onLanded);
  };
  // A flight that is destroyed early must also hand over, or the screen would wait for its chest
  // until the timer claims it. Should both reports come, hiding twice changes nothing and
  // OnChestArrived ignores the repeat.
  reports->onSequenceComplete.Subscribe(Owner::App(), land);
  reports->onForceDestroy.Subscribe(Owner::App(), land);
}

// The tooltip lists the free rewards only; those for an ad are not mentioned.
void SagaChest2::OnClick() {
  const auto chest = SagaChestHelper::GetDataForCurrentLevel();
  if (!chest) return;
  services::RewardTooltip::ShowTooltip({.caller = *_rewardToolTip,
                                        .verticalOffset = kTooltipOffset,
                                        // Pushed inside the screen: the box stands at its very edge.
                                        .horizontal = services::HorizontalViewType::Dynamic,
                                        .vertical = services::VerticalViewType::AlwaysOnTop,
                                        .sortingOrder = kTooltipSortingOrder},
                                       chest->freeRewards, services::TooltipViewType::Default);
}

// The box is made first because the controller holds a reference to it. It sits under the
// controller's own node and stays hidden until the flow asks for it.
SagaController& SagaController::Create(UiParent parent) {
  Node& node = AddRect(parent, "SagaArea", {.size = Vec2(SagaChest2::kSize)}).GetNode();
  auto& box = AddRect(node, "SagaChest2", Stretch()).GetNode().Add<SagaChest2>();
  box.Hide();
  return node.Add<SagaController>(box);
}

SagaController* SagaController::Instance() { return RunState<State>().instance.Get(); }

void SagaController::OnCreate() { RunState<State>().instance = *this; }

// No token carries the factor of the level's type to the gauge, so it counts as arrived from the start.
void SagaController::OnStart() {
  const LevelType type = LevelHelper::GetLevelType(LevelHelper::GetLevelIndex());
  features::MultiplierManager::UpdateDividerOnStart(features::MultiplierManager::GetLevelTypeMultiplier(type));
}

void SagaController::PlayProgressAnimation(Action onComplete) {
  // Without a chest the callback must still run, or the menu's flow would stop at this step.
  if (!SagaChestHelper::GetDataForCurrentLevel()) return Call(onComplete);
  _sagaChest2.PlayAnim(std::move(onComplete));
}

void SagaController::ShowSagaChest() {
  if (SagaChestHelper::GetDataForCurrentLevel()) _sagaChest2.Show();
}

// Makes no check for a chest: the box flies for the level just won, whereas GetDataForCurrentLevel
// asks about the level to play next.
void SagaController::CollectSagaChest(RectTransform& target, Action onLanded) {
  _sagaChest2.Collect(target, std::move(onLanded));
}

}  // namespace lark::menu
