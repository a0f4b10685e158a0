/*
 * Looks for a held vehicle whose path is stuck, fails the level for it and tints the vehicles of
 * the pretended crash. CheckStuck gathers the living vehicles' routes and passes the first stuck
 * vehicle to ProcessStuck, which starts the filming, blocks input, and schedules the crash for
 * when the fail delay has run out. The isFail flag links that delayed step to OnRevived. The tint
 * keeps the original colours in state of its own, so they can be put back at any time.
 */
#include "gameplay/elements/stop_stuck_controller.h"

#include "engine/render/mesh_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/board/stuck.h"
#include "gameplay/elements/press.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

constexpr float kFailDelay = 0.5f;
constexpr float kTintLeadSeconds = 0.1f;
constexpr float kSecondsPerCell = 0.3f;
constexpr float kLongestLoopSeconds = 2;

constexpr Color kTint = Rgb(0xffb0a8);
constexpr Color kGlow = Rgb(0xff2a1f, 0.6f);
constexpr float kTintSeconds = 0.35f;

// Only one pretended crash plays at a time.
struct TintState {
  // The colours a mesh had before the tint, kept so that they can be restored exactly.
  struct Paint {
    Ref<MeshRenderer> mesh;
    Color tint;
    Color flash;
  };
  Ref<Vehicle> self, other;
  std::vector<Paint> paints;
  Tween tween;
};

// Opens the press in front of the real blocker, so that the pretended crash does not drive through it.
void ClearCrashRoutePresses(const Vehicle& vehicle) {
  const Grid& grid = vehicle.Board().Data().grid;
  const Blocker blocker = FindFirstBlocker(grid, vehicle.GetRoute(), {.obstacles = false, .stops = false});
  // Only a press that is the very first blocker on the route is opened. Behind any other blocker
  // it is left alone.
  if (blocker.type == TileType::Press) grid.At(blocker.coord).press->PretendClicked();
}

void ProcessStuck(Vehicle& vehicle) {
  StopStuckController::Get().stuckVehicle = vehicle;
  // Must be set before the delay below, which reads it to decide whether the crash still plays.
  StopStuckController::Get().isFail = true;
  StopManager::Instance()->FilmStuckVehicle(vehicle);
  InputController::SetInputEnabled(false);
  GameManager::Get().LevelFail(false, true, kFailDelay);
  DelayUnscaled(vehicle, kFailDelay, [&vehicle] {
    // A revive within the half second of delay clears isFail, and the crash is then dropped.
    if (!StopStuckController::Get().isFail) return;
    ClearCrashRoutePresses(vehicle);
    vehicle.Movement().PretendStuckCrashAnimation(kTintLeadSeconds, kSecondsPerCell, kLongestLoopSeconds);
  });
  GameManager::Get().stats.OnStopStuck(vehicle.Id());
}

}  // namespace

void StopStuckController::CheckStuck() {
  const GameManager& rules = GameManager::Get();
  // A revive for another reason would not end the pretended crash.
  if (rules.IsLevelFailed() || rules.IsLevelWon() || rules.IsLeavingScene()) return;
  const LevelGenerationData& board = rules.GetActiveLevelHandler().Data();
  if (board.vehicleIntoStop.empty()) return;

  // Holds pointers to the vehicles' own routes, so the list is good only for this check and must
  // not be kept.
  std::vector<RoutedVehicle> inPlay;
  for (const Ref<Vehicle>& vehicle : board.vehicles) {
    if (vehicle && vehicle->isAlive) inPlay.push_back({vehicle->Type(), &vehicle->GetRoute()});
  }
  for (const auto& [vehicle, cell] : board.vehicleIntoStop) {
    // Returning here means that one check fails the level for one vehicle at most, however many
    // are stuck.
    if (vehicle && IsVehiclePathStuck(board.grid, inPlay, cell)) return ProcessStuck(*vehicle);
  }
}

void StopStuckController::OnRevived() {
  Get().isFail = Get().isPretendCrashAnimationPlayed = false;
  StopManager::Instance()->StopFilming();
}

void StopStuckColorAnimation::PlayCrashTintLerpOnly(Vehicle& self, Vehicle* other) {
  // Restores any earlier tint before the colours are recorded. Otherwise a half-tinted colour
  // would be saved as the original and would stay on the mesh for good.
  CompleteAndFinishAll();
  TintState& state = RunState<TintState>() = {.self = self, .other = other};
  for (const Vehicle* vehicle : {&self, other}) {
    if (!vehicle) continue;
    for (MeshRenderer* mesh : vehicle->GetNode().FindAllInChildren<MeshRenderer>()) {
      state.paints.push_back({mesh, mesh->tint, mesh->flash});
    }
  }
  // The tween has its own copy of the list and skips meshes that have gone since. Halfway, at t =
  // 0.5, the glow's alpha is 0.6 * 0.5 = 0.3 and the tint is midway to its product with kTint.
  state.tween = Tween(self).Value(0.f, 1.f, kTintSeconds, [paints = state.paints](float t) {
    for (const TintState::Paint& paint : paints) {
      if (!paint.mesh) continue;
      paint.mesh->tint = Lerp(paint.tint, paint.tint * kTint, t);
      paint.mesh->flash = kGlow.WithAlpha(kGlow.a * t);
    }
  });
}

void StopStuckColorAnimation::ResetToOriginalColors(Vehicle& vehicle) {
  const TintState& state = RunState<TintState>();
  // Either vehicle of the pair ends the tint for both. A vehicle that is not part of it changes
  // nothing.
  if (state.self == &vehicle || state.other == &vehicle) CompleteAndFinishAll();
}

void StopStuckColorAnimation::CompleteAndFinishAll() {
  // Takes the state out and leaves an empty one, so a second call finds nothing to restore.
  const TintState state = std::exchange(RunState<TintState>(), {});
  // The tween has to die before the colours are restored, or its next step would paint over them.
  state.tween.Kill();
  for (const TintState::Paint& paint : state.paints) {
    if (!paint.mesh) continue;
    paint.mesh->tint = paint.tint;
    paint.mesh->flash = paint.flash;
  }
}

}  // namespace lark::gameplay
