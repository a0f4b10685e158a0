/*
 * Takes a pooled object for each road element, sets it at its cell's spawn position, and for most
 * kinds records it in LevelGenerationData and initialises it. Elements that come from one tile go
 * through a table of tile types and functions, which PlaceTiles runs over the tiles in file order.
 * Roundabouts, pedestrians and car jumpers are read from the grid's lists instead, where their
 * several cells are already gathered, so the grid has to be complete before these passes.
 */
#include "gameplay/board/level_elements.h"

#include <span>

#include "engine/core/random.h"
#include "gameplay/elements/all_roundabout.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/elements/charger.h"
#include "gameplay/elements/construction_area.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/press.h"
#include "gameplay/elements/stop.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/pool/pool_manager.h"

namespace lark::gameplay {
namespace {

constexpr float kCrosswalkHeight = 0.1f;
constexpr size_t kBigCarJumperCells = 4;
constexpr float kBigCarJumperScale = 1.5f;

template <class Element>
Element& Take(PoolObjectType type, Vec3 position) {
  // The caller has to name a pool type whose object carries the component it asks for.
  return PoolManager::GetPoolObject(type, position).Get<Element>();
}

void PlaceConstructionArea(LevelGenerationData&, const Tile& tile, Vec3 position) {
  Take<ConstructionArea>(PoolObjectType::ConstructionArea, position).Init(GetVehicleAlignment(tile.rotation));
}

void PlaceObstacle(LevelGenerationData& board, const Tile& tile, Vec3 position) {
  // The looks are addressed by counting on from Obstacle1, so they have to stay together and in
  // sequence in PoolObjectType.
  const PoolObjectType look = PoolObjectType::Obstacle1 + CosmeticRandom().Range(0, Obstacle::kLooks);
  Obstacle& obstacle = Take<Obstacle>(look, position);
  // The same name whichever look was drawn.
  obstacle.GetNode().name = "Stones(Clone)";
  board.obstacles.emplace_back(obstacle);
  obstacle.Init(*board.levelHandler, tile.coord);
}

void PlaceCrosswalk(LevelGenerationData&, const Tile& tile, Vec3 position) {
  // Rotations 2 and 6 are the sideways ones, as in Tile::LightDirection; with others the crosswalk
  // stays unturned.
  const bool isTurned = tile.rotation == 2 || tile.rotation == 6;
  PoolManager::GetPoolObject(PoolObjectType::Crosswalk, position + kUp * kCrosswalkHeight, FromYaw(isTurned ? 90 : 0));
}

void PlaceCharger(LevelGenerationData& board, const Tile& tile, Vec3 position) {
  // Keyed by cell, so a second charger on the same cell would take the place of the first in this
  // map.
  board.chargers[tile.coord] = Take<Charger>(PoolObjectType::Charger, position);
}

void PlaceStop(LevelGenerationData& board, const Tile& tile, Vec3 position) {
  Stop& stop = Take<Stop>(PoolObjectType::Stop, position);
  stop.Initialize(tile.coord, position, tile.rotation);
  board.stops.emplace_back(stop);
}

void PlacePress(LevelGenerationData& board, const Tile& tile, Vec3 position) {
  Press& press = Take<Press>(PoolObjectType::Press, position);
  // Linked from its cell as well as listed, so it can be reached by position. The raised state is
  // not passed on here: the grid has already stored it in the cell's isPressRaised.
  board.grid.At(tile.coord).press = press;
  board.presses.emplace_back(press);
  press.Initialize(*board.levelHandler, tile.coord, tile.group);
}

void PlaceTrafficLight(LevelGenerationData& board, const Tile& tile, Vec3 position) {
  TrafficLight& light = Take<TrafficLight>(PoolObjectType::TrafficLight, position);
  board.trafficLights.emplace_back(light);
  // The count is 1 or 2, the number of cells ahead that the light covers. The grid has marked the
  // same cells with hasTrafficLight.
  light.Init(tile.LightDirection(), static_cast<int>(tile.LightCells().size()));
}

// One row of a table: tiles of this type are placed by this function.
struct TileHandler {
  TileType type;
  void (*place)(LevelGenerationData&, const Tile&, Vec3 position);
};

constexpr TileHandler kFixedElements[] = {
    {TileType::CarConstruction, PlaceConstructionArea},
};

constexpr TileHandler kPlayElements[] = {
    {TileType::Obstacle, PlaceObstacle}, {TileType::Crosswalk, PlaceCrosswalk},
    {TileType::Charger, PlaceCharger},   {TileType::Stop, PlaceStop},
    {TileType::Press, PlacePress},       {TileType::TrafficLight, PlaceTrafficLight},
};

void PlaceTiles(LevelGenerationData& board, std::span<const TileHandler> handlers) {
  for (const Tile& tile : board.levelData.tiles) {
    // The search stops at the first match, so a type takes effect once per table. Types without a
    // row, such as roads and vehicles, are passed over without an error.
    const auto handler = std::ranges::find(handlers, tile.Type(), &TileHandler::type);
    if (handler != handlers.end()) ForTile(tile, [&] { handler->place(board, tile, board.GetSpawnPos(tile.coord)); });
  }
}

}  // namespace

void PlaceFixedElements(LevelGenerationData& board) {
  PlaceTiles(board, kFixedElements);
  // Works from the layouts, not the tiles, as their side colours are already checked and in lower
  // case.
  for (const RoundaboutLayout& layout : board.grid.roundabouts) {
    AllRoundabout& roundabout = Take<AllRoundabout>(PoolObjectType::AllRoundabout, board.GetSpawnPos(layout.center));
    board.allRoundabouts.emplace_back(roundabout);
    roundabout.Initialize(board, layout);
  }
}

void PlacePlayElements(LevelGenerationData& board) {
  PlaceTiles(board, kPlayElements);
  for (const PedestrianData& walk : board.grid.pedestrians) {
    // The pedestrian starts out at the start cell of its walk; the far end reaches it through the
    // record given to Init.
    Pedestrian& pedestrian = Take<Pedestrian>(PoolObjectType::Pedestrian, board.GetSpawnPos(walk.start));
    board.pedestrians.emplace_back(pedestrian);
    pedestrian.Init(board, walk);
  }
}

void PlaceCarJumpers(LevelGenerationData& board) {
  for (const CarJumperElementData& data : board.grid.carJumpers) {
    // Needs a button and two platforms. LinkCarJumpers fills targetCell1 before targetCell2, so
    // testing the second covers both.
    if (data.cells.empty() || !data.targetCell2) continue;
    Vec3 sum(0);
    for (const Coord cell : data.cells) sum += board.GetSpawnPos(cell);
    CarJumper& jumper = PoolManager::GetPoolObject(PoolObjectType::CarJumper).Get<CarJumper>();
    jumper.targetCell1 = data.targetCell1.value();
    jumper.targetCell2 = *data.targetCell2;
    // One button stands in the middle of its cells. For (2, 3), (3, 3), (2, 4) and (3, 4) that is
    // the corner they share, and with four cells it is drawn at 1.5 times the size.
    jumper.center = sum / static_cast<float>(data.cells.size());
    jumper.scaleMultiplier = data.cells.size() < kBigCarJumperCells ? 1 : kBigCarJumperScale;
    board.objects.emplace_back(jumper);
    board.carJumpers.emplace_back(jumper);
    // Init is given only the level handler, so the targets, centre and scale have to be set before
    // it.
    jumper.Init(*board.levelHandler);
  }
}

}  // namespace lark::gameplay
