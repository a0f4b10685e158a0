/*
 * Finds the road cells on the board's border and lays a stretched road piece outward from each. In
 * a survivor run, cells of the post truck's road get a long trail with clouds, and on boards 0 and
 * 1 also the roadside scenery or the depot; other cells get a side road whose end is handed to
 * LevelRoadEndHandler. Both branches leave the geometry to PlaceTrailingRoad. Scenery and depot
 * are stored in _data, and those fields double as guards, so a second cell of the same road adds
 * no second copy.
 */
#include "gameplay/board/extended_trail_handler.h"

#include "engine/core/random.h"
#include "gameplay/board/road_end_handler.h"
#include "gameplay/models/road_pieces.h"

namespace lark::gameplay {
namespace {

using enum PoolObjectType;
using enum VehicleAlignment;

constexpr int kSideRoadCells = 7;
// A tall window sees further than the side road runs, so in a normal level a second piece takes it out of sight.
constexpr int kOutOfSightCells = 24;
constexpr int kTruckRoadCellsAcross = 61;
constexpr int kTruckRoadCellsUp = 55;
constexpr float kCloudHeight = 50;
constexpr int kRoadsideKinds = 4;
constexpr float kRoadsideZ = 220;
constexpr float kRoadsideShiftX = -2;
constexpr float kDepotZ = 580;

bool IsDoubleRoad(const Cell& cell) { return cell.roadType == RoadType::RoadLine; }

}  // namespace

void LevelRoadExtendedTrailHandler::GenerateExtendedRoads() {
  for (const Cell& cell : _data.grid.Cells()) {
    if (!cell.IsRoad() || !_data.grid.IsEdge(cell.coord)) continue;
    const VehicleAlignment outward = GetOutwardDirection(_data.grid, cell.coord);
    IsOnPostTruckRoad(cell) ? GeneratePostTruckRoad(cell, outward) : GenerateSideRoad(cell, outward);
  }
}

// The columns are tested first, which settles the corners. A cell inside the board would come out
// as Up, so the caller checks IsEdge beforehand.
VehicleAlignment LevelRoadExtendedTrailHandler::GetOutwardDirection(const Grid& grid, Coord edge) {
  if (edge.x == 0) return Left;
  if (edge.x == grid.Width() - 1) return Right;
  return edge.y == 0 ? Down : Up;
}

bool LevelRoadExtendedTrailHandler::IsOnPostTruckRoad(const Cell& cell) const {
  if (!IsSurvivorRun() || !_data.postTruckRoute) return false;
  const Route& route = *_data.postTruckRoute;
  if (cell.coord.y != 0 && route.Contains(cell.coord)) return true;
  // A double road is two cells wide while the route may run through just one of them, so a
  // vertical double cell also counts when its left or right neighbour is on the route.
  return IsDoubleRoad(cell) && cell.roadDirection == RoadDirection::Vertical &&
         (route.Contains(cell.coord + StepOf(Right)) || route.Contains(cell.coord + StepOf(Left)));
}

void LevelRoadExtendedTrailHandler::GenerateSideRoad(const Cell& cell, VehicleAlignment outward) {
  PlaceTrailingRoad(cell, outward, kSideRoadCells);
  // Starts where the first piece stops: with 7 cells skipped, these 24 cover the 8th to the 31st
  // cell beyond the border.
  if (!IsSurvivorRun()) PlaceTrailingRoad(cell, outward, kOutOfSightCells, kSideRoadCells);
  // The road end lies 8 cells out, one past the first piece, and faces back towards the board.
  LevelRoadEndHandler::AddToPostTruckEndRoad({_data.GetSpawnPos(cell.coord + StepOf(outward) * (kSideRoadCells + 1)),
                                              _data.GetSpawnPos(cell.coord), YawOf(Opposite(outward)), cell.roadType});
}

void LevelRoadExtendedTrailHandler::GeneratePostTruckRoad(const Cell& cell, VehicleAlignment outward) {
  const Vec3 position = _data.GetSpawnPos(cell.coord);
  LevelRoadEndHandler::AddProhibitedTile(_data.postTruckPosition, _data.index);
  LevelRoadEndHandler::AddProhibitedTile(position, _data.index);
  if (_data.index == 0 && !_data.roadLeftEnvironment && !_data.roadRightEnvironment) {
    CreateConnectionEnvironments(cell, outward);
  }
  if (_data.index == 1 && !_data.survivorRoadEnd) {
    roadOffset = IsDoubleRoad(cell) ? 20 : 18;
    _data.survivorRoadEnd = Instantiate(SurvivorSuccessArea5, {position.x + roadOffset, 0, kDepotZ});
  }
  // A trail to the left or right has to cover more cells than one up or down, and it takes the
  // other cloud layout.
  const bool across = StepOf(outward).IsHorizontal();
  const Node& trail = PlaceTrailingRoad(cell, outward, across ? kTruckRoadCellsAcross : kTruckRoadCellsUp);
  _data.postTruckRoadClouds =
      Instantiate(across ? CloudsHorizontal : CloudsVertical, trail.Position() + kUp * kCloudHeight);
}

Node& LevelRoadExtendedTrailHandler::PlaceTrailingRoad(const Cell& cell, VehicleAlignment outward, int cells,
                                                       int skipped) {
  const PoolObjectType type = IsSurvivorRun()
                                  ? (IsDoubleRoad(cell) ? TrailingRoadSurvivorDouble : TrailingRoadSurvivorSingle)
                                  : (IsDoubleRoad(cell) ? TrailingRoadDouble : TrailingRoadSingle);
  const Vec3 step = StepOf(outward).ToVector3() * kCellOffset;
  const Vec3 start = _data.GetSpawnPos(cell.coord) + step * static_cast<float>(skipped);
  // The piece's kerb, on its +x, goes on the side of the cell's first sidewalk.
  const float yaw = cell.placedSidewalks.empty() ? 0 : YawOf(cell.placedSidewalks.front()) - 90;
  // The piece is placed by its middle. Seven cells beyond the border have their middle 4 cells
  // out, (7 + 1) / 2; for 24 cells it is 12.5, hence the division by a float.
  Node& trail = Instantiate(type, start + step * ((cells + 1) / 2.0f), yaw);
  trail.SetLocalScale(trail.LocalScale() * Vec3(1, 1, cells));
  trail.Get<ScaleableRoadObject>().Init(cells);
  return trail;
}

void LevelRoadExtendedTrailHandler::CreateConnectionEnvironments(const Cell& cell, VehicleAlignment outward) {
  const int left = Random().Range(0, kRoadsideKinds);
  // A shift of at least one, wrapped at the number of kinds, keeps the two sides different: left 2
  // with a shift of 3 gives right 1.
  const int right = (left + Random().Range(1, kRoadsideKinds)) % kRoadsideKinds;
  const bool across = StepOf(outward).IsHorizontal();
  const auto place = [&](int kind, int cellsRight, float yaw) -> Node& {
    const float x = _data.GetSpawnPos(cell.coord + Coord{cellsRight, 0}).x + kRoadsideShiftX;
    return Instantiate(SurvivorConnectionRoad1 + kind, {x, 0, kRoadsideZ}, across ? 0 : yaw);
  };
  _data.roadLeftEnvironment = place(left, 0, 90);
  // Cells come column by column, so the first cell of a double road to get here is its left one,
  // and two cells to the right is just past the other lane.
  _data.roadRightEnvironment = place(right, IsDoubleRoad(cell) ? 2 : 1, 270);
}

}  // namespace lark::gameplay
