// One board in the game scene: builds it, and answers what the rules, vehicles and boosters ask about it.
//
// A board is built in two passes. GenerateLevel shows it: roads, scenery and parked vehicles with their routes.
// InitLevel makes it playable: the elements that act, the crash maps and the camera. A survivor run shows both of its
// boards at the start, and makes the second playable when the post truck sets off for it.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "gameplay/board/camera_position_handler.h"

namespace lark::gameplay {

class LevelHandler : public Component {
 public:
  // The grid is the one that the level makes. The board plays on copies of both.
  LevelHandler(const LevelFile& level, const Grid& grid, Vec3 offset, int index);
  ~LevelHandler() override;

  LevelGenerationData& Data() { return _data; }
  const LevelGenerationData& Data() const { return _data; }

  void GenerateLevel();
  void InitLevel(bool isFirstLevel);
  void OnLevelShown();
  bool IsAppearing() const { return _appearance.IsActive(); }
  // From a second after the level was shown.
  bool IsInitAfterWaitDone() const { return _isInitAfterWaitDone; }

  // ---- Vehicles ----

  // Those that still have to leave for the level to be won.
  int GetCountedCarCount() const;
  void OnAnyVehicleLeft(Vehicle& vehicle);
  // Gives the charge to the first charge car that needs one, and answers that car.
  Vehicle* CollectCharge(Charger& charger);
  int GetMoveLimit() const { return _data.levelData.moves; }

  // ---- Car jumpers ----

  // Exchanges the vehicles of two cells, either of which may be empty, and routes them anew. Go through
  // Oracle::SwapVehicles, which also rebuilds the crash maps.
  void SwapVehicleData(Coord first, Coord second);
  std::vector<Ref<Vehicle>> GetConnectedCarsForCell(Coord coord) const;
  void OnCarJumperDestroyed();
  bool IsCarJumperExist() const { return _removedCarJumperCount < std::ssize(_data.grid.carJumpers); }

  // ---- Places ----

  // Where the helicopter comes from.
  Vec3 GetSafeEdgePoint() const;
  // Where a vehicle that drives from that point in that direction is well clear of the board.
  Vec3 GetCameraExitPositionForAlignment(VehicleAlignment direction, Vec3 from, float additionalOffset = 0,
                                         bool withOffset = true) const;

  // ---- Survivor boards ----

  Vec3 GetCameraPosition() const;
  // Replaces the buildings between the boards with the place where the post truck waits out an ad.
  void CreateBreakArea();

 private:
  void GenerateVehicles();
  Vehicle& TakeVehicle(const Cell& cell);
  void PlaceBarrier(const Cell& cell, const Route& route, Vehicle& truck);
  void LinkVehicles(bool isFirstLevel);

  LevelGenerationData _data;
  LevelCameraPositionHandler _camera{_data};
  Tween _appearance;
  int _removedCarJumperCount = 0;
  bool _isInitAfterWaitDone = false;
};

}  // namespace lark::gameplay
