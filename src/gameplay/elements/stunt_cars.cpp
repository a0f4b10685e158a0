/*
 * Builds two cars and plays their stunts in step with the drive. The vehicle's move and turn
 * callbacks choose animator clips that rotate or shift the visual node, while trails mark the path
 * behind. Each car counts its turns, and the count is reset before a new drive: the drifting car
 * uses it to pick its last clip, the zigzag car to pick a sound. The names passed to Play and
 * CrossFade have to match those registered in Build.
 */
#include "gameplay/elements/stunt_cars.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/vehicles/drive_plan.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr int kTurnsBeforeExit = 3;
constexpr float kDriftDegrees = 34;
constexpr float kSwerveDegrees = 32;
constexpr float kRearWheelX = 1.45f;

// `side` is 1 for a turn to the right and -1 for one to the left.
void AddDrift(Animator& animator, Node& visual, const std::string& name, float side) {
  // For a right turn this is a yaw of 34 degrees with a roll of 6, and for a left turn both are
  // negative.
  const Vec3 slide(0, side * kDriftDegrees, side * 6);
  // The clip has no follow-up of its own. The car stays in it until the next turn fades in another
  // or DriftToIdle is set.
  animator.Add(name).Rotate(visual, {{0, 0}, {0.25f, slide}, {0.6f, 0}}).When({{"DriftToIdle"}}, "VehicleIdle", 0.1f);
  // The exit swings out further and then settles: for a right turn the yaw runs through 44.2, -17
  // and 8.5 degrees back to 0 at 0.9 seconds. DriftToIdle can cut it short, and CanDriftExit lets
  // it pass to idle by itself.
  animator.Add(name + "Exit")
      .Rotate(visual, {{0, 0}, {0.25f, slide * 1.3f}, {0.5f, slide * -0.5f}, {0.7f, slide * 0.25f}, {0.9f, 0}})
      .When({{"DriftToIdle"}}, "VehicleIdle", 0.1f)
      .ThenIf({{"CanDriftExit"}}, "VehicleIdle");
}

}  // namespace

void ThreeTurnCar::Build() {
  Node& visual = BuildVehicle(*this);
  AddMesh(visual, "Body", models::kThreeTurnCar.Get());
  _driftTrails = &visual.AddChild("DriftTrails");
  for (const float x : {-kRearWheelX, kRearWheelX}) {
    const TrailSettings marks{
        .seconds = 0.9f, .width = 0.6f, .endWidth = 0.5f, .colors = {palette::kTyre, palette::kTyre.WithAlpha(0)}};
    _driftTrails->AddChild("Mark").SetLocalPosition({x, 0.4f, -2}).Add<TrailRenderer>(marks);
  }
  _driftTrails->SetActive(false);

  Animator& animator = *parts.animator;
  animator.Add("DriftStart")
      .Rotate(visual, {{0, 0}, {0.08f, {0, 7, 0}}, {0.2f, {0, -7, 0}}, {0.32f, 0}})
      .When({{"DriftToIdle"}}, "VehicleIdle", 0.1f);
  AddDrift(animator, visual, "DriftLeftTurn", -1);
  AddDrift(animator, visual, "DriftRightTurn", 1);
}

void ThreeTurnCar::InitializeOnce() {
  Vehicle::InitializeOnce();
  // Subscribed here and not in OnMoveStart, which runs for each drive and would add another
  // subscription every time.
  onGoBackStart.Subscribe(this, &ThreeTurnCar::EndDrift);
}

void ThreeTurnCar::OnMoveStart(float distance, bool isCrashPredicted, float duration, bool dividedMove) {
  Vehicle::OnMoveStart(distance, isCrashPredicted, duration, dividedMove);
  _turnCount = 0;
  // Both flags must be cleared before the first clip plays. EndDrift leaves DriftToIdle set, and
  // it would send DriftStart straight to idle.
  parts.animator->SetBool("CanDriftExit", false);
  parts.animator->SetBool("DriftToIdle", false);
  parts.animator->Play("DriftStart");
  _driftTrails->SetActive(true);
}

