#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "features/league/league_types.h"

// The two stored records of the league, and their text in the preferences.
namespace lark::features {

// A number for each UTC weekday, Monday first.
using Weekdays = std::array<int, 7>;

// The player's wins while one difficulty was in force.
struct LeaguePartialProgressData {
  int difficulty = 0;
  int startSeconds = 0;
  Weekdays dailyProgress{};  // The two short tournaments count everything on day 0.
};

// The competition that runs now, of whichever type. An empty list is stored as null.
struct LeaguePersistedData {
  bool isActive = false;
  bool isMigrationLeague = false;  // Its tables are not packed, so it runs on the fallback ones.
  LeagueType leagueType = LeagueType::Bronze;
  Weekdays dailyLevelProgress{};  // Where old saves counted wins.
  int totalProgress = 0;
  int joinTimeSeconds = 0;
  int endTimeSeconds = 0;
  int leagueId = 0;  // Counts competitions of the same type in a row, from 1.
  LeagueType prevLeagueType = LeagueType::Bronze;
  int prevTotalProgress = 0;  // Before the latest win.
  std::vector<std::string> botNames;
  std::vector<int> botIcons;
  std::vector<int> botFrames;
  TournamentType tournamentType = TournamentType::Tournament1;
  std::vector<LeaguePartialProgressData> partialData;

  std::string Serialize() const;
  // Throws for a damaged text.
  static LeaguePersistedData Parse(const std::string& text);
};

// How far the player has come through the three types.
struct TournamentPersistedData {
  std::array<TournamentStatus, kTournamentCount> statuses{};
  std::optional<TournamentType> previousTournament;
  bool isInBreak = false;  // The player is below the opening level, and nothing runs.

  TournamentStatus& StatusOf(TournamentType type) { return statuses.at(static_cast<int>(type)); }

  std::string Serialize() const;
  static TournamentPersistedData Parse(const std::string& text);
};

}  // namespace lark::features
