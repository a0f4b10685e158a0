/*
 * Shows the car with the look of the level kind last met in the menu, then swaps it if survivor
 * mode has since begun or ended. OnEnable plans both steps and stores the new kind for the next
 * visit; a planned swap waits in _pending until Update finds the delay over and the menu flow
 * idle.
 */
#include "menu/scene/platform_area_handler.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::menu {
namespace {

const PersistedItem<int> kLastShowedLevelType{"LastShowedLevelType", 0};

constexpr float kSquashSeconds = 0.15f, kGrowSeconds = 0.3f;

}  // namespace

// Just a step into or out of survivor mode counts: Hard after Normal plans no switch, while Normal
// after SurvivorMode shows the truck first and then switches to the car.
CarLookPlan PlanCarLook(LevelType last, LevelType next) {
  const bool wasSurvivor = last == LevelType::SurvivorMode;
  const bool isSurvivor = next == LevelType::SurvivorMode;
  CarLookPlan plan{.shown = wasSurvivor ? CarLook::Survivor : CarLook::Normal};
  if (isSurvivor != wasSurvivor) plan.switchTo = isSurvivor ? CarLook::Survivor : CarLook::Normal;
  return plan;
}

const char* PlatformAreaHandler::SpriteOf(CarLook look) {
  return look == CarLook::Survivor ? "town/post_truck" : "town/car";
}

void PlatformAreaHandler::OnEnable() {
  const LevelType next = LevelHelper::GetLevelType(LevelHelper::GetLevelIndex());
  const auto last = static_cast<LevelType>(PersistenceManager::Get(kLastShowedLevelType));
  const CarLookPlan plan = PlanCarLook(last, next);
  Show(plan.shown);
  if (plan.switchTo) StartPlayCarSwitchAnimationWaitFlowEnd(*plan.switchTo);
  PersistenceManager::Set(kLastShowedLevelType, static_cast<int>(next));
}

// A swap still waiting is settled at once, without its tween. The scale goes back to 1 because the
// killed tween may have stopped partway.
void PlatformAreaHandler::OnDisable() {
  _switch.Kill();
  if (_pending) Show(*std::exchange(_pending, std::nullopt));
  GetNode().SetLocalScale(1);
}

void PlatformAreaHandler::StartPlayCarSwitchAnimationWaitFlowEnd(CarLook look) {
  _pending = look;
  _pendingSince = Time::Now();
  Wake();
}

void PlatformAreaHandler::Update() {
  if (!_pending) return Rest();
  // Asked for at 10.0, the swap rests until 10.5; after that the flow is polled at each update.
  if (Time::Now() - _pendingSince < kDelayForStartAnimation) return RestUntil(_pendingSince + kDelayForStartAnimation);
  if (MenuFlowManagerBase::IsFlowInProgress()) return;
  const CarLook look = *std::exchange(_pending, std::nullopt);
  // It ducks out of sight for a moment and comes back as the other vehicle.
  _switch.Kill();
  _switch = Tween(this).Scale(GetNode(), 0.0f, kSquashSeconds).Ease(Ease::InQuad).OnComplete([this, look] {
    Show(look);
    _switch = Tween(this).Scale(GetNode(), 1.0f, kGrowSeconds).Ease(Ease::OutBack);
  });
}

void PlatformAreaHandler::Show(CarLook look) { GetNode().Get<Image>().SetSprite(SpriteOf(look)); }

}  // namespace lark::menu
