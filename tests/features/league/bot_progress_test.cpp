/*
 * Pins how a league bot earns trophies: from the player's daily wins through a cycle, from the
 * clock at a steady rate, and from a buff with a time limit, with a start offset beside them. The
 * first three tests feed hand-made data to static functions, so their sums can be followed by
 * hand. The fourth runs a stored record through a relaunch and splits the bot's total at the
 * moment the difficulty changed. The last checks which table rows survive parsing.
 */
#include "features/league/bot_progress.h"

#include "features/league/league_fixture.h"

namespace lark::features {
namespace {

using Bots = TournamentBotProgressHelper;
using BotProgressTest = test::LeagueTest;

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

TEST_F(BotProgressTest, AnswersWinsFromItsCycleUpToItsCapAndNotOnDaysOfRest) {
  TournamentBotData bot{.competitiveProgressRequiredLevelComplete = 2,
                        .competitiveProgressMaxLevel = 8,
                        .levelTypeProgressCycle = {10, 20, 30},
                        .dailyActivity = {1, 1, 0, 1, 1, 1, 1}};
  // Handed on from call to call, since a bot's place in its cycle outlasts a single day.
  int cycle = 0;
  // Two wins make one step, so 7 wins give three steps, 10 + 20 + 30, and the odd win is dropped.
  EXPECT_EQ(Bots::GetProgressForLevelCycle(bot, 7, cycle), 60);
  // Capped at 8 wins, this is four steps. The cycle is back at its start, so they give 10 + 20 +
  // 30 + 10 and leave 20 as the next.
  EXPECT_EQ(Bots::GetProgressForLevelCycle(bot, 100, cycle), 70);
  // Tuesday and Thursday count, and the cycle goes on where it stood.
  EXPECT_EQ(Bots::GetProgressForLevelCycle(bot, {2, 3, 2, 3, 2, 0, 0}, {1, 3}, cycle), 20 + 30);
  // Zero wins per step would be a division by zero, so it has to answer 0.
  bot.competitiveProgressRequiredLevelComplete = 0;
  EXPECT_EQ(Bots::GetProgressForLevelCycle(bot, 7, cycle), 0);
}

TEST_F(BotProgressTest, EarnsWithTheClockLessItsDaysOfRest) {
  TournamentBotData bot{.constantProgressMinute = 60, .constantProgressTrophy = 1};
  const int monday = static_cast<int>(kMonday.UnixSeconds());
  // One second short of three hours, and an hour pays when it is full.
  EXPECT_EQ(Bots::GetProgressForTimeSpan(bot, {monday, monday + 3 * kHour - 1}), 2);

  // At one trophy an hour the result is the span less the hours of rest. With Monday off, 10 to 60
  // gives 50 - 14 = 36. The last row takes off all of Tuesday and Wednesday although its span lies
  // in Thursday: 10 - 48 = -38.
  const struct {
    Weekdays activity;
    int from, to;  // hours of the week
    BotWeek week;
    int hours;
  } cases[] = {
      {{1, 0, 1, 1, 1, 1, 1}, 0, 60, {0, 2}, 36},         {{0, 1, 1, 1, 1, 1, 1}, 10, 60, {0, 2}, 36},
      {{1, 1, 0, 1, 1, 1, 1}, 0, 60, {0, 2}, 48},         {{0, 1, 1, 1, 1, 1, 1}, 0, 20, {0, 0}, 0},
      {{1, 1, 1, 1, 1, 1, 0}, 0, 168, {0, 6, true}, 144}, {{1, 0, 0, 1, 1, 1, 1}, 80, 90, {0, 3}, -38},
  };
  for (const auto& [activity, from, to, week, hours] : cases) {
    bot.dailyActivity = activity;
    EXPECT_EQ(Bots::GetProgressForTimeSpan(bot, {monday + from * kHour, monday + to * kHour}, week), hours) << to;
  }
}

TEST_F(BotProgressTest, ShortTournamentsHaveAHeadStartAndASprint) {
  // At 2 wins the entry {2, 3} gives the offset to bot 2 but not to bot 3; at 3 wins the default
  // limit of 5 applies.
  const TournamentBotsOffsetData table{.defaultOffsetLimit = 5, .offset = 30, .tournamentOffsets = {{2, 3}}};
  for (const auto& [bot, wins, offset] :
       {std::tuple(0, 0, 0), {0, 1, 0}, {2, 2, 30}, {3, 2, 0}, {4, 3, 30}, {5, 3, 0}}) {
    EXPECT_EQ(Bots::GetLevelOffset(table, bot, wins), offset) << bot << " at " << wins;
  }
  const TournamentBotData bot{.progressBuffInterval = 2.5f, .progressBuffAmount = 3, .progressBuffTimeLimit = 120};
  // 100 minutes hold 40 intervals of 2.5, worth 3 each.
  EXPECT_EQ(Bots::GetProgressForTimeSpanBuff(bot, 0, 100 * 60), 120);
  // Without the limit a day would give 1440 / 2.5 * 3 = 1728.
  EXPECT_EQ(Bots::GetProgressForTimeSpanBuff(bot, 0, kDay), 140);
}

TEST_F(BotProgressTest, ANewDifficultyCountsFromTheNextWinAndAllStopAtTheEnd) {
  InstallConfig(kLeagueOnly);
  TournamentHelper::TryStartNewTournament(true);
  // Wednesday, 10:00, which is why the win below is counted at index 2.
  SetClock(kMonday + TimeSpan::FromHours(58));
  auto config = kLeagueOnly;
  config["Tournament3Difficulty"] = "100";
  Restart(config);
  LeagueHelper::AddProgress(1, 1);
  const int change = Record().joinTimeSeconds + 58 * kHour;
  ASSERT_EQ(Record().partialData.size(), 2u);
  EXPECT_EQ(Record().partialData[1].startSeconds, change);
  EXPECT_EQ(Record().partialData[1].dailyProgress, (Weekdays{0, 0, 1, 0, 0, 0, 0}));

  // Long after the end, so the sum below holds only if the bot stopped earning at endTimeSeconds.
  SetClock(kMonday + TimeSpan::FromDays(17));
  const auto steady = [](int difficulty, BotSpan span) {
    const auto& bot = TournamentDataHelper::GetEventData({}, difficulty).botInfo.at(0);
    return Bots::GetProgressForTimeSpan(bot, span, {0, 6, true});
  };
  // Takes the win out again, so the cycle adds nothing and the two spans of clock time remain.
  Record().partialData[1].dailyProgress = {};
  EXPECT_EQ(Bots::GetProgressForBot(0, Record()),
            steady(1, {Record().joinTimeSeconds, change}) + steady(100, {change, Record().endTimeSeconds}));
}

TEST_F(BotProgressTest, ABadRowIsSkippedAndTheRestOfTheTableStands) {
  const auto data = TournamentEventData::Parse(
      R"({"BotInfo": [{"Id": 1, "New": 0, "DailyActivity": null}, {"Id": "two"}, {"$type": "Tournament3Bot", "Id": 3},
                      {"$type": "Tournament1Bot", "Id": 4}], "EndInfo": [7, {"CoinRewardAmount": 50}]})",
      TournamentType::Tournament1);
  // The row with a text as Id and the row typed for another tournament drop out; null and an extra
  // key do no harm.
  ASSERT_EQ(data.botInfo.size(), 2u);
  EXPECT_EQ(data.botInfo[1].id, 4);
  // Index 9 lies past the end and answers the last row that parsed.
  EXPECT_EQ(data.EndRow(9).coinRewardAmount, 50);
}

}  // namespace
}  // namespace lark::features
