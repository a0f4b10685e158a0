/*
 * Takes the post truck through a level: the barrier opens once the board counts no other car, a
 * tap then starts the drive, and arrival returns the truck to its idle state. The flag isRoadOpen
 * links the steps: OnRoadOpened sets it, a new level or a revive clears it, and the tap and drive
 * code refuses to go without it. StartDrive branches into an ordinary drive and the final one of
 * the last stage, which end differently. The clips built in AddClips call back into the class for
 * sounds, the postman and the delivery.
 */
#include "gameplay/elements/post_truck.h"

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/scenery.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/initer.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_paint.h"
#include "gameplay/vehicles/vehicle_template.h"
#include "platform/clock.h"

namespace lark::gameplay {
namespace {

constexpr float kShineDelay = 0.5f;
constexpr Vec3 kParcelPlace{0, 1.3f, -1.85f};
constexpr Vec3 kTailgatePlace{0, 1.3f, -3.25f};
constexpr Vec3 kBedEnd{0, 1.3f, -3.9f};
// Degrees about x, 15 past a right angle.
constexpr float kTailgateOpen = -105;
constexpr int kFirstTalkingStage = 2;
constexpr int kLastTalkingStage = 10;

bool IsLastStage() { return SurvivorAdapter::Get().ActiveStage() == SurvivorAdapter::kLastStage; }

ParticleSettings Shine() {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, palette::kLemon},
          .rate = 12,
          .loop = true,
          .area = {6, 0, 9},
          .size = {1.3f, 2.4f},
          .growIn = 0.4f,
          .endSize = 0.4f,
          .rotation = 0};
}

}  // namespace

void PostTruck::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kWorkCabHeight, models::kWorkCabArrowZ});
  _pulse = &GetNode().Add<SimpleLitShaderAnimator>(std::vector{&AddMesh(visual, "Body", models::kPostTruck.Get())});
  _pulse->targetColor = kWhite.WithAlpha(0.55f);
  _pulse->duration = 0.5f;
  _cargoGiftBox = &AddMesh(visual, "Parcel", models::kParcel.Get(), kParcelPlace).GetNode();
  _tailgate = &AddMesh(visual, "Tailgate", models::kTailgate.Get(), kTailgatePlace).GetNode();
  // It rides under the gift box, and shows once that is off the bed.
  _smallParcel = &AddMesh(visual, "SmallParcel", models::kSmallParcel.Get(), kParcelPlace).GetNode();
  _smallParcel->SetActive(false);
  _postman =
      &AddMesh(GetNode(), "Postman", models::kPostman.Get(), {-3.2f, 0, 1.5f}).GetNode().SetLocalEuler({0, 180, 0});
  _postman->SetActive(false);
  _shine = &AddParticles(GetNode(), "Shine", Shine(), kUp * 3.5f).GetNode();
  _shine->SetActive(false);
  AddClips(visual);
}

void PostTruck::AddClips(Node& visual) {
  // The arrow has a player of its own, apart from the truck's animator, so it can shrink while
  // "CargoTruckMoving" plays. The start of "ArrowAppearAnim" also decides whether the postman
  // shows.
  Node& arrow = parts.arrow->GetNode();
  _arrowAnimation = &arrow.Add<ClipPlayer>();
  _arrowAnimation->Add("ArrowAppearAnim").Scale(arrow, {{0, 0}, {0.3f, 1, Ease::OutBack}}).At(0, [this] {
    EnableCharacter();
  });
  _arrowAnimation->Add("ArrowDisableAnim").Scale(arrow, {{0, 1}, {0.15f, 0}});

  Animator& animator = *parts.animator;
  // The gift box hops 0.7 up and back every 0.3 seconds. The clip loops, so it lasts until another
  // state replaces it, as OnDestinationOverVisual does with the idle one.
  animator.Add("CargoTruckMoving")
      .Move(_cargoGiftBox,
            {{0, kParcelPlace}, {0.15f, kParcelPlace + kUp * 0.7f, Ease::OutQuad}, {0.3f, kParcelPlace, Ease::InQuad}})
      .Loop();
  // The delivery: the tailgate drops, the gift box slides off the bed onto the ground behind, then the parcel
  // under it follows. Each lands with a thud.
  animator.Add("CargoDrop")
      .Rotate(_tailgate, {{0, 0}, {0.35f, {kTailgateOpen, 0, 0}, Ease::OutBounce}})
      .Move(_cargoGiftBox, {{0.35f, kParcelPlace},
                            {0.75f, kBedEnd, Ease::InQuad},
                            {0.9f, kBedEnd + Vec3(0, 0.6f, -1.3f), Ease::OutQuad},
                            {1.1f, {0, 0, -5.9f}, Ease::InQuad}})
      .Rotate(_cargoGiftBox, {{0.75f, 0}, {1.1f, {-20, 0, 0}}, {1.25f, 0, Ease::OutBack}})
      .Show(_smallParcel, {{0, false}, {0.8f, true}})
      .Move(_smallParcel, {{1.1f, kParcelPlace},
                           {1.45f, kBedEnd + Vec3(0.4f, 0, 0), Ease::InQuad},
                           {1.6f, kBedEnd + Vec3(0.6f, 0.5f, -1.1f), Ease::OutQuad},
                           {1.8f, {3, 0, -5.2f}, Ease::InQuad}})
      .Rotate(_smallParcel, {{1.45f, 0}, {1.8f, {0, 25, 0}}})
      .At(0.35f, [this] { PlayCargoDropSound(); })
      .At(1.1f, [this] { RemoveParentOfGiftBox(1); })
      .At(1.1f, [this] { PlayCargoDropSound(); })
      .At(1.8f, [this] { RemoveParentOfGiftBox(2); });
  // The barrier reacts at 0.1 seconds, when the truck is at its farthest, 0.6 forward. The board
  // must have a barrier when this plays.
  animator.Add("BarrierHit")
      .Move(visual, {{0, 0}, {0.1f, kForward * 0.6f}, {0.35f, 0}})
      .At(0.1f, [this] { Board().Data().barrier->PlayHitAnim(); })
      .Then("VehicleIdle");
}

