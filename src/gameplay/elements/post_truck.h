// The truck that the player escorts through a survivor run. It waits behind a barrier until every other vehicle has
// left; then a free tap sends it on to the next board, or to the end of the run. One object serves both boards.
//
// The run may play two more states of its animator: "CargoDrop" opens the tailgate and delivers the gift box and a
// parcel, and "BarrierHit" nudges the barrier.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class SimpleLitShaderAnimator;

class PostTruck : public Vehicle {
 public:
  PostTruck() : Vehicle(VehicleType::PostTruck) {}
  void Build();

  void OnNewLevelStart();
  // Opens the barrier if only this truck is left.
  void CheckBarrierShouldOpen();
  // A revive has brought a vehicle back, so the road is closed again.
  void HandleTrafficLightScenerio();
  // Drives straight to its place on the active board.
  void MoveToNewPostTruckPosition();
  Node& GetCargoBox() const { return *_cargoGiftBox; }

  bool CanMove() const override { return Vehicle::CanMove() && isRoadOpen; }
  bool IsCrashPredicted() const override;
  void OnMoveStart(float distance, bool isCrashPredicted, float duration, bool dividedMove) override;
  void OnDestinationOverVisual() override;
  void OnWalkBackComplete() override;

  bool isRoadOpen = false;
  // For the run's analytics. The times are ticks of the local clock.
  int barrierHitCount = 0;
  std::int64_t roadOpenTime = 0;
  std::int64_t vehicleValidClickTime = 0;

 private:
  void AddClips(Node& visual);
  void OnThisVehicleClicked(bool crashPredicted) override;
  void OnSuccessfulMove() override { CheckBarrierShouldOpen(); }
  // A lifted car or a filled transporter is not yet gone when its move is reported.
  void OnAnyVehicleLeft() override { CheckBarrierShouldOpen(); }
  void StartDrive(const Route& route) override;
  void StartFinalDrive(const Route& route);
  void OnRoadOpened();
  void SetShining(bool isShining);
  void EnableCharacter();
  void PlayCargoDropSound();
  void RemoveParentOfGiftBox(int step);

  Node* _cargoGiftBox = nullptr;
  Node* _tailgate = nullptr;
  Node* _smallParcel = nullptr;
  Node* _postman = nullptr;
  Node* _shine = nullptr;
  SimpleLitShaderAnimator* _pulse = nullptr;
  Animator* _arrowAnimation = nullptr;
  bool _shouldPlayCharacter = false;
  bool _isNinePlayed = false;
  bool _hasMadeFinalDrive = false;
};

}  // namespace lark::gameplay
