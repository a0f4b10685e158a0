#pragma once

#include <string>

// The player competes against simulated bots, one competition at a time: the one-hour Starter Tournament, the one-day
// Rookie Tournament, and from then on the weekly Trophy League with its six tiers. The numbers below are stored.
namespace lark::features {

enum class TournamentType { Tournament1 = 0, Tournament2 = 1, Tournament3 = 2 };
enum class TournamentStatus { Inactive = 0, Active = 1, Failed = 2, Completed = 3, Won = 4 };
enum class LeagueType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3, Ruby = 4, Legend = 5 };

inline constexpr int kTournamentCount = 3;
inline constexpr int kLeagueTierCount = 6;

// Starter 0, Rookie 1, then Bronze 2 to Legend 7: the index into every list of titles, trophies and badges.
constexpr int NormalizedLeagueIndex(TournamentType type, LeagueType tier = LeagueType::Bronze) {
  return static_cast<int>(type) + (type == TournamentType::Tournament3 ? static_cast<int>(tier) : 0);
}

// One place of the ranking.
struct LeagueViewData {
  int id = -1;
  std::string name;
  int icon = 0;
  int frame = 0;
  int progress = 0;  // trophies
  bool isUser = false;
};

}  // namespace lark::features
