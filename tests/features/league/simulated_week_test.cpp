// Plays the packed tables. GRIDLARK_LEAGUE_REPORT=1 prints the figures, for tuning tools/league_tables.
#include <gmock/gmock.h>

#include "engine/core/enum_names.h"
#include "features/league/league_fixture.h"

namespace lark::features {
namespace {

using enum TournamentType;

// Plays a competition from its start to the final rank on the packed tables, so a change to them
// shows up as a rank out of range. Play first resets what an earlier call left behind, which lets
// one test call it many times.
class SimulatedWeekTest : public test::LeagueTest {
 protected:
  // Starts that competition on Monday morning, wins so many levels each evening, and answers the final rank.
  int Play(TournamentType type, LeagueType tier, int winsADay, float multiplier = 1) {
    SetClock(kMonday + TimeSpan::FromHours(8));
    TournamentHelper::ResetProgress();
    // Has to follow the reset, which would wipe it. With this status set, the start below takes
    // the wanted competition without the earlier ones being played.
    TournamentHelper::GetPersistedData().StatusOf(type) = TournamentStatus::Active;
    TournamentHelper::TryStartNewTournament(true);
    LeagueHelper::ForceSetLeagueType(tier);

    std::map<int, int> botTrophies;
    for (int day = 0; day < (type == Tournament3 ? 7 : 1); ++day) {
      // Tournament1 is measured half an hour after its start, Tournament2 at 19:00 on the same
      // day, and the league at 19:00 on seven days.
      SetClock(kMonday + TimeSpan::FromHours(type == Tournament1 ? 8.5 : 24 * day + 19));
      // One scored win stands for the evening's, which spares a ranking for each of the others.
      Record().partialData.back().dailyProgress.at(day) += winsADay - 1;
      LeagueHelper::AddProgress(multiplier, winsADay);
      for (const LeagueViewData& row : LeagueHelper::GetRankings(false)) {
        // The exchange answers the figure of the ranking before and stores the new one; a row seen
        // for the first time is compared with 0.
        EXPECT_GE(row.progress, std::exchange(botTrophies[row.id], row.progress)) << "Bot " << row.id << " lost some";
      }
    }
    // The total is handed back unchanged, so this just moves the clock past the end.
    Finish(Record().totalProgress);
    const int rank = LeagueHelper::GetUserRank();
    // Any value turns the report on, even 0, as getenv answers null just for an unset variable.
    if (std::getenv("GRIDLARK_LEAGUE_REPORT")) {
      const std::vector<LeagueViewData> rankings = LeagueHelper::GetRankings(false);
      fmt::print("competition {}: {:3} wins a day x{} = {:5}: rank {:2}; first {}, middle {}, last {}\n",
                 NormalizedLeagueIndex(type, tier), winsADay, multiplier, Record().totalProgress, rank,
                 rankings.front().progress, rankings.at(rankings.size() / 2).progress, rankings.back().progress);
    }
    return rank;
  }

