#pragma once

#include <array>
#include <string>

#include "features/league/league_types.h"
#include "framework/inventory/reward_data.h"

namespace lark::features {

// How a competition came out for the player, and the words for it. The texts carry markup.
struct LeagueResult {
  // Grants the final rank's rewards, as delayed grants, and starts the next competition.
  static LeagueResult Settle();
  // "1st", "12th", "22nd"
  static std::string GetStringOfRank(int rank);

  bool MovedUp() const { return Change() > 0; }
  bool DeservesConfetti() const { return MovedUp() || KeptLegend(); }
  std::string Title() const;
  std::string Content() const;

  int rank = 0;
  TournamentType oldType{}, newType{};
  LeagueType oldTier{}, newTier{};
  std::array<RewardData, 2> rewards{};
  bool hasStartedNext = false;  // False when a break has begun instead.

 private:
  int Change() const;
  bool KeptLegend() const { return Change() == 0 && newTier == LeagueType::Legend; }
  std::string Finished() const;
};

}  // namespace lark::features
