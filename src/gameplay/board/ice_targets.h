// Whom an ice truck freezes. It spares two vehicles, so that the player has moves with which to thaw the rest, and
// otherwise picks those that are nearest to being free. Plain values: a solver can ask too.
#pragma once

#include <span>
#include <vector>

#include "gameplay/board/tile_code.h"

namespace lark::inline engine {
class Rng;
}

namespace lark::gameplay {

inline constexpr int kMovesPerIceThrow = 3;
inline constexpr size_t kIceTargetsPerThrow = 3;
inline constexpr int kIceLayers = 2;
// With this many vehicles left, itself included, the truck closes and all ice melts.
inline constexpr size_t kIceTruckClosesAt = 5;

// A vehicle in play, and what stands on its route.
struct IceCandidate {
  int id = 0;
  VehicleType type = VehicleType::Car;
  bool canBeFrozen = true;
  std::vector<int> blockers;
  std::vector<Coord> obstacles;
};
using IceBoard = std::vector<IceCandidate>;

struct IceChoice {
  std::vector<int> targets;
  std::vector<int> spared;
  std::vector<int> free;  // Able to leave, now or after one press of a car jumper.
};

// `boards` is the board as it is, then as each car jumper would leave it. `lastThrown` is the last full set of targets,
// which is avoided where there is a choice.
IceChoice ChooseIceTargets(std::span<const IceBoard> boards, std::span<const int> lastThrown, Rng& random);

}  // namespace lark::gameplay
