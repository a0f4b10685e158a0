/*
 * Places the props of a level. GenerateEnvironments merges the Environment tiles of one prop into
 * a group, then puts one pooled object at the group's centre. GenerateOutskirts scatters small
 * props over a strip beyond the board, at random but not on the line of a road that reaches the
 * border.
 */
#include "gameplay/board/environment_handler.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/random.h"
#include "gameplay/models/props.h"
#include "gameplay/pool/pool_manager.h"

namespace lark::gameplay {
namespace {

// Each 1x1 tile gets its own number from here up, so a group number in the level that reached this
// range could merge with one of them.
constexpr int kFirstSingleGroup = 1000;

constexpr Coord kOutskirts{2, 8};  // Cells beyond the board, across and along.
constexpr int kOutskirtsProps = 40;

}  // namespace

// Needs at least one position, as Size does; GroupProps adds one as soon as it makes a group.
// Columns 3 and 4 give 3.5.
Vec2 ObjectGroup::Center() const {
  Vec2 sum{0};
  for (const Coord position : positions) sum += Vec2(position.x, position.y);
  return sum / static_cast<float>(positions.size());
}

Coord ObjectGroup::Size() const {
  const auto [left, right] = std::ranges::minmax(positions, {}, &Coord::x);
  const auto [bottom, top] = std::ranges::minmax(positions, {}, &Coord::y);
  return {right.x - left.x + 1, top.y - bottom.y + 1};
}

std::vector<ObjectGroup> LevelEnvironmentHandler::GroupProps(const LevelFile& level) {
  std::vector<ObjectGroup> props;
  std::unordered_map<int, std::size_t> byGroup;  // A level may hold many thousands.
  int nonGroupedCounter = kFirstSingleGroup;
  for (const Tile& tile : level.tiles) {
    if (tile.Type() != TileType::Environment) continue;
    const int group = tile.code.find("1x1") != std::string::npos ? nonGroupedCounter++ : tile.group;
    // The map holds indices, not pointers, because the vector may move its elements as it grows.
    const auto [found, isNew] = byGroup.try_emplace(group, props.size());
    ObjectGroup& prop = isNew ? props.emplace_back(group) : props[found->second];
    prop.positions.push_back(tile.coord);
    prop.rotation = tile.rotation;
    prop.cellName = tile.code;
  }
  return props;
}

void LevelEnvironmentHandler::GenerateEnvironments() {
  for (const ObjectGroup& prop : GroupProps(_data.levelData)) {
    const std::optional<PoolObjectType> type = FindProp(prop.cellName);
    if (!type) throw LevelError("Unknown prop " + prop.cellName);
    const bool isReversed = prop.Size().y < prop.Size().x;
    const Quat rotation = FromYaw(GetEnvironmentRotation(prop.rotation, isReversed));
    Node& node = PoolManager::GetPoolObject(*type, _data.GetSpawnPos(prop.Center().x, prop.Center().y), rotation);
    FitPropToFootprint(node, isReversed);
  }
}

void LevelEnvironmentHandler::GenerateOutskirts() {
  using enum PoolObjectType;
  constexpr PoolObjectType kKinds[] = {LevelProps1x1VAR1, LevelProps1x1VAR1, LevelProps1x1VAR1, LevelProps1x1VAR2,
                                       LevelProps1x1VAR3, LevelProps1x1VAR4, LevelProps1x1VAR2};
  const Grid& grid = _data.grid;
  std::vector<Coord> free;
  for (int x = -kOutskirts.x; x < grid.Width() + kOutskirts.x; ++x) {
    for (int y = -kOutskirts.y; y < grid.Height() + kOutskirts.y; ++y) {
      // A road on the border runs straight on outwards.
      const Coord nearest{std::clamp(x, 0, grid.Width() - 1), std::clamp(y, 0, grid.Height() - 1)};
      if (!grid.Contains({x, y}) && !grid.IsRoad(nearest)) free.push_back({x, y});
    }
  }
  // The seed is the level's tile count, not the time, so a level gets the same outskirts whenever
  // it is built.
  Rng rng(_data.levelData.tiles.size());
  rng.Shuffle(free);
  // The list is shuffled, so cutting it keeps a random fifth, at most 40: 150 free cells give 30
  // props and 300 give 40.
  free.resize(std::min<std::size_t>(free.size() / 5, kOutskirtsProps));
  for (const Coord coord : free) PoolManager::GetPoolObject(rng.Pick(kKinds), _data.GetSpawnPos(coord), FromYaw(180));
}

}  // namespace lark::gameplay
