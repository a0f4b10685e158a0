/*
 * Turns the tiles of a level into cells and then settles what depends on more than one tile.
 * LayTile writes a tile's own cell and adds to the shared lists of roundabouts, rail corners, car
 * jumpers and pedestrians; the later passes in the constructor read the result, so they run once
 * the tiles are all laid. Moving or swapping vehicles changes cells only. The map of cells covered
 * by vehicle bodies stays as it was until ReGenerateNeighbourMap rebuilds it.
 */
#include "gameplay/board/grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "gameplay/board/road_types.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {
namespace {

// In the order of RoundaboutLayout::sideColors, since ExitOf uses a colour's index there to pick
// the side here: index 2 is Left.
constexpr std::array kRoundaboutSides = {VehicleAlignment::Up, VehicleAlignment::Down, VehicleAlignment::Left,
                                         VehicleAlignment::Right};

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

template <typename Record, typename Key>
Record& FindOrAdd(std::vector<Record>& records, Key Record::* field, Key key) {
  // A linear search by key. The reference returned is good until the next record is added to the
  // same list, which may move its elements.
  const auto found = std::ranges::find(records, key, field);
  if (found != records.end()) return *found;
  records.emplace_back().*field = key;
  return records.back();
}

void LayVehicle(Cell& cell, const Tile& tile) {
  const VehicleType type = GetVehicleType(tile.code);
  cell.SetVehicleData(type, GetVehicleDirection(tile.code), GetVehicleAlignment(tile.rotation));
  // Other types get -1 whatever their tile says. A tram's group goes into its route rules below
  // instead.
  cell.vehicleGroupID = type == VehicleType::Transporter || type == VehicleType::TransporterCar ? tile.group : -1;
  cell.bombCountdown = tile.moveCount;
  // Cleared first, so that a vehicle laid on a cell that already had one doesn't inherit its
  // rules.
  cell.routeRules = {};
  if (type == VehicleType::RoundaboutCar) cell.routeRules.exitColor = LowerCase(tile.color);
  if (type == VehicleType::TramCar) cell.routeRules.railGroup = tile.group;
}

void LayRoundabout(Grid& grid, const Tile& tile) {
  RoundaboutLayout layout{.center = tile.coord};
  for (size_t side = 0; side < layout.sideColors.size(); ++side) {
    const std::string color = LowerCase(tile.sideColors[side]);
    // ExitOf searches the layout while it is being filled, so it finds the colours of earlier
    // sides. Sides still to come are empty, and an empty colour is turned away before the search.
    if (color.empty() || layout.ExitOf(color)) throw LevelError("Each side needs a colour of its own");
    layout.sideColors[side] = color;
  }
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      const bool isCorner = x != 0 && y != 0;
      // At throws off the board, so a centre on the border is refused. The centre cell itself gets
      // AllRoundabout like the four sides.
      grid.At(tile.coord + Coord{x, y}).tileType = isCorner ? TileType::RoundaboutCorner : TileType::AllRoundabout;
    }
  }
  grid.roundabouts.push_back(std::move(layout));
}

void LayCarJumperTile(Grid& grid, Cell& cell, const Tile& tile) {
  for (const int id : tile.carJumperIds) {
    // A vehicle already in the cell makes it a platform of the jumper; without one it is part of
    // the button. The vehicle's tile therefore has to come before the jumper's in the file.
    if (cell.hasVehicle) {
      cell.pairIndex.push_back(id);
    } else {
      FindOrAdd(grid.carJumpers, &CarJumperElementData::id, id).cells.push_back(tile.coord);
    }
  }
}

