// The record of one board in the scene, shared by its builders and the rules, and the base of those builders. A normal
// level has one board at the origin; a survivor run has a second one further up the road.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "gameplay/board/presses.h"
#include "gameplay/board/route.h"

namespace lark::inline engine {
class Node;
}

namespace lark::gameplay {

class AllRoundabout;
class Barrier;
class Bulldozer;
class CarJumper;
class ChargeCar;
class Charger;
class LevelHandler;
class Pedestrian;
class PoolObjectBase;
class PostTruck;
class Stop;
class TrafficLight;
class Transporter;

// The distance along z between the two boards of a survivor run.
inline constexpr float kLevelRadius = 350;

struct LevelGenerationData {
  // Throws LevelError.
  LevelGenerationData(LevelFile level, Vec3 offset, int index);
  // With the grid that the level makes, already built.
  LevelGenerationData(LevelFile level, Grid grid, Vec3 offset, int index);

  // The world position of a cell's centre, or of a point between cells.
  Vec3 GetSpawnPos(Coord coord) const { return offset + coord.ToVector3() * kCellOffset; }
  Vec3 GetSpawnPos(float x, float y) const { return offset + Vec3(x, 0, y) * kCellOffset; }
  // Not bounded by the grid. The cell before column or row 0 still counts as 0.
  Coord GetCoordFromPosition(Vec3 point) const;

  LevelFile levelData;
  Grid grid;
  PressPartners pressPartners = ConnectPresses(levelData);
  Ref<LevelHandler> levelHandler;
  Vec3 offset;
  int index;  // 0, or 1 for the second board of a survivor run.

  std::vector<Ref<Vehicle>> vehicles;        // In grid order; each stays until it has driven off.
  std::vector<Ref<PoolObjectBase>> objects;  // What flies in on a repeated attempt.

  std::vector<Ref<Pedestrian>> pedestrians;
  std::vector<Ref<TrafficLight>> trafficLights;
  std::vector<Ref<Obstacle>> obstacles;
  std::vector<Ref<ChargeCar>> chargeCars;
  std::vector<Ref<CarJumper>> carJumpers;
  std::vector<Ref<Transporter>> transporters;
  std::vector<Ref<Bulldozer>> bulldozers;
  std::vector<Ref<Stop>> stops;
  std::vector<Ref<Press>> presses;
  std::vector<Ref<AllRoundabout>> allRoundabouts;
  std::map<Coord, Ref<Charger>> chargers;
  std::vector<std::pair<Ref<Vehicle>, Coord>> vehicleIntoStop;  // The latest first.

  // The road scenery by cell, for a roundabout to hide.
  std::map<Coord, Ref<Node>> roads;
  std::map<Coord, Ref<Node>> outerSideWalks;
  std::map<Coord, Ref<Node>> roadSideWalks;

  // Boards of a survivor run only.
  Ref<PostTruck> postTruck;
  Ref<Barrier> barrier;
  std::optional<Route> postTruckRoute;
  std::optional<Coord> postTruckCoord;
  Vec3 postTruckPosition{0};
  Ref<Node> roadLeftEnvironment;
  Ref<Node> roadRightEnvironment;
  Ref<Node> survivorRoadEnd;
  Ref<Node> postTruckRoadClouds;  // over the truck's road out of the board
};

class LevelGeneration {
 public:
  explicit LevelGeneration(LevelGenerationData& data) : _data(data) {}

 protected:
  LevelGenerationData& _data;
};

}  // namespace lark::gameplay
