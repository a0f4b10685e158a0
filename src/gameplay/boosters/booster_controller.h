// The two boosters of a level. The helicopter lifts a vehicle off the board at no move; the hint marks a vehicle that
// can leave and makes the next tap free. A tap on a button arms its booster in the InputController, and the next tap on
// the board uses it.
#pragma once

#include <array>

#include "framework/scenes/singleton.h"
#include "gameplay/rules/booster_type.h"

namespace lark::gameplay {

class BoosterButton;
class BoosterCard;
class Vehicle;

class BoosterController : public SceneSingleton<BoosterController> {
 public:
  static BoosterType ActiveBoosterType();
  static Event<BoosterType>& OnBoosterUsed();

  // Once the level has started: puts the bar on the HUD that this component is on.
  void Init();
  // Arms the booster in place of any other, or disarms it.
  void Toggle(BoosterType type);
  // Lifts the bar by that many heights of a banner as wide as the screen. The real banner it avoids by itself.
  void AdjustPositionToBanner(float positionMultiplier);

 private:
  struct Slot {
    BoosterButton* button = nullptr;
    BoosterCard* card = nullptr;
  };

  Slot& SlotOf(BoosterType type) { return _slots.at(static_cast<size_t>(type) - 1); }
  void SetArmed(BoosterType type, bool isArmed);
  void Cancel(BoosterType type);
  void OnVehicleClickedForHeliBooster(Vehicle& vehicle);
  void GiveHint();
  void FinishUse(BoosterType type, int& freeUseCount);

  std::array<Slot, 2> _slots;
  Node* _bar = nullptr;
  BoosterCard* _carJumperInfo = nullptr;
};

}  // namespace lark::gameplay
