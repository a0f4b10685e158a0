/*
 * Builds a tram and lays the visible track of its line. On placement the tram takes its rail group
 * from its cell; the group picks the meshes of both car and track and the height of the rails. The
 * track comes out of the pool once, from the route the tram has then. Sparks belong to the drive:
 * a tap switches them on, and a finished walk back or an aborted move switches them off.
 */
#include "gameplay/elements/tram_car.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/board/tram_track.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr float kTramRouteVisualYOffset = 0.1f;
// Lines that cross lie at different heights, or they would flicker.
constexpr float kHeightStep = 0.04f;
constexpr int kHeights = 5;
// Beyond a board's longest side, so that the track runs off the screen on every board.
constexpr int kTrackPastTheBoard = 5;

// By TrackPiece::Shape.
constexpr std::array kPieces = {models::TramPiece::Straight, models::TramPiece::Corner, models::TramPiece::Start};

ParticleSettings Sparks() {
  return {.sprite = "particles/sparkle",
          .colors = {kWhite, palette::kLemon, palette::kSky},
          .ratePerUnit = 1.4f,
          .loop = true,
          .lifetime = {0.25f, 0.5f},
          .area = {3, 0, 0},
          .speed = {2, 7},
          .worldSpace = true,
          .size = {1, 1.9f},
          .endSize = 0.2f};
}

}  // namespace

void RailRoad::Build() { meshRenderer = &GetNode().Add<MeshRenderer>(); }

void TramCar::Build() {
  Node& visual = BuildVehicle(*this, ArrowPlace{models::kTramRoofHeight, 0.85f});
  _body = &AddMesh(visual, "Body", nullptr);
  _sparks = &AddParticles(visual, "Sparks", Sparks(), {0, 3.2f, -2.7f}).GetNode();
  _sparks->SetActive(false);
}

void TramCar::OnPlaced() {
  // The group must be read before the two calls below, which both use it. The cell has to carry a
  // rail group, since value() accepts no empty one.
  _group = GetCell().routeRules.railGroup.value();
  _body->mesh = models::TramMesh(models::TramPiece::Car, _group);
  GenerateTramRouteVisual();
}

void TramCar::GenerateTramRouteVisual() const {
  const Grid& grid = Board().Data().grid;
  // The extra length is counted from the longer side: on a board of 10 by 14 cells it is 14 + 5 =
  // 19.
  const std::vector<TrackPiece> track =
      LayTrack(GetRoute(), std::max(grid.Width(), grid.Height()) + kTrackPastTheBoard);
  if (track.empty()) Log::Warn("Route must contain at least 2 points.");
  // Group 2 lies at 0.1 + 0.04 * 2 = 0.18. Group 7 gets the same height, as only five heights are
  // in turn; abs keeps a negative group from sinking below the base height.
  const float height = kTramRouteVisualYOffset + kHeightStep * std::abs(_group % kHeights);
  for (const TrackPiece& piece : track) {
    const Cell* cell = grid.Find(piece.coord);
    // Track beyond the edge has no cell, so the pointer is tested before the tile type is read.
    if (cell && cell->tileType == TileType::Stop) continue;  // Its sign must stay readable.
    const Vec3 position = Board().Data().GetSpawnPos(piece.coord) + kUp * height;
    Node& rail = PoolManager::GetPoolObject(PoolObjectType::RailRoad, position, FromYaw(piece.yaw));
    rail.Get<RailRoad>().meshRenderer->mesh = models::TramMesh(kPieces.at(piece.shape), _group);
  }
}

void TramCar::OnThisVehicleClicked(bool crashPredicted) {
  Vehicle::OnThisVehicleClicked(crashPredicted);
  // The sparks go on whether or not a crash is predicted; ForceAbortMove and OnWalkBackComplete
  // are what end them.
  _sparks->SetActive(true);
  AudioManager::PlayAudio(AudioType::TramCar);
}

void TramCar::OnWalkBackComplete() {
  Vehicle::OnWalkBackComplete();
  _sparks->SetActive(false);
}

void TramCar::ForceAbortMove(Vec3 stopPosition, bool isInit) {
  Vehicle::ForceAbortMove(stopPosition, isInit);
  _sparks->SetActive(false);
}

}  // namespace lark::gameplay
