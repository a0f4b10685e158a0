/*
 * Lets a bulldozer clear stones from its route. A click claims the first stones and opens their
 * cell at once; on contact they are lifted onto the blade and ride along. If the bulldozer has to
 * walk back, stones and cell are restored. Once no bulldozer is left alive, the remaining stones
 * crumble.
 */
#include "gameplay/elements/bulldozer.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr Vec3 kScoopPlace{0, 1.5f, 4.1f};
constexpr Vec3 kRaised{-24, 0, 0};
constexpr float kLiftSeconds = 0.2f;

// A clip is named for the side of the stones from which the bulldozer comes.
const char* LiftClip(Vec3 toStones) {
  // The longer axis decides. Stones at an offset of (0.5, 0, 3) lie ahead along z, so the
  // bulldozer comes from below and the "down" clip plays. A tie goes to x.
  if (std::abs(toStones.z) > std::abs(toStones.x)) {
    return toStones.z > 0 ? "bulldozer_liftUp_down" : "bulldozer_liftUp_up";
  }
  return toStones.x > 0 ? "bulldozer_liftUp_left" : "bulldozer_liftUp_right";
}

void Crumble(Obstacle& obstacle) {
  // The dust hangs on the scene root, so it outlasts the stones, and it needs its own removal
  // after a second.
  Node& dust = AddParticles(Scene::Root(), "Dust", PuffBurst(palette::kSand, 2.2f), obstacle.initialPosition).GetNode();
  Delay(dust, 1, [&dust] { dust.Destroy(); });
  obstacle.Disable();
}

}  // namespace

int Bulldozer::GetCount() {
  const GameManager* rules = GameManager::Instance();
  // Can be asked before there is a game or a board, and then answers 0.
  if (!rules || !rules->HasBoard()) return 0;
  const auto isInScene = [](const Ref<Bulldozer>& bulldozer) { return bulldozer && bulldozer->IsActiveAndEnabled(); };
  return static_cast<int>(std::ranges::count_if(rules->GetActiveLevelHandler().Data().bulldozers, isInScene));
}

void Bulldozer::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kWorkCabHeight, -0.6f});
  AddMesh(visual, "Body", models::kBulldozer.Get());
  Node& blade = AddMesh(visual, "Blade", models::kBlade.Get()).GetNode();
  _scoop = &blade.AddChild("Scoop").SetLocalPosition(kScoopPlace);
  ParticleSettings settings = PuffBurst(palette::kSand, 2);
  // The lift clips start the dust; it must not puff whenever the vehicle is switched on.
  settings.playOnEnable = false;
  // Leaves the dust where it was raised while the bulldozer drives on.
  settings.worldSpace = true;
  ParticleSystem& dust = AddParticles(visual, "Dust", settings, kScoopPlace);

  _animation = &blade.Add<Animator>();
  // The four clips move alike. Naming them through LiftClip keeps the names the same as those
  // PickUpObstacle asks for.
  for (const Vec3& toStones : {kForward, -kForward, kRight, -kRight}) {
    _animation->Add(LiftClip(toStones)).Rotate(blade, {{0, 0}, {kLiftSeconds, kRaised, Ease::OutBack}}).At(0, [&dust] {
      dust.Play();
    });
  }
  _animation->Add("bulldozer_liftDown").Rotate(blade, {{0, kRaised}, {0.35f, 0, Ease::OutBounce}});
}

void Bulldozer::Prepare() {
  Vehicle::Prepare();
  // A pooled bulldozer must not start out with the stones of its last use.
  _claimed = _carried = nullptr;
}

void Bulldozer::OnPlaced() { Board().Data().bulldozers.emplace_back(this); }

// One shared cell between this route and what a leaving bulldozer still has to drive is enough to
// hold this one back.
bool Bulldozer::CanMove() const {
  const auto isOnMyRoute = [this](Coord coord) { return GetRoute().Contains(coord); };
  return Vehicle::CanMove() && std::ranges::none_of(Board().Data().bulldozers, [&](const Ref<Bulldozer>& other) {
           return other && other->isLeaving && std::ranges::any_of(other->Movement().RemainingCoords(), isOnMyRoute);
         });
}

bool Bulldozer::IsObstacleInThePath(const Ref<Obstacle>& obstacle) const {
  // Stones further along the route do not count, nor does an empty reference.
  return obstacle && Oracle::GetFirstObstacleInThePath(*this) == obstacle;
}