// ---- The barrier ----

void PostTruck::OnNewLevelStart() {
  // Clears what the last drive left behind, as the same object serves the next board.
  // barrierHitCount is not cleared here; the drives do that once they have started.
  isRoadOpen = isLeaving = _hasMadeFinalDrive = false;
  isAlive = true;
}

// Runs after a successful move and again whenever a vehicle has left, because the count may reach
// zero only at the later of the two. A board without a barrier never opens the road this way.
void PostTruck::CheckBarrierShouldOpen() {
  const Ref<Barrier>& barrier = Board().Data().barrier;
  if (barrier && Board().GetCountedCarCount() == 0) barrier->OpenTheRoad(Bind(&PostTruck::OnRoadOpened));
}

void PostTruck::OnRoadOpened() {
  roadOpenTime = platform::Clock().LocalNow().ticks;
  isRoadOpen = true;
  // Half a second later the state may have changed, so it is read again: a truck that has been
  // tapped and is moving, or a road that a revive has closed, gets no shine.
  Delay(this, kShineDelay, [this] { SetShining(isRoadOpen && !IsMoving()); });
}

// The next CheckBarrierShouldOpen that finds a count of zero opens the road again. A shine still
// pending from OnRoadOpened finds isRoadOpen false and stays off.
void PostTruck::HandleTrafficLightScenerio() {
  SetShining(false);
  isRoadOpen = false;
}

void PostTruck::SetShining(bool isShining) {
  _shine->SetActive(isShining);
  isShining ? _pulse->Animate() : _pulse->StopAnimate();
}

// ---- The drive ----

// Nothing stops the last drive of a run.
bool PostTruck::IsCrashPredicted() const { return !isRoadOpen || (!IsLastStage() && Vehicle::IsCrashPredicted()); }

// Taps on a closed road only add to the barrier hits. The click time, the run's notice and the
// horn belong to taps on an open road, whatever crashPredicted says.
void PostTruck::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  if (!isRoadOpen) {
    ++barrierHitCount;
    return;
  }
  vehicleValidClickTime = platform::Clock().LocalNow().ticks;
  SurvivorAdapter::Get().OnPostTruckClick();
  AudioManager::PlayAudio(AudioType::PostTruckHorn);
}

void PostTruck::StartDrive(const Route& route) {
  Require(isRoadOpen, "Unexpected case");
  SetShining(false);
  _postman->SetActive(false);
  // The final drive takes no crash or ad break into account.
  if (IsLastStage()) return StartFinalDrive(route);
  // A drive that will crash never reaches the ad question. Otherwise the break area is created
  // before the move starts, and the same flag tells the move to separate its end.
  const bool endsInAdBreak = !crashPredicted && SurvivorAdapter::Get().ShouldShowAd();
  if (endsInAdBreak) Board().CreateBreakArea();
  Movement().StartMove(route, {.isCrashPredicted = crashPredicted,
                               .onComplete = Bind(&Vehicle::OnDestinationOver),
                               .seperatedEnd = endsInAdBreak});
  barrierHitCount = 0;
}

