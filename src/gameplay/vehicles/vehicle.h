// A car or truck on the board, and the base of every special vehicle.
//
// A tap starts one of three drives. A vehicle with a free route leaves: the Oracle forgets it at the tap, the rules
// count it as gone when it is off the screen, and it returns to its pool at the end of the drive. One with a stop ahead
// is bound to the stop's cell at the tap and is caught there. A blocked one drives until its first contact, and then
// backs up along the way it came.
//
// Special vehicles override the hooks below, calling the base first. vehicle_template.h makes the nodes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "gameplay/board/route.h"
#include "gameplay/pool/pool_object.h"
#include "gameplay/rules/booster_type.h"

namespace lark::inline engine {
class Animator;
class SpriteRenderer;
}  // namespace lark::inline engine

namespace lark::gameplay {

class Charger;
class IceObjectBase;
class LevelHandler;
class Pedestrian;
class StopCollider;
class TrafficLight;
class VehicleMovement;
class VehicleSway;
enum class TurnDirection;

// Where a vehicle stood, for putting it back.
struct VehicleBeforeStuck {
  Coord cell;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Ref<StopCollider> heldBy;
};

class Vehicle : public PoolObjectBase, public ContactListener {
 public:
  // A crashing drive that is shorter than this shows no trail.
  static constexpr float kTrailEnableDistance = 50;

  struct Parts {
    VehicleMovement* movement = nullptr;
    VehicleSway* sway = nullptr;
    Node* visual = nullptr;  // What clips move.
    SpriteRenderer* arrow = nullptr;
    Animator* animator = nullptr;
    Collider* collider = nullptr;  // The solid one, which is on only while a crash is possible.
    Node* tapBox = nullptr;
    RigidBody* body = nullptr;
  };

  struct TapResult {
    bool isCrashPredicted;  // Also true for a vehicle that is blocked beyond the stop it drives to.
    bool isHinted;
  };

  explicit Vehicle(VehicleType type = VehicleType::Car) : _type(type) {}

  int Id() const { return _id; }
  VehicleType Type() const { return _type; }
  LevelHandler& Board() const;
  // The cell it stands on or is bound for.
  Coord GetCoord() const { return _coord; }
  Cell& GetCell() const;
  const Route& GetRoute() const;
  VehicleMovement& Movement() const { return *parts.movement; }

  // From its tap until it is gone, held or back; also while it stands at a pedestrian that it has hit.
  bool IsMoving() const;
  // Whether it will come to rest by itself: driving, backing up, or being carried off.
  bool IsUnderWay() const;
  // Whether something that it has set off has yet to take effect: a blast, a throw, a charge.
  virtual bool IsAnimating() const { return false; }
  bool IsVehicleInteractable() const { return isAlive && !isLeaving && !isBeingPickedUp; }
  // Whether this is a transporter and the other one of its cars.
  bool IsCarrierOf(const Vehicle& car) const;

  // ---- Setting up, in the order in which the board and the rules call these ----

  void BindTo(LevelHandler& board, Coord coord);
  // First pass: it stands on its cell and has its route. Read the cell's data and join the board's lists here.
  virtual void OnPlaced() {}
  // Second pass, once a level: every vehicle and element of the board exists.
  virtual void InitializeOnce();
  // These two run again whenever the vehicle is bound to another cell.
  virtual void Initialize();
  virtual void Init(int vehicleID, int stageIndex);
  void InitInitialPositions();
  void OnDirectionChanged();

  // ---- The tap ----

  virtual void OnVehiclePreClick(Vec3 hitPoint);
  virtual bool CanMove() const;
  virtual bool CanAnyVehicleMove() const { return true; }
  virtual bool IsCrashPredicted() const;
  virtual bool IsAvailableForHint() const { return !IsFrozen() && !IsCrashPredicted(); }
  TapResult OnVehicleClicked();

