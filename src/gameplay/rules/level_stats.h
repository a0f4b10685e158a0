// What happened in one level, as its start and end events report it. The rules, the elements and the boosters count
// straight into these fields.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/analytics/parameters.h"
#include "framework/levels/level_outcome.h"

namespace lark::gameplay {

struct LevelStats {
  // On the board at the start.
  int carCount = 0;
  int pedestrianCount = 0;
  int trafficLightCount = 0;
  int bulldozerCount = 0;
  int obstacleCount = 0;

  int movesUsed = 0;  // Paid taps on vehicles.
  std::vector<int> moveOrder;
  int completedCarCount = 0;
  int redLightPassCount = 0;
  int obstacleCrashedCount = 0;  // Presses count as obstacles too.
  int pressCrashedCount = 0;
  std::map<std::pair<LevelFailReason, EGOAcceptType>, int> revives;

  std::vector<int> heliBoosterVehicleIDs;
  std::vector<int> hintBoosterVehicleIDs;
  int freeHelicopterUseCount = 0;
  int freeHintUseCount = 0;

  int carJumperClickCount = 0;
  int removedCarJumperCount = 0;

  int usedMovesForBomb = 0;
  int explodedBombCount = 0;
  int destroyedBombCount = 0;
  int bombRemovedWithHelicopter = 0;

  int levelStuckCount = 0;  // An ice truck found no vehicle that was free to leave.
  int frozenVehicleCount = 0;
  int iceTruckLeftMoveCount = 0;

  OrderedMap<int, int> stopStuckCounts;  // By vehicle id.

  void OnIceTruckLeave() { iceTruckLeftMoveCount = movesUsed; }
  void OnStopStuck(int vehicleId) { ++stopStuckCounts[vehicleId]; }

  std::string GetMoveSequence() const;
  std::string GetElementCountsString() const;
  std::string GetElementInteractionsString() const;
  std::string GetHeliBoosterVehicleIDs() const;
  std::string GetHintBoosterVehicleIDs() const;
  // The same numbers twice: by name for our own backend, and as one short list for the analytics SDK.
  Parameters GetExtraMetricsBackend() const;
  std::string GetExtraMetrics() const;
};

}  // namespace lark::gameplay