void PostTruck::StartFinalDrive(const Route& route) {
  // Must be set before the truck arrives: OnDestinationOverVisual reads it to leave the arrow
  // hidden for good.
  _hasMadeFinalDrive = true;
  SurvivorAdapter& run = SurvivorAdapter::Get();
  run.ActivateFollow5();
  GameManager::Get().OnPreLevelSuccess(false, false);
  const auto onComplete = [this] {
    OnDestinationOver();
    SurvivorAdapter::Get().PlayCompleteAnimations(true);
  };
  Movement().StartMove(route, {.onComplete = onComplete, .ignoreFinalMove = true});
  barrierHitCount = 0;
  run.OnRunWon();
}

void PostTruck::OnMoveStart(float distance, bool isCrashPredicted, float duration, bool dividedMove) {
  Vehicle::OnMoveStart(distance, isCrashPredicted, duration, dividedMove);
  // Kept for EnableCharacter, which runs only when the arrow reappears after the drive. A divided
  // move or the last stage brings no postman.
  _shouldPlayCharacter = !dividedMove && !IsLastStage();
  // A crashing drive stops here: the arrow stays, the cargo does not hop, and no success is
  // reported.
  if (isCrashPredicted) return;
  parts.animator->Play("CargoTruckMoving");
  _arrowAnimation->Play("ArrowDisableAnim");
  SurvivorAdapter& run = SurvivorAdapter::Get();
  // Success is reported as the truck sets off, not when it arrives. The last stage sends this
  // event too, but skips the level end, the camera and the progress point below.
  run.SendStageSuccessEvent();
  if (IsLastStage()) return;
  run.OnLevelEnd();
  run.StartCameraFollow(GetNode(), duration, dividedMove);
  run.PlayProgressPointAnimation(1);
}

void PostTruck::MoveToNewPostTruckPosition() {
  const Vec3 target = GameManager::Get().GetTargetForPostTruck(-1);
  const DriveStyle& style = Movement().style;
  // Distance over speed gives the seconds, so 30 units at a speed of 15 take 2. The easing changes
  // the pace on the way, not the total.
  Tween(this)
      .Move(GetNode(), target, glm::distance(GetNode().Position(), target) / style.speed)
      .Ease(style.straightSpeedCurves.front())
      .OnComplete([this] { InitInitialPositions(); });
}

void PostTruck::OnDestinationOverVisual() {
  Movement().Reset();
  // Ends the looping "CargoTruckMoving", which would otherwise keep the gift box hopping on a
  // parked truck.
  parts.animator->Play(GetIdleAnim());
  InitInitialPositions();
  if (_hasMadeFinalDrive) return;  // at the post office, where nobody taps it again
  // OnMoveStart shrank the arrow to nothing, and this clip scales it back up. Its event at time 0
  // calls EnableCharacter, so the postman appears together with the arrow.
  EnableDirectionArrow();
  _arrowAnimation->Play("ArrowAppearAnim");
}

// After a revive; a crash never took the arrow away.
void PostTruck::OnWalkBackComplete() {
  Vehicle::OnWalkBackComplete();
  parts.animator->Play(GetIdleAnim());
  parts.arrow->GetNode().SetLocalScale(1);
}

// ---- Clip events ----

void PostTruck::EnableCharacter() {
  _postman->SetActive(_shouldPlayCharacter);
  const int stage = SurvivorAdapter::Get().ActiveStage();
  if (!_shouldPlayCharacter || stage < kFirstTalkingStage || stage > kLastTalkingStage) return;
  // The exchange returns the old value, so the line for stage 10 plays the first time and never
  // again for this object. OnNewLevelStart does not reset the flag.
  if (stage == kLastTalkingStage && std::exchange(_isNinePlayed, true)) return;
  // Stage 2 gives PostmanTalk1 and stage 10 the value 8 after it, so the nine talk values must
  // stay consecutive in AudioType.
  AudioManager::PlayAudio(
      static_cast<AudioType>(static_cast<int>(AudioType::PostmanTalk1) + stage - kFirstTalkingStage));
}

void PostTruck::PlayCargoDropSound() { AudioManager::PlayAudio(AudioType::SurvivorCargoDrop); }

// "CargoDrop" calls this as each piece lands: step 1 for the gift box at 1.1 seconds, step 2 for
// the parcel at 1.8. No parent changes here. The first landing sets off the house, if there is
// one, the second plays the success sound, and both end with the thud.
void PostTruck::RemoveParentOfGiftBox(int step) {
  if (step != 1) {
    AudioManager::PlayAudio(AudioType::SurvivorStage5Success);
  } else if (const Ref<Node> house = Initer::Get().GetHouse(0)) {
    PlaySurvivorHouseAnimation(*house);
  }
  AudioManager::PlayAudio(AudioType::TruckBoxDrop);
}

}  // namespace lark::gameplay
