/*
 * Builds one IceChoice in two steps. Spare goes over the boards, collects the vehicles that can
 * leave and sets up to two aside; Pick then draws targets from the first board and leaves out
 * those set aside, so it has to run second. Where too few vehicles qualify, fewer than three
 * targets come back.
 */
#include "gameplay/board/ice_targets.h"

#include <algorithm>

#include "engine/core/random.h"

namespace lark::gameplay {
namespace {

constexpr size_t kSparedVehicles = 2;
constexpr size_t kMostBlockersOfATarget = 9;

bool Has(const auto& list, const auto& value) { return std::ranges::find(list, value) != list.end(); }

std::vector<int> ShuffledIds(const IceBoard& board, Rng& random, const auto& qualifies) {
  std::vector<int> ids;
  for (const IceCandidate& vehicle : board) {
    if (qualifies(vehicle)) ids.push_back(vehicle.id);
  }
  random.Shuffle(ids);
  return ids;
}

bool IsFree(const IceCandidate& vehicle) {
  // A bulldozer counts as free even with obstacles on its route.
  return vehicle.type != VehicleType::PostTruck && vehicle.blockers.empty() &&
         (vehicle.type == VehicleType::Bulldozer || vehicle.obstacles.empty());
}

bool DependsOnlyOn(const IceCandidate& vehicle, const IceCandidate& free) {
  if (vehicle.type == VehicleType::PostTruck || vehicle.blockers != std::vector{free.id}) return false;
  // One obstacle is allowed if the free vehicle is a bulldozer with that same obstacle on its own
  // route.
  return vehicle.obstacles.empty() || (vehicle.obstacles.size() == 1 && free.type == VehicleType::Bulldozer &&
                                       Has(free.obstacles, vehicle.obstacles.front()));
}

void Spare(IceChoice& choice, const IceBoard& board, Rng& random) {
  for (const IceCandidate& free : board) {
    if (!IsFree(free) || Has(choice.free, free.id)) continue;
    choice.free.push_back(free.id);
    // Goes on to the next vehicle instead of stopping, because the list of free ones still has to
    // be completed.
    if (choice.spared.size() == kSparedVehicles) continue;
    choice.spared.push_back(free.id);
    for (const int id : ShuffledIds(board, random, [&](const auto& other) { return DependsOnlyOn(other, free); })) {
      if (choice.spared.size() < kSparedVehicles) choice.spared.push_back(id);
    }
  }
}

void Pick(IceChoice& choice, const IceBoard& board, std::span<const int> lastThrown, Rng& random) {
  // Vehicles with fewer blockers are used up first; those with more than 9 are not picked.
  for (size_t blockers = 0; blockers <= kMostBlockersOfATarget; ++blockers) {
    const std::vector<int> ids = ShuffledIds(board, random, [&](const IceCandidate& vehicle) {
      return vehicle.canBeFrozen && vehicle.blockers.size() == blockers && !Has(choice.spared, vehicle.id);
    });
    for (const int id : ids) {
      choice.targets.push_back(id);
      if (choice.targets.size() < kIceTargetsPerThrow) continue;
      // If the third target repeats the last throw in any order, it is dropped for the next id:
      // after 4, 7, 9, a draw of 4, 7, 9, 2 ends as 4, 7, 2. The last id of a round is kept
      // regardless.
      if (id == ids.back() || !std::ranges::is_permutation(choice.targets, lastThrown)) return;
      choice.targets.pop_back();
    }
  }
}

}  // namespace

IceChoice ChooseIceTargets(std::span<const IceBoard> boards, std::span<const int> lastThrown, Rng& random) {
  IceChoice choice;
  for (const IceBoard& board : boards) Spare(choice, board, random);
  random.Shuffle(choice.free);
  if (!boards.empty()) Pick(choice, boards.front(), lastThrown, random);
  return choice;
}

}  // namespace lark::gameplay
