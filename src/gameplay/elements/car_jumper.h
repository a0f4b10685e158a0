// A button, wired to the platforms of two parked cars. A tap costs a move and throws each car onto the other's
// platform; Oracle::SwapVehicles is what that means for the rules. Jumpers that share a platform form a chain, and each
// goes when every car of its chain has.
#pragma once

#include <array>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class Animator;
class Tween;
}  // namespace lark::inline engine

namespace lark::gameplay {

class LevelHandler;
class Vehicle;

class CarJumper : public PoolObject, public PointerHandler {
 public:
  static void Build(Node& root);
  static Event<>& OnCarJumperDisappear();

  // Once the fields below are set.
  void Init(LevelHandler& board);
  void PlayAppearAnimation() override;
  bool IsSwapping() const { return _isSwapping; }

  Coord targetCell1;
  Coord targetCell2;
  Vec3 center{0};  // Of the button.
  float scaleMultiplier = 1;

 private:
  // Each part has a clip player on its node.
  struct Side {
    Animator* platform = nullptr;
    Animator* cable = nullptr;
  };

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override;
  bool TakesTouches() const;
  // Null when that platform is empty, or its car is driving.
  Vehicle* CarOn(size_t side) const;

  void PlaceCable(const Side& side) const;
  void Swap();
  Tween Fly(Vehicle& car, size_t from) const;
  void OnVehicleMoveStartToDestination(Vehicle& vehicle);
  void Disappear();

  Ref<LevelHandler> _board;
  std::array<Side, 2> _sides;
  Animator* _button = nullptr;
  std::vector<Ref<Vehicle>> _connectedCars;
  bool _isButtonTriggered = false;
  bool _isSwapping = false;
};

}  // namespace lark::gameplay
