// Stones on the road, which only a bulldozer can move. Their collider is solid and tagged "Obstacle". They are in
// place, waiting for a bulldozer that is on its way, or carried; only in place does their cell know them.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class LevelHandler;

class Obstacle : public PoolObject {
 public:
  static constexpr int kLooks = 4;

  static void Build(Node& root, int look);

  // Once it stands on its cell.
  void Init(LevelHandler& board, Coord cell);
  // From now on nothing crashes into it, and the Oracle forgets it. Switching the node off does the same.
  void RemoveObstacleFormCrashMap();
  // Off while it is carried. On puts it back into its cell and into the crash maps.
  void SetColliderEnabled(bool isEnabled);
  // The bounce of stones that have been set down.
  void Reset();

  Coord initialCell;
  Vec3 initialPosition{0};
  bool pendingPickedUp = false;  // A bulldozer is on its way; nothing crashes into it any more.

 private:
  void OnDisable() override { RemoveObstacleFormCrashMap(); }
  void LeaveCell();

  Ref<LevelHandler> _board;
};

}  // namespace lark::gameplay