bool Bulldozer::ObstacleCanBeRemovedOnRoad(const Ref<Obstacle>& obstacle) const {
  return isAlive && IsObstacleInThePath(obstacle) && !Oracle::IsCrashPredictedForVehicles(*this);
}

void Bulldozer::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  // The base may have decided on a mere move to a stop, which claims nothing.
  if (isMovingToStop) return;
  // With a crash ahead the stones may never be reached, so their cell stays an obstacle.
  if (!crashPredicted) ClaimFirstObstacle();
  AudioManager::PlayAudio(AudioType::BulldozerEngine);
}

void Bulldozer::ClaimFirstObstacle() {
  for (const Coord coord : GetRoute().coords) {
    Cell& cell = Board().Data().grid.At(coord);
    if (!cell.obstacle) continue;
    _claimed = cell.obstacle;
    // Only the type changes, while the cell goes on pointing to its stones. That is why
    // RestoreObstacle has just the type to put back.
    cell.tileType = TileType::Road;
    _claimed->RemoveObstacleFormCrashMap();
    return;
  }
}

// A leaving bulldozer needs its solid box to meet the stones, whoever else has crashed meanwhile.
void Bulldozer::OnAnyCrashEnded() {
  if (!isLeaving) Vehicle::OnAnyCrashEnded();
}

void Bulldozer::PickUpObstacle(Obstacle& obstacle) {
  // Stones that are already spoken for can be lifted only by the bulldozer that claimed them.
  if (!CanCarryObstacle() || (obstacle.pendingPickedUp && _claimed != &obstacle)) return;
  Node& stones = obstacle.GetNode();
  isMovingToRock = false;
  _carried = obstacle;
  // Kept so that ReleaseObstacle can hang the stones back where they were.
  _parentOfCarried = stones.Parent();
  obstacle.SetColliderEnabled(false);
  _animation->Play(LiftClip(stones.Position() - GetNode().Position()));
  stones.SetParent(*_scoop);
  AddContainedPoolObject(obstacle);
  // Slides the stones into the scoop in the time the blade takes to rise. The tween is kept
  // because a release may have to cut it short.
  _seating = Tween(this).MoveLocal(stones, Vec3(0), kLiftSeconds);
}

void Bulldozer::OnWalkBackComplete() {
  // A crash can come before the stones are reached. Nothing is carried then, but the claim has
  // already opened the cell, so it has to be undone as well.
  const Ref<Obstacle> taken = _carried ? _carried : _claimed;
  if (_carried) ReleaseObstacle();
  _claimed = nullptr;
  // Ahead of the base, whose events let others look at the board.
  if (taken && !taken->IsReadyToReuse()) RestoreObstacle(*taken);
  Vehicle::OnWalkBackComplete();
}

void Bulldozer::ReleaseObstacle() {
  // Needs carried stones; the caller checks. The member is emptied at once, so they cannot be
  // released twice.
  Obstacle& obstacle = *std::exchange(_carried, nullptr);
  // A running tween would go on pulling the stones to the origin of their old parent.
  _seating.Kill();
  _animation->Play("bulldozer_liftDown");
  // The blade comes down in any case, but stones that have gone back to the pool are no longer
  // this bulldozer's to move.
  if (obstacle.IsReadyToReuse()) return;
  obstacle.GetNode().SetParent(*_parentOfCarried);
  // Set after the change of parent, which would otherwise leave the stones placed or scaled by the
  // blade.
  obstacle.GetNode().SetPosition(obstacle.initialPosition).SetRotation(FromYaw(0)).SetLocalScale(1);
  obstacle.Reset();
}

void Bulldozer::RestoreObstacle(Obstacle& obstacle) {
  // Undoes the claim: the cell blocks again.
  Board().Data().grid.At(obstacle.initialCell).tileType = TileType::Obstacle;
  obstacle.SetColliderEnabled(true);
}

void Bulldozer::DestinationOver() {
  const LevelGenerationData& board = Board().Data();
  if (std::ranges::none_of(board.bulldozers, [](const Ref<Bulldozer>& other) { return other && other->isAlive; })) {
    // Walks a copy, so the loop holds even if disabling stones changes the board's list.
    for (const Ref<Obstacle>& obstacle : std::vector(board.obstacles)) {
      // Those that are pending leave on a blade, or have gone already.
      if (obstacle && !obstacle->pendingPickedUp) Crumble(*obstacle);
    }
  }
  // Last, so that its stuck check does not count stones that are about to go.
  Vehicle::DestinationOver();
}

}  // namespace lark::gameplay
