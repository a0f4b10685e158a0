// Counts the player's moves, and at every third has its snowmen freeze up to three vehicles (ice_targets.h says which).
// All ice melts when it leaves, or when so few vehicles are left that it closes.
#pragma once

#include <array>

#include "gameplay/board/ice_targets.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class IceTruck : public Vehicle {
 public:
  // The truck's introduction, which chooses the targets and talks the player through the throw.
  struct Tutorial {
    Ref<Object> owner;
    std::vector<int> targetIds;
    Action onIceFireStart;  // The third move has been made.
    Action onIceReceive;    // A moment later: the targets are frozen.
  };
  // In progress until its owner is gone, or another is set; {} is none.
  static void SetTutorial(Tutorial tutorial);
  // False while a throw is under way, during which vehicles must not change places.
  static bool IsAllIcesReached();

  IceTruck() : Vehicle(VehicleType::IceTruck) {}
  void Build();

  int MovesUntilThrow() const { return _iceFireCooldown; }
  bool IsAnimating() const override { return !IsAllIcesReached() || _tutorialWait.IsActive(); }
  void Initialize() override;
  void SetTrial(bool status) override;

 private:
  struct Snowman {
    Node* stand;
    Animator* animation;
    SpriteRenderer* counter;
    SpriteRenderer* flake;
  };

  void AddSnowman(Node& deck, int index);
  void Prepare() override;
  void OnDisable() override;
  void OnThisVehicleClicked(bool crashPredicted) override;
  void OnSuccessfulClickToThis() override;
  void DestinationOver() override;
  void OnAnyMoveEndPreProcess(BoosterType booster, Vehicle* vehicle) override;
  void OnAnyMoveEndProcess(BoosterType booster, Vehicle* vehicle) override;

  void Close();
  void UpdateCounterImage(int count);
  std::vector<Ref<Vehicle>> GetTargetVehicles();
  void ProcessFireCondition();
  void ThrowIce(int index);
  void OnIceLanded(int index);
  void EndThrow();

  std::array<Snowman, kIceTargetsPerThrow> _snowmen{};
  Animator* _animation = nullptr;
  Node* _trail = nullptr;

  std::vector<Ref<Vehicle>> _targets;  // Of the throw under way; each is emptied as its block lands.
  std::vector<int> _lastThrown;
  Tween _tutorialWait;
  int _iceFireCooldown = kMovesPerIceThrow;
  int _throwCount = 0;
  bool _isClosed = false;
  bool _isMoveCounted = false;
};

}  // namespace lark::gameplay