  bool HasTrafficLightInPath() const;
  bool HasBarrierInPath() const;
  bool HasObstacleInPath() const { return !GetObstaclesInPath().empty(); }
  std::vector<Ref<Obstacle>> GetObstaclesInPath() const;
  Vehicle* FindTransporterInPath() const;
  bool IsLastCarInLevel() const;

  // ---- The drive, as the movement reports it ----

  virtual void OnMoveStart(float distance, bool isCrashPredicted, float duration, bool dividedMove);
  virtual void OnPreTurnStart(TurnDirection) {}
  virtual void OnTurnStart(TurnDirection) {}
  virtual void OnCoordChange(Coord) {}
  void HandleCellPassed(Cell& cell);
  virtual void OnScreenLeft();
  // The vehicle is gone as far as the rules care. Only the first call of a drive counts.
  void OnDestinationOver();
  virtual void OnDestinationOverVisual();
  virtual void OnWalkBackComplete();

  // Takes it out of play: its cell is free and the Oracle forgets it.
  void OnVehicleSuccess();
  // Switches the solid collider on or off.
  void SetPhysics(bool status);
  // Undoes a drive that lost the level: by backing up, or at once. The vehicle is in play again where it started.
  void SendBack(bool isInstant);

  // ---- Stops ----

  void SetBeforeStuck() { _beforeStuck = Here(); }
  // A stop catches the vehicle, which glides to that point. With `isInit` it starts the level there, and stays put.
  virtual void ForceAbortMove(Vec3 stopPosition, bool isInit);
  Quat GetStopSnapRotation(Vec3 stopPosition) const;
  void ReviveForStuck();
  void ShowStopTrail(bool isShown);

  // ---- Ice ----

  bool IsFrozen() const;
  virtual bool IsAvailableToGetFrozen() const;
  void OnIceReceive();
  void OnIceVisualReceive();
  void ForceDissolveIce();
  void DisableIceObjectIfExists();

  // ---- Other elements ----

  // Offers the vehicle to the chargers on its route.
  void SetCollectableChargers();
  std::vector<Ref<Charger>> CheckActiveChargersInRoute() const;
  void OnRedLightPassed(TrafficLight& light);
  // A car that has driven off one platform must be sent back to the other, which is the free one now.
  void OnPlatformsSwapped(Coord first, Coord second);
  void PlayLiftUpAnimation();
  void PlayFlyAnimation(bool isLeft);
  void PlayLiftDownAnimation();

  // ---- Boosters ----

  void OnBeingPickedUp();
  virtual void OnHeliStartToLeave();
  void DisableHintIfActive();

  // ---- Looks ----

  void EnableDirectionArrow();
  virtual void DisableDirectionArrow();
  virtual void SetTrial(bool status);
  void DisableTrailIfActive();
  virtual std::string_view GetIdleAnim() const { return "VehicleIdle"; }

  static Event<Vehicle&>& OnPickedUpHeliBooster();
  static Event<Vehicle&>& OnRouteChanged();

  Parts parts;

  // These lose their subscribers when the pool hands the vehicle out.
  Event<> clickEvent;
  Event<> onStartMoveCalledEvent;
  Event<Vehicle&> moveStartToDestinationEvent;
  Event<Vehicle&, Cell&> onCellPassed;
  Event<Vehicle&> destinationOverEvent;
  Event<> crashPredictedEvent;
  Event<> crashEvent;
  Event<> onGoBackStart;
  Event<> walkOfShameOverEvent;
  Event<Vehicle&, Pedestrian&> crashIntoPedestrianEvent;

  Vec3 initialPosition{0};
  Quat initialRotation{1, 0, 0, 0};

  bool isAlive = true;
  bool isLeaving = false;
  bool isBeingPickedUp = false;
  bool isBeingPickedUpByCarrier = false;
  bool crashPredicted = false;
  bool onGoBackStarted = false;

