// One square of the board. Everything the rules read is a plain value, so a grid can be copied and played without a
// scene; the links to scene objects at the end stay empty then.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "gameplay/board/tile_code.h"

namespace lark::gameplay {

class Obstacle;
class Press;
class Vehicle;

enum class RoadType {
  Straight = 0,
  RoadLine = 1,  // A lane of a road with a middle line.
  ThreeLane = 2,
  FourLane = 3,
  ThreeToDoubleLane = 4,
  RoadLineNoMid = 5,
  Corner = 6,
  RoadEnd = 7,
};

enum class RoadDirection { None = 0, Vertical = 1, Horizontal = 2 };

// What steers a vehicle besides its arrow.
struct RouteRules {
  std::optional<std::string> exitColor;  // A roundabout car leaves the ring at the side of this colour.
  std::optional<int> railGroup;          // A tram follows the rail corners of this group.
};

struct Cell {
  Coord coord;
  Vec3 pos{};  // The centre, without the board's offset.
  TileType tileType = TileType::Empty;

  // The road.
  RoadType roadType = RoadType::Straight;
  RoadDirection roadDirection = RoadDirection::None;
  std::string roadName;                    // The code of the road tile, if the cell has one.
  int rotation = 0;                        // The rotation of that tile.
  std::optional<VehicleAlignment> detour;  // The side on which routes pass a construction area.
  bool hasTrafficLight = false;
  bool hasObstacle = false;
  bool isPressRaised = false;

  // The vehicle whose head stands here, or stood here last.
  bool hasVehicle = false;
  VehicleType vehicleType = VehicleType::NaV;
  VehicleDirection vehicleDirection = VehicleDirection::Straight;
  VehicleAlignment vehicleAlignment = VehicleAlignment::Up;
  Vec3 posOffset{};         // From the cell's centre to the middle of the body.
  int vehicleGroupID = -1;  // Ties a transporter to its cars.
  int bombCountdown = 0;
  RouteRules routeRules;
  std::vector<int> pairIndex;  // The car jumpers that lift this vehicle.
  // The head cell of a vehicle whose body reaches into this cell. It counts only while that cell has its vehicle.
  std::optional<Coord> neighborWhoseColliderIsInThisCell;

  // Links into the scene.
  Ref<Vehicle> vehicle;
  Ref<Obstacle> obstacle;  // Set through SetObstacle.
  Ref<Press> press;
  std::vector<Ref<Vehicle>> passedVehicles;
  std::vector<VehicleAlignment> placedSidewalks;

  bool IsRoad() const { return gameplay::IsRoad(tileType); }
  bool IsRoundabout() const {
    return tileType == TileType::Roundabout || tileType == TileType::AllRoundabout ||
           tileType == TileType::RoundaboutCorner;
  }
  bool IsVerticalRoad() const { return roadType == RoadType::FourLane || roadDirection == RoadDirection::Vertical; }
  bool IsHorizontalRoad() const { return roadType == RoadType::FourLane || roadDirection == RoadDirection::Horizontal; }

  // Parks a vehicle with its head on this cell.
  void SetVehicleData(VehicleType type, VehicleDirection direction, VehicleAlignment alignment);
  // Puts stones on the cell, or takes them off when the link is empty.
  void SetObstacle(Ref<Obstacle> stones) {
    hasObstacle = static_cast<bool>(stones);
    obstacle = stones;
  }
};

// From the centre of a vehicle's head cell to the middle of its body.
Vec3 FootprintOffset(VehicleType type, VehicleAlignment alignment);

}  // namespace lark::gameplay