void ThreeTurnCar::OnPreTurnStart(TurnDirection direction) {
  constexpr float kFade = 0.12f;
  AudioManager::PlayAudio(AudioType::DriftCarMove);
  // Straight turns count too. The first two calls play a plain drift, or nothing if straight, and
  // from the third on the exit clip plays.
  if (++_turnCount >= kTurnsBeforeExit) {
    // The exit side comes from the arrow on the car's cell, not from the direction of this turn.
    // Anything but ThreeTurnLeft gets the right-hand clip.
    const bool isLeft = GetCell().vehicleDirection == VehicleDirection::ThreeTurnLeft;
    parts.animator->SetBool("CanDriftExit", true);
    parts.animator->CrossFade(isLeft ? "DriftLeftTurnExit" : "DriftRightTurnExit", kFade);
  } else if (direction != TurnDirection::Straight) {
    parts.animator->CrossFade(direction == TurnDirection::Left ? "DriftLeftTurn" : "DriftRightTurn", kFade);
  }
}

void ThreeTurnCar::ForceAbortMove(Vec3 stopPosition, bool isInit) {
  Vehicle::ForceAbortMove(stopPosition, isInit);
  // A move that is cut short, as when a stop catches the car, gets no further turns, so the drift
  // is ended here.
  EndDrift();
}

void ThreeTurnCar::EndDrift() {
  parts.animator->SetBool("DriftToIdle", true);
  _driftTrails->SetActive(false);
}

void ZigZagCar::Build() {
  Node& visual = BuildVehicle(*this);
  AddMesh(visual, "Body", models::kZigZagCar.Get());
  // A child of the car's root and not of the visual, so the streak does not tilt or hop with the
  // body.
  Node& streak = GetNode().AddChild("Streak");
  Node& tip = streak.AddChild("Tip");
  tip.Add<TrailRenderer>(TrailSettings{.seconds = 0.3f, .width = 1.4f, .colors = {palette::kLemon, palette::kTeal}});
  tip.SetActive(false);
  // A second animator, so that the streak's clip can run alongside the body's.
  _trailAnimation = &streak.Add<Animator>();

  // Each is named for the side that the car leans to, which is the outside of the turn.
  for (const auto& [name, side] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
    // The lean peaks at 32 degrees after 0.12 seconds, together with a lift of 0.9. The car is
    // down again at 0.3 seconds and upright at 0.4.
    parts.animator->Add(fmt::format("ZigZag{}", name))
        .Rotate(visual, {{0, 0}, {0.12f, {0, 0, -side * kSwerveDegrees}}, {0.4f, 0, Ease::OutBack}})
        .Move(visual, {{0, 0}, {0.12f, kUp * 0.9f}, {0.3f, 0}})
        .Then("VehicleIdle");
    const Vec3 wheel(side * kRearWheelX, 0.5f, -3);
    // The tip weaves between the rear wheels to draw the streak. For the right side its x goes
    // 1.45, -1.45, 1.45 and ends at 0, and it is hidden 0.1 seconds later.
    _trailAnimation->Add(fmt::format("Trail_Animation_{}", name))
        .Move(tip, {{0, wheel}, {0.2f, wheel * Vec3(-1, 1, 1)}, {0.4f, wheel}, {0.6f, wheel * Vec3(0, 1, 1)}})
        .Show(tip, {{0, true}, {0.7f, false}});
  }
}

void ZigZagCar::Prepare() {
  Vehicle::Prepare();
  // Makes the first turn after each Prepare sound like a first turn again.
  _playedAnimationCount = 0;
}

void ZigZagCar::OnTurnStart(TurnDirection direction) {
  // The count is read before it is raised, so the first turn gets ZigZagTurn1 and later ones
  // ZigZagTurn2. This comes before the check for a straight turn, which therefore sounds and
  // counts but has no stunt.
  AudioManager::PlayAudio(_playedAnimationCount++ == 0 ? AudioType::ZigZagTurn1 : AudioType::ZigZagTurn2);
  if (direction == TurnDirection::Straight) return;
  const bool isLeft = direction == TurnDirection::Left;
  // A left turn throws the car to the right, so the sides are swapped.
  parts.animator->CrossFade(isLeft ? "ZigZagRight" : "ZigZagLeft", 0.06f);
  _trailAnimation->Play(isLeft ? "Trail_Animation_Right" : "Trail_Animation_Left");
}

}  // namespace lark::gameplay
