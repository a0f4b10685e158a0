// A battery on the road, which a passing vehicle sends to the first charge car that needs one. When a booster or a car
// jumper has taken away the last vehicle that could, it goes by itself.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::gameplay {

class Vehicle;

class Charger : public PoolObject, public ContactListener {
 public:
  void Build();

  bool IsCollected() const { return _isCollected; }
  void TryAddToVehiclesCanCollect(Vehicle& vehicle);
  void TryRemoveFromVehiclesCanCollect(Vehicle& vehicle);
  // Flies into the car and returns to its pool.
  void PlayCollectAnimation(Vehicle& car, Action complete);

 private:
  void Prepare() override;
  void OnDisable() override { UnRegister(); }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void UnRegister();
  void CheckVehicleCanCollect();
  void Collected();

  Animator* _animator = nullptr;
  std::vector<Ref<Vehicle>> _vehiclesCanCollect;
  bool _isCollected = false;
  bool _isListening = false;
  bool _hasSeenALift = false;
};

}  // namespace lark::gameplay
