// In a survivor run the side roads stop in sight, and each needs an end. The boards report their trails and the post
// truck's road as they are built; once both stand, the ends are placed, one for each group of neighbouring lanes and
// none on the truck's road.
#pragma once

#include <vector>

#include "gameplay/board/cell.h"

namespace lark::gameplay {

class LevelRoadEndHandler {
 public:
  struct RoadEnd {
    Vec3 center;             // The far end of the trail, or the middle of those that were joined.
    Vec3 edgeStartPosition;  // The first border cell.
    float yaw;
    RoadType roadType;
    int jointDataCount = 1;
  };

  // Before the scene's first board is built.
  static void Clear();
  static void AddToPostTruckEndRoad(const RoadEnd& candidate);
  // Stretches the truck's road to this point, or starts a new stretch if none is in line with it.
  static void AddProhibitedTile(Vec3 spawnPos, int stageIndex);
  static bool IsPositionEmpty(Vec3 position);

  static std::vector<RoadEnd> ProcessEndRoads();
  // After the last board is built.
  static void GenerateRoadEnds();
};

}  // namespace lark::gameplay
