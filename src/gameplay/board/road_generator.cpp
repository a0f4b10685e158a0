/*
 * Lays the sidewalks, road surface and middle signs of a board by comparing each cell with its
 * four neighbours. GenerateRoads first fits the shaped sidewalk pieces, then fills the sides still
 * open with straight ones, and lays the road last. The passes work together through
 * placedSidewalks, which holds the sides of a road cell that are already taken, so their order
 * decides which piece a side gets. Scenery that may have to be hidden later is recorded by cell in
 * _data.
 */
#include "gameplay/board/road_generator.h"

#include <algorithm>

#include "framework/levels/game_controller_data.h"
#include "gameplay/models/road_pieces.h"
#include "gameplay/pool/pool_manager.h"

namespace lark::gameplay {

using enum PoolObjectType;
using enum VehicleAlignment;

// A sidewalk piece, and the sides of its cell on which road and other cells have to meet.
struct LevelRoadGenerator::Pattern {
  PoolObjectType piece;
  std::vector<VehicleAlignment> sides;
  float yaw;
};

namespace {

bool IsCovered(const Cell& cell, VehicleAlignment side) { return std::ranges::count(cell.placedSidewalks, side) > 0; }

// A roundabout brings its own kerbs.
bool IsUnderRoundabout(const Cell& cell) {
  return cell.tileType == TileType::AllRoundabout || cell.tileType == TileType::RoundaboutCorner;
}

}  // namespace

void LevelRoadGenerator::GenerateRoads() {
  const bool survivor = IsSurvivorRun();
  const auto deadEnd = survivor ? SidewalkOutPrefabSurvivor : SidewalkOutPrefab;
  const auto bend = survivor ? SidewalkCornerPrefabSurvivor : SidewalkCornerPrefab;
  const auto island = survivor ? SidewalkOuterCirclePrefabSurvivor : SidewalkOuterCirclePrefab;
  const auto cape = survivor ? SidewalkOuterThreeSidePrefabSurvivor : SidewalkOuterThreeSidePrefab;
  const auto turn = survivor ? SidewalkOuterTurnPrefabSurvivor : SidewalkOuterTurnPrefab;

  // Each pass covers the whole board before the next begins, and the first piece to claim a side keeps it.
  const auto pass = [this](auto place, const std::vector<Pattern>& patterns) {
    for (Cell& cell : _data.grid.Cells()) {
      for (const Pattern& pattern : patterns) (this->*place)(cell, pattern);
    }
  };
  const auto onRoad = &LevelRoadGenerator::PlaceOnRoad;
  const auto besideRoad = &LevelRoadGenerator::PlaceBesideRoad;
  // Patterns with more sides go first, because a cell that fits three sides also fits two of them.
  // With other ground above, left and right, the dead end claims all three, and the bends then
  // fail on a covered side. Were the bends first, one would take two sides and leave the third to
  // a straight piece.
  pass(onRoad, {{deadEnd, {Up, Left, Right}, 0},
                {deadEnd, {Left, Down, Right}, 180},
                {deadEnd, {Down, Right, Up}, 90},
                {deadEnd, {Left, Up, Down}, 270}});
  pass(onRoad, {{bend, {Up, Left}, 270}, {bend, {Left, Down}, 180}, {bend, {Down, Right}, 90}, {bend, {Right, Up}, 0}});
  // The same rule holds beside the road: four sides, then three, then two. These passes also
  // respect the sides that the road cells claimed above.
  pass(besideRoad, {{island, {Up, Right, Down, Left}, 0}});
  pass(besideRoad, {{cape, {Up, Right, Down}, 90},
                    {cape, {Right, Down, Left}, 180},
                    {cape, {Down, Left, Up}, 270},
                    {cape, {Left, Up, Right}, 0}});
  pass(besideRoad,
       {{turn, {Up, Right}, 180}, {turn, {Right, Down}, 270}, {turn, {Down, Left}, 0}, {turn, {Left, Up}, 90}});

  for (Cell& cell : _data.grid.Cells()) {
    // This runs after all the shaped pieces, so straight ones fill only what those left open.
    if (!cell.IsRoad() || IsUnderRoundabout(cell)) continue;
    ProcessRoadSidewalks(cell);
  }
  for (const Cell& cell : _data.grid.Cells()) {
    if (cell.IsRoad()) PlaceRoad(cell);
  }
}

void LevelRoadGenerator::ProcessMiddleSigns() {
  for (const Cell& cell : _data.grid.Cells()) ProcessMiddleSign(cell, _data.GetSpawnPos(cell.coord));
}

void LevelRoadGenerator::ProcessMiddleSign(const Cell& centerCell, Vec3 position) {
  if (!centerCell.IsRoad() || centerCell.roadType != RoadType::RoadLine) return;
  const int rotation = centerCell.rotation;
  // The sign sits on the edge between two cells, half a cell from the centre. Rotations 0, 2 and 6
  // give the side directly; every other one counts as Down.
  const VehicleAlignment side = rotation == 0 || rotation == 2 || rotation == 6 ? GetVehicleAlignment(rotation) : Down;
  Instantiate(RoadMid, position + StepOf(side).ToVector3() * (kCellOffset / 2),
              centerCell.roadDirection == RoadDirection::Horizontal ? 90 : 0);
}

bool LevelRoadGenerator::IsSurvivorRun() { return GameControllerData::GetActiveGameType() == GameType::SurvivorMode; }

Node& LevelRoadGenerator::Instantiate(PoolObjectType type, Vec3 position, float yaw) {
  return PoolManager::GetPoolObject(type, position, FromYaw(yaw));
}

void LevelRoadGenerator::PlaceOnRoad(Cell& cell, const Pattern& pattern) {
  const auto fits = [&](VehicleAlignment side) {
    const Cell* neighbor = _data.grid.Find(cell.coord + StepOf(side));
    // A side at the border of the grid has no neighbour and never fits, so a road that runs off
    // the board stays open there.
    return neighbor && !neighbor->IsRoad() && !IsCovered(cell, side);
  };
  if (!cell.IsRoad() || !std::ranges::all_of(pattern.sides, fits)) return;
  // Under a roundabout no piece is placed, yet the sides are still claimed below, so the passes
  // beside the road do not put one against them.
  if (!IsUnderRoundabout(cell)) Instantiate(pattern.piece, _data.GetSpawnPos(cell.coord), pattern.yaw);
  cell.placedSidewalks.insert(cell.placedSidewalks.end(), pattern.sides.begin(), pattern.sides.end());
}

void LevelRoadGenerator::PlaceBesideRoad(const Cell& cell, const Pattern& pattern) {
  const auto fits = [&](VehicleAlignment side) {
    const Cell* road = _data.grid.Find(cell.coord + StepOf(side));
    // The claim is looked up on the road cell, on the side that faces back to this one.
    return road && road->IsRoad() && road->tileType != TileType::RoundaboutCorner && !IsCovered(*road, Opposite(side));
  };
  if (cell.IsRoad() || !std::ranges::all_of(pattern.sides, fits)) return;
  _data.outerSideWalks[cell.coord] = Instantiate(pattern.piece, _data.GetSpawnPos(cell.coord), pattern.yaw);
  for (const VehicleAlignment side : pattern.sides) {
    // A piece whose pattern includes Up claims the Down side of the road above it. Without this,
    // that road cell would get a straight sidewalk on the same edge.
    _data.grid.At(cell.coord + StepOf(side)).placedSidewalks.push_back(Opposite(side));
  }
}

void LevelRoadGenerator::ProcessRoadSidewalks(Cell& cell) {
  const auto piece = IsSurvivorRun() ? SidewalkStraightPrefabSurvivor : SidewalkStraightPrefab;
  for (const VehicleAlignment side : {Left, Right, Up, Down}) {
    const Cell* neighbor = _data.grid.Find(cell.coord + StepOf(side));
    if (!neighbor) continue;
    // A roundabout corner as neighbour gets a straight piece in any case, even if it is a road or
    // the side is already claimed. Otherwise the piece is for an unclaimed side with no road
    // beyond it.
    if (neighbor->tileType != TileType::RoundaboutCorner && (neighbor->IsRoad() || IsCovered(cell, side))) continue;
    // The piece is turned to face away from its side: one on the left edge gets the yaw of Right.
    _data.roadSideWalks[cell.coord] = Instantiate(piece, _data.GetSpawnPos(cell.coord), YawOf(Opposite(side)));
    cell.placedSidewalks.push_back(side);
  }
}

void LevelRoadGenerator::PlaceRoad(const Cell& cell) {
  // Cells under a roundabout get a road as well; the entry in roads is what lets it be hidden
  // later.
  Node& road = Instantiate(IsSurvivorRun() ? RoadSurvivor : Road, _data.GetSpawnPos(cell.coord));
  _data.roads[cell.coord] = road;
  // Crosswalks are left without dashes even on a straight road.
  if (cell.roadType == RoadType::Straight && cell.tileType != TileType::Crosswalk) {
    road.Get<RoadPiece>().ShowDashes(cell.IsHorizontalRoad() ? 90 : 0);
  }
}

}  // namespace lark::gameplay