  // Ranks count from 1 and rows from 0. Play must have run first, as the table is that of the
  // current competition: 1 moves up, 0 stays, -1 moves down.
  static int Change(int rank) { return TournamentDataHelper::GetEventData().EndRow(rank - 1).changeStatus; }
};

// By the league, a steady player's wins are multiplied about fifty times, and by the Rookie about eleven.
constexpr float kLeagueWin = 50;
constexpr float kRookieWin = 11;

TEST_F(SimulatedWeekTest, TenWinsADayReachTheTopThirdOfBronzeAndEachTierAsksForMore) {
  EXPECT_GT(Play(Tournament3, LeagueType::Bronze, 3, kLeagueWin), 25);
  EXPECT_GT(Play(Tournament3, LeagueType::Bronze, 10), 40) << "Unmultiplied wins trail";
  EXPECT_EQ(Change(Play(Tournament3, LeagueType::Bronze, 10, kLeagueWin)), 1);
  // Reads the rank that the Play above left behind, so no other may come between. 16 is the last
  // place within the top third of 50.
  EXPECT_THAT(LeagueHelper::GetUserRank(), testing::AllOf(testing::Ge(8), testing::Le(16)));

  for (const auto& [wins, multiplier] : {std::pair(10, kLeagueWin), {12, kLeagueWin}, {25, kLeagueWin}}) {
    // Better than any real rank, so Bronze passes; from there the same wins must end in a strictly
    // worse place on the next tier up.
    int rankBelow = 0;
    for (const LeagueType tier : EnumValues<LeagueType>()) {
      const int rank = Play(Tournament3, tier, wins, multiplier);
      EXPECT_GT(rank, rankBelow) << EnumName(tier) << " with " << wins << " wins";
      rankBelow = rank;
    }
  }
  EXPECT_EQ(Change(Play(Tournament3, LeagueType::Ruby, 75, kLeagueWin)), 1) << "Legend can be reached";
}

// A sitting of eight wins for the Starter, two for the Rookie.
TEST_F(SimulatedWeekTest, ATypicalDayQualifiesFromTheShortTournamentsAndOneWinDoesNot) {
  for (const auto& [type, wins, multiplier] : {std::tuple(Tournament1, 8, 1.0f), {Tournament2, 16, kRookieWin}}) {
    // Expecting 0 also says that failing a short tournament moves nobody down.
    EXPECT_EQ(Change(Play(type, LeagueType::Bronze, 1, multiplier)), 0);
    EXPECT_EQ(Change(Play(type, LeagueType::Bronze, wins, multiplier)), 1);
  }
}

TEST_F(SimulatedWeekTest, EveryPackedTableIsWhole) {
  for (const int difficulty : {1, TournamentDataHelper::kFallbackDifficulty}) {
    // Indexes 0 and 1 are the short tournaments and 2 to 7 the tiers: 5 becomes the third type
    // with tier 5 - 2 = 3, Platinum.
    for (int index = 0; index < 8; ++index) {
      SCOPED_TRACE(fmt::format("competition {}, difficulty {}", index, difficulty));
      LeagueHelper::ForceSetLeagueType(static_cast<LeagueType>(std::max(index - 2, 0)));
      const auto& data =
          TournamentDataHelper::GetEventData(static_cast<TournamentType>(std::min(index, 2)), difficulty);
      // 49 bots and the player fill the 50 places that need an end row.
      ASSERT_EQ(data.botInfo.size(), 49u);
      ASSERT_EQ(data.endInfo.size(), 50u);
      // Descending order puts the places that move up first, then those that stay, then those that
      // move down.
      EXPECT_TRUE(std::ranges::is_sorted(data.endInfo, std::greater(), &EndInfo::changeStatus));
      EXPECT_TRUE(std::ranges::is_sorted(data.endInfo, std::greater(), &EndInfo::coinRewardAmount));
      EXPECT_GT(std::ranges::count(data.endInfo, 0, &EndInfo::changeStatus), 0);
      // Legend, at index 7, has no tier above it, so even first place stays.
      EXPECT_EQ(data.endInfo.front().changeStatus, index == 7 ? 0 : 1);
    }
  }
  for (int leagueId = 1; leagueId <= 13; ++leagueId) {
    // Odd files are tried with Bronze and even ones with Legend, so a file is checked for one tier
    // alone.
    const bool isBronze = leagueId % 2 != 0;
    const auto names = LeagueHelper::GetFakeNames(leagueId, isBronze ? LeagueType::Bronze : LeagueType::Legend, 49);
    // A repeated name would shrink the set below 49.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 49u);
    const auto generic =
        std::ranges::count_if(names, [](const std::string& name) { return name.starts_with("Player"); });
    EXPECT_TRUE(isBronze ? generic >= 15 && generic <= 30 : generic <= 5) << generic << " in file " << leagueId;
  }
}

}  // namespace
}  // namespace lark::features
