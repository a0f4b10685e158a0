/*
 * Collects road ends and the stretches of the truck's road in state shared by the boards of a run,
 * then merges neighbouring ends and places one piece for each group. Both lists have to be
 * complete before GenerateRoadEnds, since candidates are tested against the stretches only then.
 * Placing does not use the lists up; Clear empties them.
 */
#include "gameplay/board/road_end_handler.h"

#include <algorithm>
#include <limits>

#include "engine/core/app_run.h"
#include "framework/levels/game_controller_data.h"
#include "gameplay/pool/pool_manager.h"

namespace lark::gameplay {
namespace {

struct PositionRange {
  Vec3 start, end;
  int stageIndex;
};

struct State {
  std::vector<LevelRoadEndHandler::RoadEnd> candidates;
  std::vector<PositionRange> prohibitedTiles;
};

bool Approximately(float a, float b) {
  // The tolerance grows with the values, to about 0.00035 at 350. The tiny floor is for zeros,
  // which would otherwise fail the strict comparison.
  return std::abs(a - b) <
         std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

void LevelRoadEndHandler::Clear() { RunState<State>() = {}; }

void LevelRoadEndHandler::AddToPostTruckEndRoad(const RoadEnd& candidate) {
  RunState<State>().candidates.push_back(candidate);
}

void LevelRoadEndHandler::AddProhibitedTile(Vec3 spawnPos, int stageIndex) {
  std::vector<PositionRange>& ranges = RunState<State>().prohibitedTiles;
  const auto range = std::ranges::find_if(ranges, [&](const PositionRange& other) {
    // Stage numbers may differ by one, so a stretch begun on one board can go on into the next.
    return std::abs(other.stageIndex - stageIndex) <= 1 &&
           (Approximately(other.start.x, spawnPos.x) || Approximately(other.start.z, spawnPos.z));
  });
  if (range == ranges.end()) return ranges.push_back({spawnPos, spawnPos, stageIndex});
  range->end = spawnPos;
  // IsPositionEmpty needs start to be the lower end: a tile at z 10 followed by one at z 0 gives a
  // stretch from 0 to 10.
  if (range->start.x > range->end.x || range->start.z > range->end.z) std::swap(range->start, range->end);
}

bool LevelRoadEndHandler::IsPositionEmpty(Vec3 position) {
  return std::ranges::none_of(RunState<State>().prohibitedTiles, [&](const PositionRange& range) {
    return range.start.x <= position.x && position.x <= range.end.x && range.start.z <= position.z &&
           position.z <= range.end.z;
  });
}

std::vector<LevelRoadEndHandler::RoadEnd> LevelRoadEndHandler::ProcessEndRoads() {
  std::vector<RoadEnd> ends;
  for (const RoadEnd& candidate : RunState<State>().candidates) {
    if (!IsPositionEmpty(candidate.edgeStartPosition)) continue;
    const auto neighbor = std::ranges::find_if(ends, [&](const RoadEnd& end) {
      // Measured from the first lane of the group, whose yaw and road type the joined end also
      // keeps.
      return glm::distance(end.edgeStartPosition, candidate.edgeStartPosition) <= kCellOffset;
    });
    if (neighbor == ends.end()) {
      ends.push_back(candidate);
    } else {
      // A running mean: centres at 10, 0 and 20 give 10, then 5, then 5 + 15 / 3 = 10.
      neighbor->center = Lerp(neighbor->center, candidate.center, 1.0f / ++neighbor->jointDataCount);
    }
  }
  return ends;
}

void LevelRoadEndHandler::GenerateRoadEnds() {
  using enum PoolObjectType;
  const bool survivor = GameControllerData::GetActiveGameType() == GameType::SurvivorMode;
  for (const RoadEnd& end : ProcessEndRoads()) {
    const auto single = survivor ? RoadEndSingleSurvivor : RoadEndSingle;
    PoolManager::GetPoolObject(end.roadType == RoadType::Straight ? single : RoadEndDoubleRoad, end.center,
                               FromYaw(end.yaw));
  }
}

}  // namespace lark::gameplay