void LayTile(Grid& grid, const Tile& tile) {
  Cell& cell = grid.At(tile.coord);
  const TileType type = tile.Type();
  if (type == TileType::Empty) return;
  // With several tiles on one cell the last sets the type, while what earlier ones stored in other
  // fields, such as the vehicle, remains.
  cell.tileType = type;
  switch (type) {
    case TileType::Road:
      cell.rotation = tile.rotation;
      cell.roadName = tile.code;
      break;
    case TileType::Vehicle:
    case TileType::Roundabout:
      LayVehicle(cell, tile);
      break;
    case TileType::Obstacle:
      cell.hasObstacle = true;
      break;
    case TileType::Press:
      cell.isPressRaised = tile.IsRaisedPress();
      break;
    case TileType::CarConstruction:
      cell.detour = GetVehicleAlignment(tile.rotation);
      break;
    case TileType::AllRoundabout:
      LayRoundabout(grid, tile);
      break;
    case TileType::RailRoad:
      // A second rail tile on the same cell replaces the group and order of the first instead of
      // adding a corner.
      FindOrAdd(grid.railCorners, &RailCorner::coord, tile.coord) = {tile.coord, tile.group, tile.order};
      break;
    case TileType::Pedestrian: {
      // The two ends of a walk are separate tiles that meet in one record through their id, in
      // whichever order they come.
      PedestrianData& walk = FindOrAdd(grid.pedestrians, &PedestrianData::id, tile.pedestrianId);
      (tile.code == "PS" ? walk.start : walk.end) = tile.coord;
      break;
    }
    case TileType::TrafficLight:
      for (const Coord covered : tile.LightCells()) grid.At(covered).hasTrafficLight = true;
      break;
    case TileType::Environment:
      if (!FindProp(tile.code)) throw LevelError("There is no such prop");
      break;
    case TileType::CarJumper:
    case TileType::CarJumperCar:
      LayCarJumperTile(grid, cell, tile);
      break;
    default:
      break;
  }
}

void LinkCarJumpers(Grid& grid) {
  for (const Cell& cell : grid.Cells()) {
    for (const int id : cell.pairIndex) {
      // Cell order, not file order, decides which platform is the first. An id without a button
      // gets a record here too, with no button cells; PlaceCarJumpers passes over it.
      CarJumperElementData& jumper = FindOrAdd(grid.carJumpers, &CarJumperElementData::id, id);
      (jumper.targetCell1 ? jumper.targetCell2 : jumper.targetCell1) = cell.coord;
    }
  }
}

void RequireTransporters(const Grid& grid) {
  // Runs after laying because a car's tile may come before that of its transporter.
  for (const Cell& car : grid.Cells()) {
    if (car.vehicleType != VehicleType::TransporterCar) continue;
    const auto carries = [&](const Cell& cell) {
      return cell.vehicleType == VehicleType::Transporter && cell.vehicleGroupID == car.vehicleGroupID;
    };
    if (std::ranges::none_of(grid.Cells(), carries)) {
      throw LevelError(fmt::format("The car at {} has no transporter of its group", car.coord.ToString()));
    }
  }
}

}  // namespace

bool RoundaboutLayout::IsOnRing(Coord coord) const {
  const Coord offset = coord - center;
  // The larger of the two distances makes the ring a square: offset (1, -1) gives 1 and is on it,
  // the centre gives 0 and (2, 0) gives 2.
  return std::max(std::abs(offset.x), std::abs(offset.y)) == 1;
}

std::optional<VehicleAlignment> RoundaboutLayout::ExitOf(std::string_view color) const {
  const auto found = std::ranges::find(sideColors, color);
  if (found == sideColors.end()) return std::nullopt;
  // The colour has to be in lower case already, as the sides are stored that way and compared
  // exactly.
  return kRoundaboutSides.at(found - sideColors.begin());
}

std::vector<Coord> PedestrianData::Crossing() const {
  const Coord span = end - start;
  const Coord step{std::clamp(span.x, -1, 1), std::clamp(span.y, -1, 1)};
  std::vector<Coord> cells;
  // From (2, 1) to (2, 5) the step is (0, 1) and the cells are (2, 2), (2, 3) and (2, 4). Ends
  // that touch or coincide give an empty list.
  for (int i = 1; i < std::max(std::abs(span.x), std::abs(span.y)); ++i) cells.push_back(start + step * i);
  return cells;
}

