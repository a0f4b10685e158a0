// Dresses a board with its road scenery: asphalt on every road cell, sidewalks chosen by the pattern of road and
// other cells, and the middle lines of roads with several lanes.
#pragma once

#include "gameplay/board/level_generation.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

class LevelRoadGenerator : public LevelGeneration {
 public:
  using LevelGeneration::LevelGeneration;

  // Every side of a road cell that faces another kind of cell gets exactly one sidewalk. The cell's placedSidewalks
  // lists those sides in the order in which they were covered.
  void GenerateRoads();
  void ProcessMiddleSigns();
  // The line beside a lane, at this position; nothing for other cells.
  static void ProcessMiddleSign(const Cell& centerCell, Vec3 position);

 protected:
  static bool IsSurvivorRun();
  static Node& Instantiate(PoolObjectType type, Vec3 position, float yaw = 0);

 private:
  struct Pattern;

  void PlaceOnRoad(Cell& cell, const Pattern& pattern);
  void PlaceBesideRoad(const Cell& cell, const Pattern& pattern);
  void ProcessRoadSidewalks(Cell& cell);
  void PlaceRoad(const Cell& cell);
};

}  // namespace lark::gameplay
