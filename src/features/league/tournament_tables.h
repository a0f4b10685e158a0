#pragma once

#include <string>
#include <vector>

#include "features/league/league_records.h"

// The packed tables of a competition, in data/LeagueData/Tournament_<type>/<difficulty>/. tools/league_tables
// writes them; bot_progress.h says what the numbers do.
namespace lark::features {

struct TournamentBotData {
  int id = 0;
  // With the clock.
  float constantProgressMinute = 0;
  int constantProgressTrophy = 0;
  // With the player's wins: one entry of the cycle for every so many (0: none), up to a cap.
  int competitiveProgressRequiredLevelComplete = 0;
  int competitiveProgressMaxLevel = 0;
  std::vector<int> levelTypeProgressCycle;
  // Rookie bots sprint for the first minutes.
  float progressBuffInterval = 0;
  int progressBuffAmount = 0;
  int progressBuffTimeLimit = 0;
  // Trophy League bots play (1) or rest (0).
  Weekdays dailyActivity{};
};

// What finishing at a rank brings.
struct EndInfo {
  int changeStatus = 0;  // 1 qualifies or promotes, 0 stays, -1 demotes
  int coinRewardAmount = 0;
  int boosterRewardAmount = 0;
};

struct TournamentEventData {
  std::vector<TournamentBotData> botInfo;
  std::vector<EndInfo> endInfo;  // by rank

  // For a 0-based rank. Beyond either end it is that end's row; an empty table keeps everyone, with nothing.
  EndInfo EndRow(int rankIndex) const;

  // A bad row is skipped with a warning; a bad file throws.
  static TournamentEventData Parse(const std::string& text, TournamentType type);
};

// A head start that the first few Starter bots get once the player has begun to win.
struct TournamentBotsOffsetData {
  struct Row {
    int passedLevelCount = 0;
    int offsetLimit = 0;
  };
  int defaultOffsetLimit = 0;
  int offset = 0;
  std::vector<Row> tournamentOffsets;

  static TournamentBotsOffsetData Parse(const std::string& text);
};

}  // namespace lark::features
