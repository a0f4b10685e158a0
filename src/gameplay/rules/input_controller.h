// Turns a touch on the board into a tap on one vehicle or into the use of a booster, and raises the move's events in
// the order that oracle.h describes. Elements that are tapped themselves are PointerHandlers with a collider on
// kElementTapLayer.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "gameplay/rules/booster_type.h"

namespace lark::gameplay {

class Vehicle;

class InputController : public Component {
 public:
  // Throws outside the game scene.
  static InputController& Get();
  // Does nothing outside the game scene.
  static void SetInputEnabled(bool isEnabled);

  // Whether a touch counts now. A tutorial that has switched input off lets its own element ignore that one switch.
  bool AcceptsInput(bool ignoreSwitch = false) const;
  // Blocks that nest.
  void IncreaseBlockers() { ++_inputBlockers; }
  void DecreaseBlockers() { _inputBlockers = std::max(_inputBlockers - 1, 0); }

  bool isInputEnabled = true;
  bool missilesActive = false;  // Missiles are about to lose the level.

  // The booster controller arms a booster here, and carries it out on these events. For the helicopter that includes
  // Vehicle::OnBeingPickedUp.
  BoosterType activeBoosterType = BoosterType::None;
  Event<> onHintTap;
  Event<Vehicle&> onHelicopterTap;
  // While set, an element's introduction decides which vehicles may be tapped.
  std::function<bool(Vehicle&)> canMoveVehicle;

 private:
  void OnCreate() override;
  void Update() override;
  void HandleTap(Vec2 screenPoint);
  void Drive(Vehicle& vehicle);
  void Lift(Vehicle& vehicle);

  int _inputBlockers = 0;
};

}  // namespace lark::gameplay
