#pragma once

#include "features/league/tournament_tables.h"

// Bots do not play, and nothing of them is stored: their trophies follow from the clock, their row of the tables and
// the player's own wins, so the field speeds up as the player does. Times are Unix seconds; days count from Monday 0.
namespace lark::features {

struct BotSpan {
  int start = 0;
  int end = 0;
};

// The days of a Trophy League week that count so far.
struct BotWeek {
  int firstDay = 0;
  int lastDay = 0;
  bool isFinished = false;
};

class TournamentBotProgressHelper {
 public:
  // The sum over the record's slices, each by its own difficulty. Days of rest can make it negative.
  static int GetProgressForBot(int botIndex, const LeaguePersistedData& record);

  // ---- The terms of that sum ----

  // In answer to the player's wins. `cycleIndex` carries the place in the bot's cycle from one call to the next.
  static int GetProgressForLevelCycle(const TournamentBotData& bot, int wins, int& cycleIndex);
  static int GetProgressForLevelCycle(const TournamentBotData& bot, const Weekdays& wins, BotWeek week,
                                      int& cycleIndex);
  // With the clock; given a week, less the bot's days of rest.
  static int GetProgressForTimeSpan(const TournamentBotData& bot, BotSpan span);
  static int GetProgressForTimeSpan(const TournamentBotData& bot, BotSpan span, BotWeek week);
  // A Starter bot's head start, and a Rookie bot's early sprint.
  static int GetLevelOffset(const TournamentBotsOffsetData& table, int botIndex, int winCount);
  static int GetProgressForTimeSpanBuff(const TournamentBotData& bot, int start, int now);
};

}  // namespace lark::features
