/*
 * Works out a bot's trophies anew on each call from the player's record and the clock, keeping no
 * running total. The record is split into slices, each with its own difficulty and won levels. For
 * each slice a bot earns by a cycle that follows the player's wins and by a steady rate over time;
 * Tournament3 does this by weekday, while the other types add an offset or a buff.
 */
#include "features/league/bot_progress.h"

#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

constexpr int kMinute = 60;
constexpr int kBuffStep = 10;  // so that a bot's total looks like a sum of won levels

// Only full steps count. With 5 trophies every 30 minutes, 4000 seconds are 2.2 steps and give 10.
// An interval of zero or less means no steady progress and avoids the division.
int ConstantProgress(const TournamentBotData& bot, int seconds) {
  if (bot.constantProgressMinute <= 0) return 0;
  const float steps = static_cast<float>(seconds) / (bot.constantProgressMinute * kMinute);
  return bot.constantProgressTrophy * static_cast<int>(std::floor(steps));
}

}  // namespace

int TournamentBotProgressHelper::GetProgressForBot(int botIndex, const LeaguePersistedData& record) {
  const int now = DateTimeUtils::GetSecondsSinceEpochUTC();
  const BotWeek week{.firstDay = DateTimeUtils::GetDayOfWeek(record.joinTimeSeconds),
                     .lastDay = TournamentHelper::GetProgressCalculationStartDayIndex(),
                     .isFinished = record.isActive && TournamentHelper::IsWeekFinished(record.joinTimeSeconds)};
  // Sorted as a copy, since the record is const. The order matters because a slice ends where the
  // next one starts.
  std::vector<LeaguePartialProgressData> slices = record.partialData;
  std::ranges::stable_sort(slices, {}, &LeaguePartialProgressData::startSeconds);

  int total = 0;
  // Kept across the slices, so the cycle goes on where the previous slice left it instead of
  // starting again.
  int cycleIndex = 0;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    const LeaguePartialProgressData& slice = slices[i];
    const auto& bots = TournamentDataHelper::GetSliceData(record.tournamentType, slice.difficulty).botInfo;
    // Time before the player joined does not count. The last slice runs until now, but not past
    // the end of the record.
    const BotSpan span{std::max(slice.startSeconds, record.joinTimeSeconds),
                       i + 1 < slices.size() ? slices[i + 1].startSeconds : std::min(now, record.endTimeSeconds)};
    // Skips a slice that ends before it starts, such as one that was over before the player
    // joined, and a difficulty with too few bots for this index.
    if (span.end < span.start || botIndex >= std::ssize(bots)) continue;

    const TournamentBotData& bot = bots.at(botIndex);
    const bool hasLasted = span.end > span.start;
    if (record.tournamentType == TournamentType::Tournament3) {
      if (hasLasted) total += GetProgressForLevelCycle(bot, slice.dailyProgress, week, cycleIndex);
      total += GetProgressForTimeSpan(bot, span, week);
      continue;
    }
    // Outside Tournament3 the first entry holds the wins used for the whole slice.
    const int wins = slice.dailyProgress[0];
    if (hasLasted) total += GetProgressForLevelCycle(bot, wins, cycleIndex);
    total += GetProgressForTimeSpan(bot, span);
    total += record.tournamentType == TournamentType::Tournament1
                 ? GetLevelOffset(TournamentDataHelper::GetOffsetData(), botIndex, wins)
                 : GetProgressForTimeSpanBuff(bot, span.start, now);
  }
  return total;
}

// With 7 wins, a maximum of 10 and 2 wins a step, there are 3 steps. A cycle of 3 and 5 then gives
// 3 + 5 + 3 = 11, and cycleIndex stands at 3, so the next call begins with the 5.
int TournamentBotProgressHelper::GetProgressForLevelCycle(const TournamentBotData& bot, int wins, int& cycleIndex) {
  const std::vector<int>& cycle = bot.levelTypeProgressCycle;
  // Guards the remainder by the cycle's size and the division by the required wins.
  if (cycle.empty() || bot.competitiveProgressRequiredLevelComplete == 0) return 0;
  const int steps = std::min(wins, bot.competitiveProgressMaxLevel) / bot.competitiveProgressRequiredLevelComplete;
  int total = 0;
  for (int step = 0; step < steps; ++step) total += cycle[cycleIndex++ % cycle.size()];
  return total;
}

int TournamentBotProgressHelper::GetProgressForLevelCycle(const TournamentBotData& bot, const Weekdays& wins,
                                                          BotWeek week, int& cycleIndex) {
  int total = 0;
  for (int day = week.firstDay; day <= week.lastDay; ++day) {
    // Each day is capped and rounded down by itself: at 2 wins a step, two days of 3 wins give one
    // step each, not three together.
    if (bot.dailyActivity.at(day) != 0) total += GetProgressForLevelCycle(bot, wins.at(day), cycleIndex);
  }
  return total;
}

int TournamentBotProgressHelper::GetProgressForTimeSpan(const TournamentBotData& bot, BotSpan span) {
  return ConstantProgress(bot, span.end - span.start);
}

// Starts from the full span and takes out the days on which the bot is not active, then pays the
// steady rate for the rest.
int TournamentBotProgressHelper::GetProgressForTimeSpan(const TournamentBotData& bot, BotSpan span, BotWeek week) {
  int seconds = span.end - span.start;
  for (int day = week.firstDay; day <= week.lastDay; ++day) {
    if (bot.dailyActivity.at(day) == 1) continue;
    if (week.firstDay == week.lastDay) {
      seconds = 0;
    } else if (day == week.firstDay) {
      // The first day counts only from the start of the span: from 18:00, an idle first day takes
      // out 6 hours.
      seconds -= DateTimeUtils::GetSecondsLeftForDayEnd(span.start);
    } else if (day == week.lastDay && !week.isFinished) {
      // A last day still under way has lasted only from midnight to the span's end; in a finished
      // week it goes out as a full day below.
      seconds -= DateTimeUtils::GetSecondsPastFromDayStart(span.end);
    } else {
      seconds -= DateTimeUtils::kDaySeconds;
    }
  }
  return ConstantProgress(bot, seconds);
}

// Gives the offset to the bots with the lowest indexes. With rows for 5 and 10 wins, 4 wins give
// nothing, 5 use that row's limit and 7, having no row, use the default limit. The first row must
// hold the smallest count, as it serves as the threshold.
int TournamentBotProgressHelper::GetLevelOffset(const TournamentBotsOffsetData& table, int botIndex, int winCount) {
  const auto& rows = table.tournamentOffsets;
  if (winCount == 0 || rows.empty() || winCount < rows.front().passedLevelCount) return 0;
  const auto row = std::ranges::find(rows, winCount, &TournamentBotsOffsetData::Row::passedLevelCount);
  return botIndex < (row == rows.end() ? table.defaultOffsetLimit : row->offsetLimit) ? table.offset : 0;
}

// Grows with the minutes since the start, up to the time limit, and is rounded down to tens. At 25
// trophies per 60 minutes, 90 minutes make 37.5, which is cut to 37 and then to 30.
int TournamentBotProgressHelper::GetProgressForTimeSpanBuff(const TournamentBotData& bot, int start, int now) {
  if (bot.progressBuffInterval <= 0) return 0;
  const int minutes = std::min((now - start) / kMinute, bot.progressBuffTimeLimit);
  const float buff =
      static_cast<float>(minutes) / bot.progressBuffInterval * static_cast<float>(bot.progressBuffAmount);
  return static_cast<int>(buff) / kBuffStep * kBuffStep;
}

}  // namespace lark::features
