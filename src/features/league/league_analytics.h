#pragma once

#include <string>

#include "features/league/league_types.h"

namespace lark::features {

// The league's analytics events, each named after the active type.
class LeagueAnalytics {
 public:
  static void SendTrophyLeague(bool isStart);
  static void SendProgressAnalytics(int trophies, float multiplierAmount, int streakMultiplier);
  // The player leaves this type from that 0-based rank.
  static void SendMovedOn(TournamentType type, int userRank);

  // "id,tier,ranks,start,next Monday", also for the events of other features.
  static std::string GetLeagueInfoForAnalytics();
};

}  // namespace lark::features
