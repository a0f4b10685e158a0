// A vehicle's contacts: crashing and backing up, pedestrians, and what special vehicles pick up or climb onto.
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/persistence/persistence_manager_old.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/press.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_sway.h"

namespace lark::gameplay {
namespace {

constexpr float kSelfImpulse = 15;
constexpr float kOtherImpulseForward = 30;
constexpr float kOtherImpulseUpward = 5;
constexpr float kSecondsBeforeBackingUp = 0.2f;
constexpr float kCrashEffectHeight = 1.5f;

}  // namespace

void Vehicle::OnCollisionEnter(const Collision& collision) {
  const Node& other = collision.other.GetNode();
  if (other.tag == "Obstacle") {
    Obstacle& obstacle = *other.FindInParents<Obstacle>();
    // A vehicle that can carry obstacles does not crash into one: it passes the contact to
    // OnCollisionToObstacle while moving and ignores it while parked. For the others, an obstacle
    // already marked as pending pick-up no longer counts as a hit.
    if (CanCarryObstacle()) {
      if (IsMoving()) OnCollisionToObstacle(obstacle);
    } else if (!obstacle.pendingPickedUp && !isLeaving) {
      GameManager::Get().stats.obstacleCrashedCount++;
      Crash(collision.point, nullptr);
    }
  } else if (Press* press = other.FindInParents<Press>()) {
    if (isLeaving) return;
    press->OnVehicleCrashed();
    GameManager::Get().stats.obstacleCrashedCount++;
    Crash(collision.point, nullptr);
  } else if (other.tag == "Vehicle") {
    Vehicle& vehicle = other.Get<Vehicle>();
    // A carrier and its load may touch, and either of them may be the one told of the contact, so
    // the relation is asked both ways.
    if (!vehicle.isLeaving && !IsCarrierOf(vehicle) && !vehicle.IsCarrierOf(*this)) Crash(collision.point, &vehicle);
  } else if (other.tag == "Barrier" && _type != VehicleType::PostTruck) {
    Crash(collision.point, nullptr);
  }
}

void Vehicle::OnTriggerEnter(Collider& collider) {
  const Node& other = collider.GetNode();
  if (other.tag == "Obstacle") {
    if (IsMoving()) OnTriggerEnterToObstacle(*other.FindInParents<Obstacle>());
  } else if (other.tag == "Pedestrian") {
    if (!CrashCenter::Get().crashExists && !onGoBackStarted) HitPedestrian(*other.FindInParents<Pedestrian>());
  } else if (other.tag == "Transporter" && !isBeingPickedUpByCarrier) {
    OnCarrierHit(*other.FindInParents<Vehicle>());
  }
}

void Vehicle::Crash(Vec3 point, Vehicle* crashedCar) {
  if (isLeaving) return;
  SpawnCrashEffect(point + kUp * kCrashEffectHeight, FromYaw(0));
  // The burst above shows for each contact, but the rest is for the first moving vehicle alone.
  // The order of the test matters: a parked vehicle returns before the exchange, so being hit does
  // not set crashExists and the moving one can still go on to the shove and the way back.
  if (!IsMoving() || std::exchange(CrashCenter::Get().crashExists, true)) return;

  AudioManager::PlayAudio(CosmeticRandom().Chance(0.5f) ? AudioType::VehicleHorn : AudioType::CarCrash);
  crashEvent.Raise();
  const Vec3 forward = GetNode().Forward();
  parts.sway->Bump(-forward);
  // With a frozen car neither side gets an impulse, though this vehicle still sways.
  if (crashedCar && crashedCar->IsFrozen()) {
    PoolManager::GetPoolObject(PoolObjectType::IceFrozenCrashVFX, point);
  } else {
    if (crashedCar) {
      crashedCar->parts.body->AddImpulse(forward * kOtherImpulseForward + kUp * kOtherImpulseUpward, point);
      crashedCar->parts.sway->Bump(forward);
    }
    parts.body->AddImpulse(forward * kSelfImpulse, point);
  }
  Oracle::OnAnyVehicleCrash().Raise();

  // Ends the drive but not a running recording, so Update goes on storing poses during the wait
  // and the knock is rewound too. isMoving stays true until the vehicle is back.
  Movement().StopMove();
  if (!PersistenceManagerOld::GetFailInsteadOfRewind()) Start(BackUpAfterCrash());
}

Task Vehicle::BackUpAfterCrash() {
  // A copy, since the list may change while the routine waits. For the same reason each Ref is
  // tested again afterwards.
  const std::vector<Ref<Vehicle>> pushed = _vehicleToCrash;
  for (const Ref<Vehicle>& other : pushed) {
    // Pushed vehicles record from here, so that GoBack has the path of the shove to play. With an
    // empty record they would jump straight to their initial pose.
    if (other && !other->isLeaving) other->Movement().StartRecord();
  }
  co_await WaitUnscaled(kSecondsBeforeBackingUp);
  OnCrash();
  for (const Ref<Vehicle>& other : pushed) {
    if (other) other->OnCrash();
  }
}

void Vehicle::OnCrash() {
  if (isLeaving) return;
  SetPhysics(false);
  SetTrial(false);
  Movement().GoBack();
}

void Vehicle::OnWalkBackComplete() {
  onGoBackStarted = _hasHitPedestrian = false;
  // The playback may stop a pose short of the start, so the exact pose is set here.
  GetNode().SetPosition(initialPosition).SetRotation(initialRotation);
  Movement().isMoving = false;
  // The flag is read here and cleared after Init, so listeners of OnAnyCrashEnded still find it
  // set, while those of walkOfShameOverEvent find it false.
  if (crashPredicted) Oracle::OnAnyCrashEnded().Raise();
  CrashCenter::Init();
  if (std::exchange(crashPredicted, false)) walkOfShameOverEvent.Raise();
  redLightsTriggered.clear();
  EnableDirectionArrow();
}

void Vehicle::HitPedestrian(Pedestrian& pedestrian) {
  if (std::exchange(_hasHitPedestrian, true)) return;  // Both of its boxes may meet the pedestrian.
  // The struck pedestrian may be in this list too, so the walkers are stopped before its hit plays
  // and not after.
  for (const Ref<Pedestrian>& walker : Board().Data().pedestrians) walker->StopWalking();
  pedestrian.PlayHit(GetNode().Forward());
  SetTrial(false);
  Movement().StopMove();
  crashIntoPedestrianEvent.Raise(*this, pedestrian);
  if (!crashPredicted) GameEventHubHelper::TriggerEvent(GameEventType::OnUnpredictedMoveFail);
}

}  // namespace lark::gameplay