  bool canEnterStop = true;
  bool isMovingToStop = false;
  bool isMovingToRock = false;
  bool isAnyTimeEnterTheStop = false;
  Ref<StopCollider> stopCollider;  // The stop that holds it.
  Tween stopSnapSequence;

  bool isBeingHinted = false;
  bool isHintRound = false;  // No other move has been spent since it was hinted.
  Ref<PoolObjectBase> hintEffect;

  Ref<IceObjectBase> iceObjectBase;
  bool isInRouteHaveChargeCar = false;
  std::vector<Ref<TrafficLight>> redLightsTriggered;
  std::vector<Coord> passedCells;

 protected:
  void Prepare() override { Reset(true); }
  void OnDisable() override;
  // At hand-out with `isNewLevel`, and without when it is bound to another cell.
  virtual void Reset(bool isNewLevel);

  // The steps of a tap.
  virtual void OnSuccessfulClickToThis();
  virtual void OnThisVehicleClicked(bool crashPredicted);
  virtual void StartDrive(const Route& route);
  virtual void DestinationOver();
  // For a vehicle that has left play (OnVehicleSuccess) without a tap: it sets off, or stays after all.
  void DriveOffUntapped();
  void ReturnToPlay() { PutBack(Here()); }

  // The Oracle's move events. The vehicle they name may be null.
  virtual void OnAnyValidVehicleClick(Vehicle* vehicle, bool isHinted, bool isSuccessfulMove);
  virtual void OnAnyCrashStarting() {}
  virtual void OnAnyVehicleCrash();
  virtual void OnAnyCrashEnded() { SetPhysics(false); }
  virtual void OnAnyVehicleLeft() {}
  virtual void OnSuccessfulMove() {}
  virtual void OnAnyMoveEndPreProcess(BoosterType booster, Vehicle* vehicle);
  virtual void OnAnyMoveEndProcess(BoosterType, Vehicle*) {}
  void RegisterOracleEvents();
  void RemoveOracleEvents();

  // Contacts.
  virtual bool CanCarryObstacle() const { return false; }
  virtual void OnCollisionToObstacle(Obstacle&) {}
  virtual void OnTriggerEnterToObstacle(Obstacle&) {}
  virtual void OnCarrierHit(Vehicle& /*transporter*/) {}

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnMoveSpent(Vehicle* vehicle, bool isHinted, bool isSuccessfulMove);

  bool TryHeadForStop();
  void PrepareCrash();
  void PrepareLeave();
  void LeaveAfterAll();
  void ReportMoveSuccess();
  void SetInRoutePressInterrupt(bool state);

  void Crash(Vec3 point, Vehicle* crashedCar);
  Task BackUpAfterCrash();
  void OnCrash();
  void HitPedestrian(Pedestrian& pedestrian);

  VehicleBeforeStuck Here() const;
  void PutBack(VehicleBeforeStuck place);
  void MakeWay();
  void SetToNewCell(Coord coord, Quat facing);
  void ReAddToCrashMap();
  void LeaveStop();

  void GenerateTrail();
  void OnIceDissolve();
  Task HideArrowInTurn();

  const VehicleType _type;
  int _id = -1;
  int _stageIndex = 0;
  Ref<LevelHandler> _board;
  Coord _coord;

  VehicleBeforeStuck _beforeDrive;
  VehicleBeforeStuck _beforeStuck;           // Before the last drive that did not start in a stop.
  std::vector<VehicleBeforeStuck> _wayHere;  // Where each of its drives to a stop began.
  std::vector<Ref<Vehicle>> _vehicleToCrash;
  std::vector<Ref<Press>> _inRoutePressList;
  Ref<PoolObjectBase> _trail;
  Ref<PoolObjectBase> _stopTrail;
  Routine _arrowRoutine;
  bool _hearsOracle = false;
  bool _isDestinationOverTriggered = false;
  bool _reportsSuccessAtEnd = false;
  bool _hasHitPedestrian = false;
};

}  // namespace lark::gameplay
