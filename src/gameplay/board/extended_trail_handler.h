// Carries the roads that reach the board's edge on beyond it, for leaving vehicles to drive along. In a survivor run
// the post truck's road runs on to the next board, or to the depot, past houses and under clouds.
#pragma once

#include "gameplay/board/road_generator.h"

namespace lark::gameplay {

class LevelRoadExtendedTrailHandler : public LevelRoadGenerator {
 public:
  using LevelRoadGenerator::LevelRoadGenerator;

  // After the roads, whose sidewalks decide which way round a trail lies, and after the post truck has its route.
  void GenerateExtendedRoads();

  // The way out from a border cell. A corner leaves through its column.
  static VehicleAlignment GetOutwardDirection(const Grid& grid, Coord edge);

  // How far the depot stands to the right of the truck's road, once it is placed.
  float roadOffset = 0;

 private:
  bool IsOnPostTruckRoad(const Cell& cell) const;
  void GenerateSideRoad(const Cell& cell, VehicleAlignment outward);
  void GeneratePostTruckRoad(const Cell& cell, VehicleAlignment outward);
  // Covers `cells` cells, starting `skipped` cells beyond the border.
  Node& PlaceTrailingRoad(const Cell& cell, VehicleAlignment outward, int cells, int skipped = 0);
  void CreateConnectionEnvironments(const Cell& cell, VehicleAlignment outward);
};

}  // namespace lark::gameplay
