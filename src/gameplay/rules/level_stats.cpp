/*
 * Turns the counters of one level into the text that its events carry. The extra metrics come in
 * two forms, one with a name for each number and one as a bare list where only the position tells
 * what a number is. Both forms walk the same payment, reason and play count tables, so a row that
 * is moved or inserted there shifts the positions in the bare list. Nothing here changes a
 * counter.
 */
#include "gameplay/rules/level_stats.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace lark::gameplay {
namespace {

constexpr size_t kMaxMoveSequenceLength = 60;

constexpr std::pair<EGOAcceptType, const char*> kPayments[] = {
    {EGOAcceptType::AdWatch, "reward"}, {EGOAcceptType::Coin, "coin"}, {EGOAcceptType::AdSkip, "skip_ad"}};
// The text becomes the middle of a key: a coin payment after LevelFailReason::Pedestrian is
// counted under coin_revive_ego_count.
constexpr std::pair<LevelFailReason, const char*> kReasons[] = {{LevelFailReason::Move, "move"},
                                                                {LevelFailReason::Time, "time"},
                                                                {LevelFailReason::Pedestrian, "revive"},
                                                                {LevelFailReason::Stuck, "stuck"}};

// Every id is followed by a comma, the last one too: 3 and 12 give "3,12,". No ids give an empty
// text.
std::string EachWithComma(const std::vector<int>& ids) {
  std::string text;
  for (const int id : ids) text += fmt::format("{},", id);
  return text;
}

int Revives(const LevelStats& stats, LevelFailReason reason, EGOAcceptType payment) {
  // Looks the pair up with find, because operator[] would insert a missing pair and cannot be used
  // on const stats. A pair that never occurred counts as 0.
  const auto found = stats.revives.find({reason, payment});
  return found == stats.revives.end() ? 0 : found->second;
}

std::vector<std::pair<const char*, int>> PlayCounts(const LevelStats& stats) {
  // The two booster counts are the lengths of the id lists, so a vehicle listed twice counts as
  // two uses.
  return {{"booster_1_use_count", static_cast<int>(stats.heliBoosterVehicleIDs.size())},
          {"booster_2_use_count", static_cast<int>(stats.hintBoosterVehicleIDs.size())},
          {"free_booster_1_use_count", stats.freeHelicopterUseCount},
          {"free_booster_2_use_count", stats.freeHintUseCount},
          {"autoswitcher_tap_count", stats.carJumperClickCount},
          {"autoswitcher_comp_count", stats.removedCarJumperCount},
          {"bomb_explode_move_count", stats.usedMovesForBomb},
          {"bomb_explode_count", stats.explodedBombCount},
          {"bomb_clear_count", stats.destroyedBombCount},
          {"bomb_remove_count_with_helicopter", stats.bombRemovedWithHelicopter},
          {"stuck_count", stats.levelStuckCount},
          {"frozen_vehicle_count", stats.frozenVehicleCount},
          {"ice_truck_remaining_move_count", stats.iceTruckLeftMoveCount}};
}

}  // namespace

// The limit counts characters, not moves, so the text can end inside an id. A one-digit id and
// nineteen two-digit ids take 2 + 57 = 59 characters, which leaves room for just the first digit
// of the next id.
std::string LevelStats::GetMoveSequence() const { return EachWithComma(moveOrder).substr(0, kMaxMoveSequenceLength); }
std::string LevelStats::GetHeliBoosterVehicleIDs() const { return EachWithComma(heliBoosterVehicleIDs); }
std::string LevelStats::GetHintBoosterVehicleIDs() const { return EachWithComma(hintBoosterVehicleIDs); }

std::string LevelStats::GetElementCountsString() const {
  return fmt::format("{},{},{},{}", trafficLightCount, bulldozerCount, obstacleCount, pedestrianCount);
}

std::string LevelStats::GetElementInteractionsString() const {
  return fmt::format("{},{},{}", redLightPassCount, obstacleCrashedCount, pressCrashedCount);
}

Parameters LevelStats::GetExtraMetricsBackend() const {
  Parameters metrics;
  for (const auto& [payment, paymentName] : kPayments) {
    for (const auto& [reason, reasonName] : kReasons) {
      metrics.Add(fmt::format("{}_{}_ego_count", paymentName, reasonName),
                  std::to_string(Revives(*this, reason, payment)));
    }
  }
  for (const auto& [key, count] : PlayCounts(*this)) metrics.Add(key, std::to_string(count));

  int total = 0;
  int most = 0;
  std::string byVehicle;
  // With vehicle 7 stuck twice and vehicle 9 once, the total is 3 and the most for one vehicle is
  // 2. Without any entry both stay 0.
  for (const auto& [id, count] : stopStuckCounts) {
    total += count;
    most = std::max(most, count);
    byVehicle += fmt::format("{}:{}", id, count);
  }
  metrics.Add("stop_stuck_count", std::to_string(total));
  metrics.Add("vehicle_id_stuck_count", byVehicle);
  metrics.Add("same_car_stuck_count", std::to_string(most));
  return metrics;
}

std::string LevelStats::GetExtraMetrics() const {
  std::vector<int> numbers;
  for (const auto& [payment, paymentName] : kPayments) {
    for (const auto& [reason, reasonName] : kReasons) {
      // Stuck revives appear only in the named form. This leaves 3 x 3 = 9 revive numbers, so the
      // play counts start at the tenth position.
      if (reason != LevelFailReason::Stuck) numbers.push_back(Revives(*this, reason, payment));
    }
  }
  for (const auto& [key, count] : PlayCounts(*this)) numbers.push_back(count);
  return fmt::format("{}", fmt::join(numbers, ","));
}

}  // namespace lark::gameplay