Grid::Grid(const LevelFile& level) : _width(level.width), _height(level.height) {
  // Checked before the sides are multiplied and used to reserve memory.
  if (std::min(_width, _height) < 1 || std::max(_width, _height) > LevelFile::kMaxSide) {
    throw LevelError(
        fmt::format("A board of {} by {} is not 1 to {} cells a side", _width, _height, LevelFile::kMaxSide));
  }
  _cells.reserve(static_cast<size_t>(_width * _height));
  for (int x = 0; x < _width; ++x) {
    // The nesting has to match IndexOf, which computes x * height + y: on a board 5 high, cell (2,
    // 3) is number 13.
    for (int y = 0; y < _height; ++y) _cells.push_back({.coord = {x, y}, .pos = Coord{x, y}.ToVector3() * kCellOffset});
  }
  for (const Tile& tile : level.tiles) ForTile(tile, [&] { LayTile(*this, tile); });
  AssignRoadTypes(*this);
  LinkCarJumpers(*this);
  RequireTransporters(*this);
  ReGenerateNeighbourMap();
}

void Grid::ThrowOffBoard(Coord coord) { throw LevelError(fmt::format("Cell {} is off the board", coord.ToString())); }

void Grid::ReGenerateNeighbourMap() {
  // Old marks go first, or cells that a vehicle has left would still count as covered.
  for (Cell& cell : _cells) cell.neighborWhoseColliderIsInThisCell.reset();
  for (const Cell& head : _cells) {
    if (!head.hasVehicle) continue;
    for (int behind = 1; behind <= TailLength(head.vehicleType); ++behind) {
      // A head at (3, 3) that faces up with a tail of 2 marks (3, 2) and (3, 1). Find skips the
      // part of a body that reaches off the board. Where two bodies cover one cell, the later head
      // in cell order is kept.
      if (Cell* tail = Find(head.coord - StepOf(head.vehicleAlignment) * behind)) {
        tail->neighborWhoseColliderIsInThisCell = head.coord;
      }
    }
  }
}

void Grid::MoveVehicle(Coord from, Coord to, VehicleAlignment alignment) {
  Cell& source = At(from);
  Cell& target = At(to);
  // Cleared before SetVehicleData, because source and target are the same cell when a vehicle only
  // turns; clearing it last would make that vehicle vanish.
  source.hasVehicle = false;
  target.vehicle = std::exchange(source.vehicle, {});
  target.vehicleGroupID = source.vehicleGroupID;
  target.routeRules = source.routeRules;
  target.SetVehicleData(source.vehicleType, source.vehicleDirection, alignment);
}

void Grid::SwapVehicleData(Coord first, Coord second) {
  Cell& a = At(first);
  Cell& b = At(second);
  std::swap(a.hasVehicle, b.hasVehicle);
  std::swap(a.vehicle, b.vehicle);
  std::swap(a.vehicleDirection, b.vehicleDirection);
  std::swap(a.vehicleAlignment, b.vehicleAlignment);
  std::swap(a.vehicleGroupID, b.vehicleGroupID);
  std::swap(a.routeRules, b.routeRules);
}

const RoundaboutLayout* Grid::FindRoundabout(Coord onRing) const {
  const auto found = std::ranges::find_if(roundabouts, [&](const auto& layout) { return layout.IsOnRing(onRing); });
  return found == roundabouts.end() ? nullptr : &*found;
}

std::vector<const CarJumperElementData*> Grid::GetConnectedCarJumpersForCell(Coord coord) const {
  std::vector<const CarJumperElementData*> connected;
  const auto first = std::ranges::find_if(carJumpers, [&](const auto& jumper) { return jumper.Lifts(coord); });
  if (first == carJumpers.end()) return connected;
  for (const CarJumperElementData& jumper : carJumpers) {
    // Goes one step and no further: with jumpers over platforms 1-2, 2-3 and 3-4, cell 1 yields
    // the first two. The first one found matches itself, so it is included, and an unset target
    // lifts nothing.
    if (jumper.Lifts(first->targetCell1) || jumper.Lifts(first->targetCell2)) connected.push_back(&jumper);
  }
  return connected;
}

}  // namespace lark::gameplay
