/*
 * Builds the stop and runs its catch and release. A collider entering the pad's trigger leads to
 * VehicleEnter, which records the vehicle as held, aborts its move at the cell's position and then
 * runs the end-of-move checks. The vehicle's stopCollider pointer, the board's vehicleIntoStop
 * list and the stop's own holding flag describe the same fact, so HoldAgain and VehicleExit change
 * them together. The animator follows the flag and closes or opens the jaws.
 */
#include "gameplay/elements/stop.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/model.h"
#include "gameplay/models/palette.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

using namespace palette;

constexpr float kHeight = 0.1f;
constexpr Box kTrigger{{0, 1, 0}, {2, 2, 2}};
constexpr float kJawOpenX = 2.25f;
constexpr float kJawShutX = 1.95f;

// The pad is raised by kHeight, so the white plate lies 0.05 above the cell's position and the red
// one 0.07, which keeps red on top.
const Model kSign([](MeshBuilder& b) {
  b.Flat({0, -0.05f, 0}, RoundedRectOutline(Vec2(3.8f), 1.11f, 1), kWhite);
  b.Flat({0, -0.03f, 0}, RoundedRectOutline(Vec2(3.36f), 0.98f, 1), kRed);
});

// White, to be tinted by the stop's state.
const Model kJaw([](MeshBuilder& b) {
  b.Box(Vec3(0), {0.62f, 1.2f, 3.4f}, Gloss(kWhite), {.round = 0.2f, .steps = 1, .bevel = 0.12f});
  for (const float z : {-1.f, 0.f, 1.f}) {
    b.Flat({0, 1.22f, z}, {{-0.24f, -0.35f}, {0.24f, -0.05f}, {0.24f, 0.35f}, {-0.24f, 0.05f}}, kInk);
  }
});

// Two jaws beside the lane, which rise and close on the vehicle.
void AddJaws(Node& pad, Animator& animator) {
  // The one EnterVehicle flag moves the animator both ways between the two clips, so nothing else
  // has to start them.
  Clip& free = animator.AddDefault("Free").When({{"EnterVehicle"}}, "Holding");
  Clip& holding = animator.Add("Holding").When({{"EnterVehicle", false}}, "Free", 0.2f);
  for (const float side : {-1.f, 1.f}) {
    MeshRenderer& jaw = AddMesh(pad, "Jaw", kJaw.Get());
    const Vec3 open(side * kJawOpenX, -0.9f, 0), shut(side * kJawShutX, 0, 0);
    // Holds a reference to the jaw, which therefore has to live as long as the clips that call
    // this.
    const auto paint = [&jaw](float held) { jaw.tint = Lerp(kLemon, kRed, held); };
    free.Move(jaw, {{0, open}}).Value(paint, {{0, 0}}).Lasts(0.2f);
    holding.Move(jaw, {{0, open}, {0.25f, shut, Ease::OutBack}}).Value(paint, {{0, 0}, {0.15f, 1}});
  }
  ParticleSettings dust = PuffBurst(kWhite, 1.6f);
  // Without this the dust would also puff whenever the stop is enabled, and not just when the jaws
  // close.
  dust.playOnEnable = false;
  holding.OnEnter([&puff = AddParticles(pad, "Dust", dust)] { puff.Play(); });
}

}  // namespace

void StopCollider::Initialize(Coord cell) {
  _stopCell = cell;
  SetHolding(false);
}

void StopCollider::SetHolding(bool isHolding) {
  _isVehicleEnter = isHolding;
  _animator->SetBool("EnterVehicle", isHolding);
}

// An occupied stop ignores further vehicles, and a vehicle counts only if its own coordinate is
// this cell. One that merely drives over the pad has another coordinate and carries on.
void StopCollider::OnTriggerEnter(Collider& other) {
  Vehicle* vehicle = other.GetNode().FindInParents<Vehicle>();
  if (_isVehicleEnter || !vehicle || vehicle->GetCoord() != _stopCell) return;
  if (vehicle->canEnterStop && !vehicle->isMovingToRock && !vehicle->onGoBackStarted) VehicleEnter(*vehicle, false);
}

void StopCollider::VehicleEnter(Vehicle& vehicle, bool isInit) {
  HoldAgain(vehicle);
  // Exactly where the Oracle takes it to be, whichever way it faces.
  vehicle.ForceAbortMove(vehicle.Board().Data().GetSpawnPos(vehicle.GetCoord()) + vehicle.GetCell().posOffset, isInit);
  if (isInit) return;
  // This has to come before the move check, because CheckStuck does nothing on a level that has
  // already failed.
  StopStuckController::CheckStuck();
  GameManager::Get().CheckMoveFail();
  AudioManager::PlayAudio(AudioType::StopEnter);
}

void StopCollider::HoldAgain(Vehicle& vehicle) {
  // Leaving the old stop comes first, since VehicleExit clears the pointer that is set next. It
  // also removes the old entry, so a vehicle has one entry in the list even if it is caught by the
  // same stop twice.
  if (vehicle.stopCollider) vehicle.stopCollider->VehicleExit(vehicle);
  vehicle.stopCollider = this;
  vehicle.isAnyTimeEnterTheStop = true;
  auto& held = vehicle.Board().Data().vehicleIntoStop;
  // New entries go to the front. CheckStuck walks the list in order and stops at the first stuck
  // vehicle, so this order makes it report the latest one caught.
  held.emplace(held.begin(), vehicle, vehicle.GetCoord());
  SetHolding(true);
}

void StopCollider::VehicleExit(Vehicle& vehicle) {
  vehicle.stopCollider = nullptr;
  std::erase_if(vehicle.Board().Data().vehicleIntoStop, [&](const auto& held) { return held.first == &vehicle; });
  SetHolding(false);
  AudioManager::PlayAudio(AudioType::StopExit);
}

void Stop::Build(Node& root) {
  // The pad sits half a cell ahead of the root, and Initialize moves the root back by the same
  // half cell. The two cancel out, so the sign and trigger end up at the given position.
  Node& pad = root.AddChild("Pad").SetLocalPosition(kForward * (kCellOffset / 2));
  pad.Add<MeshRenderer>(kSign.Get());
  pad.Add<Collider>(kTrigger, Collider::Trigger);
  pad.AddChild("Word").Add<TextRenderer>("STOP", TextStyle{.size = 1.2f, .weight = 0.05f}).box = {3, 0};
  Animator& animator = root.Add<Animator>();
  AddJaws(pad, animator);
  root.Add<Stop>()._stopCollider = &pad.Add<StopCollider>(&animator);
}

void Stop::Initialize(Coord cell, Vec3 position, int tileRotation) {
  // The rotation has to be set before the position, which is worked out from the node's forward
  // direction. Rotations 2 and 6 give a yaw of 90, and the rest give 0.
  Node& node = GetNode().SetRotation(FromYaw(tileRotation == 2 || tileRotation == 6 ? 90 : 0));
  node.SetPosition(position + kUp * kHeight - node.Forward() * (kCellOffset / 2));
  // Sets the overall rotation after the root has turned, so the word reads the same way for both
  // yaws.
  node.FindChild("Pad/Word")->SetEuler({90, 0, 0});
  _stopCollider->Initialize(cell);
}

}  // namespace lark::gameplay
