// A car carrier that no tap can move. The cars of its group drive up to it and climb on; with all of them aboard and
// its own way clear, it drives off by itself.
//
// A car books its slot at its tap. The carrier is out of play, and blocks nobody, from the moment it is fully booked
// with a clear way; it then waits only for the landings.
#pragma once

#include <array>

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class ParticleSystem;
}

namespace lark::gameplay {

class Transporter : public Vehicle {
 public:
  static constexpr size_t kSlots = 3;

  Transporter() : Vehicle(VehicleType::Transporter) {}
  void Build(int look);

  // The cars of its group, wherever they are.
  const std::vector<Ref<Vehicle>>& Cars() const { return _cars; }
  bool CanExit() const;

  // ---- For its cars ----

  void AddVehicle(Vehicle& car) { _cars.emplace_back(car); }
  // Books a slot, or answers the one that the car has. Null when none is left.
  Node* RequestVehicleTransform(Vehicle& car);
  // A revive has put the car back where it stood.
  void CancelBooking(Vehicle& car);
  void PlayLoading();
  void OnClimbAnimComplete();

  void OnPlaced() override;
  void InitializeOnce() override;
  bool CanMove() const override { return false; }
  bool IsAvailableForHint() const override { return false; }
  bool IsAnimating() const override;

 private:
  void OnAnyVehicleLeft() override { CheckExit(); }
  bool IsFullyBooked() const;
  bool IsBlocked() const;
  void CheckExit();

  std::array<Node*, kSlots> _slots{};
  std::array<ParticleSystem*, kSlots> _collectVfx{};
  ParticleSystem* _smoke = nullptr;
  std::vector<Ref<Vehicle>> _cars;
  std::vector<Ref<Vehicle>> _collectedVehicles;  // In slot order.
  size_t _climbedVehicleCount = 0;
  bool _hasSetOff = false;
};

}  // namespace lark::gameplay
