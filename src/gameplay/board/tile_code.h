// The short codes by which a level file names its tiles, such as "R" for a road or "VUL" for a car that makes a U-turn
// to the left. Codes are read in any letter case.
#pragma once

#include <stdexcept>
#include <string_view>

#include "gameplay/board/coord.h"

namespace lark::gameplay {

// A level file that cannot be played. The message gives the reason.
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a cell holds. Values below 100 are kinds of road.
enum class TileType {
  Road = 0,
  Vehicle = 1,
  Obstacle = 2,
  Crosswalk = 3,
  CarJumperCar = 4,
  CarConstruction = 5,
  AllRoundabout = 6,  // The centre or the middle of a side of a roundabout.
  Roundabout = 7,     // A parked roundabout car.
  RoundaboutCorner = 8,
  Charger = 9,
  RailRoad = 10,
  Stop = 11,
  Press = 12,
  Pedestrian = 100,
  TrafficLight = 101,
  CarJumper = 102,
  Environment = 103,
  Empty = 104,
};

constexpr bool IsRoad(TileType type) { return static_cast<int>(type) < 100; }
// Whether the cell holds anything but plain road or nothing.
constexpr bool IsNotRoad(TileType type) { return type != TileType::Road && type != TileType::Empty; }

enum class VehicleType {
  NaV = 0,
  Car = 1,
  Truck = 2,
  Bulldozer = 3,
  BombCar = 4,
  IceTruck = 5,
  PostTruck = 6,
  Transporter = 7,
  TransporterCar = 8,
  ThreeTurnCar = 9,
  ZigZagCar = 10,
  RoundaboutCar = 12,
  ChargeCar = 13,
  TramCar = 14,
};

// How many cells behind its own a parked vehicle covers.
constexpr int TailLength(VehicleType type) {
  return type == VehicleType::Truck || type == VehicleType::Transporter ? 2 : 1;
}

// The turns a vehicle takes on its way out, as its arrow shows them.
enum class VehicleDirection {
  Straight = 0,
  Left = 1,
  Right = 2,
  ULeft = 3,
  URight = 4,
  ZigZagLeft = 5,
  ZigZagRight = 6,
  ThreeTurnLeft = 7,
  ThreeTurnRight = 8,
};

// An unknown code is Empty.
TileType GetTileType(std::string_view code);

// For the code of a Vehicle or Roundabout tile. Both throw LevelError for a code they do not know.
VehicleType GetVehicleType(std::string_view code);
VehicleDirection GetVehicleDirection(std::string_view code);

// A tile's rotation counts steps of 45 degrees clockwise from up. Throws LevelError unless it is 0, 2, 4 or 6.
VehicleAlignment GetVehicleAlignment(int rotation);
int RotationOf(VehicleAlignment alignment);

// The yaw of a prop. Its front faces against the tile's rotation unless it is reversed.
float GetEnvironmentRotation(int rotation, bool isReversed);

}  // namespace lark::gameplay
