// What the bomb truck and the rocket truck share: a countdown of the moves that the player spends. At zero the truck
// goes off and costs moves; after that it is an ordinary vehicle. Leaving in time defuses it.
//
// The moves come off the budget as the count reaches zero, and off the counter as the blast lands.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class MeshRenderer;
class TextRenderer;
}  // namespace lark::inline engine

namespace lark::gameplay {

class CarColorChanger;

struct BombElementData {
  bool isEnabled = false;
  int remainingCount = 0;
};

class CountdownTruck : public Vehicle {
 public:
  // With this count or less, ice would leave the player no way to defuse it.
  static constexpr int kLastUnfreezableCount = 2;

  CountdownTruck() : Vehicle(VehicleType::BombCar) {}

  const BombElementData& Countdown() const { return _countdown; }

  void OnPlaced() override;
  bool CanMove() const override { return Vehicle::CanMove() && !_animsActive; }
  bool IsAnimating() const override { return _animsActive; }
  bool IsAvailableToGetFrozen() const override { return _countdown.remainingCount > kLastUnfreezableCount; }
  void OnHeliStartToLeave() override;
  void DisableDirectionArrow() override;

 protected:
  // Adds the number and the last-move warning, which flashes these meshes.
  void BuildCountdown(Vec3 numberPosition, const std::vector<MeshRenderer*>& warned);

  // Plays the blast, which must come to OnFirstImpact.
  virtual void PlayBlast() = 0;
  // The whole of the blast at once, for a truck that is no longer there to show it.
  virtual void LandUnseen() = 0;
  virtual bool Counts(const Vehicle* /*tapped*/) const { return true; }
  virtual void OnWarningOver() = 0;
  // The truck can be tapped again, and the level is lost if the blast took the last moves.
  void OnFirstImpact();

  void Initialize() override;
  void OnAnyValidVehicleClick(Vehicle* vehicle, bool isHinted, bool isSuccessfulMove) override;
  void OnThisVehicleClicked(bool crashPredicted) override;
  void OnWalkBackComplete() override;
  void DestinationOver() override;

  Node* _number = nullptr;
  CarColorChanger* _paint = nullptr;

 private:
  void ProcessMovement();
  void ShowCount();
  void StartBlast();
  Task Beep();

  BombElementData _countdown;
  TextRenderer* _text = nullptr;
  Animator* _textAnimation = nullptr;
  Action _missileCompleteAction;
  bool _animsActive = false;
  bool _isBlastWaiting = false;  // For the truck to back up from its own crash.
};

}  // namespace lark::gameplay
