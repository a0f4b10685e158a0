/*
 * Takes competitions from their start through wins, the end of their time, settlement and the next
 * start, and checks what is stored on the way. Two records carry the state: one has the statuses
 * of the three competitions and the break, the other the running league with its trophies, times
 * and bots. A win travels as a game event and reports its trophies in that event's parameters. The
 * time has to run out before LeagueResult::Settle pays the prizes and leads on. The leaderboard
 * tests at the end use neither record and build their rankings from short strings.
 */
#include <gmock/gmock.h>

#include "features/league/leaderboard.h"
#include "features/league/league_fixture.h"
#include "features/league/league_result.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/migration/migration_checker.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using enum TournamentType;
using enum TournamentStatus;
using enum LeagueType;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

// Far more than the bots earn, so the player finishes first.
constexpr int kUnbeatable = 1'000'000;

// Acts through the same steps as the game, a win event or a settlement, and reaches the stored
// text by its raw keys, so that tests can compare or damage it.
class TournamentTest : public test::LeagueTest {
 protected:
  // The trophies that a win with these multipliers reports, if any.
  static std::optional<int> Win(float multiplier, int platformMultiplier = 1, LevelEnding ending = LevelEnding::Won) {
    // Stays empty when the event carries no league_progress_amount, which tells a win that does
    // not count from one that reports 0.
    std::optional<int> trophies;
    const Object listener;
    GameEventHubHelper::Register(listener, GameEventType::LevelSuccess, {.distribute = [&](Parameters& all) {
                                   if (const auto* value = all.Find("league_progress_amount"))
                                     trophies = value->As<int>();
                                 }});
    LevelOutcome won = test::PlayedOutcome(ending);
    won.multiplier = multiplier;
    won.platformMultiplier = platformMultiplier;
    test::RaiseLevelEvent(GameEventType::LevelSuccess, {}, won);
    return trophies;
  }

  // Settlement may start the next competition at once, so afterwards Record() can describe the new
  // one while the returned result still tells of the old.
  LeagueResult FinishAndSettle(int trophies) {
    Finish(trophies);
    return LeagueResult::Settle();
  }

  // Answers a copy, in the order Tournament1 to Tournament3, so a result kept by a test does not
  // change with the record.
  static auto Statuses() { return TournamentHelper::GetPersistedData().statuses; }
  static std::string Stored(const char* key) { return PersistenceManager::Get(PersistedItem<std::string>{key}); }
  static void Store(const char* key, const std::string& text) {
    PersistenceManager::Set(PersistedItem<std::string>{key}, text);
  }
};

TEST_F(TournamentTest, RecordsKeepTheirStoredForm) {
  // Compared as text, so the mixed case of the keys, their order and the null are all fixed. A
  // renamed key would no longer find what a player has saved.
  const std::string league =
      R"({"isActive":true,"isMigrationLeague":false,"LeagueType":2,"DailyLevelProgress":[1,0,0,0,0,0,0],)"
      R"("TotalProgress":70,"JoinTimeSeconds":5,"EndTimeSeconds":9,"LeagueId":3,"PrevLeagueType":1,)"
      R"("PrevTotalProgress":60,"BotNames":["Ada"],"BotIcons":[4],"BotFrames":null,"TournamentType":2,)"
      R"("PartialData":[{"Difficulty":1,"startSeconds":6,"dailyProgress":[0,0,7,0,0,0,0]}]})";
  EXPECT_EQ(LeaguePersistedData::Parse(league).Serialize(), league);
  const std::string between =
      R"({"TournamentStatuses":{"Tournament1":4,"Tournament2":2,"Tournament3":0},"PreviousTournament":1,)"
      R"("IsInBreak":true})";
  EXPECT_EQ(TournamentPersistedData::Parse(between).Serialize(), between);

  TournamentHelper::TryStartNewTournament(true);
  // Starting is enough to store the statuses; no win or relaunch is needed.
  EXPECT_EQ(Stored("tournament_data"), R"({"TournamentStatuses":{"Tournament1":1,"Tournament2":0,"Tournament3":0},)"
                                       R"("PreviousTournament":null,"IsInBreak":false})");

  // Two kinds of damage: text cut short, and a tier beyond the six that exist. Both records fall
  // back to their defaults at the launch, with one error apiece.
  Store("tournament_data", "{");
  Store("LeaguePersistedData", R"({"LeagueType":9})");
  Restart();
  EXPECT_FALSE(TournamentHelper::IsTournamentActive());
  EXPECT_EQ(LeagueHelper::GetLeagueType(), Bronze);
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(TournamentTest, AWinEarnsTrophiesByItsMultipliers) {
  // No competition has been started yet, so there is nothing to earn for.
  EXPECT_EQ(Win(1), std::nullopt);
  TournamentHelper::TryStartNewTournament(true);
  EXPECT_EQ(Win(1, 1, LevelEnding::Skipped), std::nullopt);
  EXPECT_EQ(Win(1, 1, LevelEnding::SideSkipped), 10);
  // A first streak step on a hard level: counted as the 3.3 that the level reports, where 3.3000002 would make 100.
  EXPECT_EQ(Win(1.1f * 3, 3), 99);
  // 10 trophies times 1.5 times 3.
  EXPECT_EQ(Win(1.5f, 3), 45);
  Load(SceneType::Game);
  GameControllerData::SetActiveGameType(GameType::SurvivorMode);
  InventoryHelper::SetInventoryItem(InventoryItemType::X2Multiplier, 60);
  // 10 * 2 * 6 is 120; with Survivor Mode and the X2 item set above, the win is worth eight times
  // that.
  EXPECT_EQ(Win(2, 6), 960);

  Json sent = TakeEvent("tournament_1_progress")["parameters"];
  // The four wins that scored: 10 + 99 + 45 + 960.
  EXPECT_EQ(sent["league_score"], "1114");
  EXPECT_EQ(sent["league_rank"], "1");
  EXPECT_EQ(sent["multiplier"], "2.0");
  EXPECT_EQ(sent["multiplier_platform_multiplier"], "3");
  // The last two numbers are the start, Monday 08:00 UTC, and the end, 00:00 on the Monday after.
  EXPECT_EQ(sent["league_info"], "1,0,50,1714982400,1715558400");

  DynamicFlowSystem::SetStatus(DynamicFlowEvent::Tournament, EventFlowHoldStatus::BeingHold);
  // While the flow holds the competition back a win earns nothing, and the totals after the
  // relaunch show that it left no trace.
  EXPECT_EQ(Win(1), std::nullopt);
  Restart();
  EXPECT_EQ(Record().totalProgress, 1114);
  // The total as it stood before the last scored win, 1114 - 960.
  EXPECT_EQ(Record().prevTotalProgress, 154);
  EXPECT_EQ(Record().partialData.at(0).dailyProgress[0], 4);
}

TEST_F(TournamentTest, QualifyingLeadsOnAndFailingRepeats) {
  SetClock(kMonday + TimeSpan::FromHours(2 * 24 + 8));
  TournamentHelper::TryStartNewTournament(true);
  EXPECT_EQ(LeagueHelper::GetUserRank(), 1) << "ties go to the player";
  AdvanceClock(TimeSpan::FromHours(1));
  // One hour in, the time is not over, so this call must change nothing.
  TournamentHelper::EndTournamentIfNeeded();
  EXPECT_THAT(Statuses(), ElementsAre(Active, Inactive, Inactive));

  Finish(0);
  EXPECT_THAT(Statuses(), ElementsAre(Failed, Inactive, Inactive));
  // Drops the events so far, so the names collected below come from the settlement.
  TakeEvents();
  const LeagueResult failed = LeagueResult::Settle();
  EXPECT_THAT(failed.Content(), HasSubstr("Starter Tournament</color> \n Better luck next time!"));
  EXPECT_THAT(failed.rewards, Each(Field(&RewardData::amount, 0)));
  std::vector<std::string> names;
  Json last;
  for (const Json& event : TakeEvents()) {
    names.push_back(event["name"]);
    if (event["name"] == "tournament_1") last = event;
  }
  EXPECT_EQ(last["parameters"]["is_tournament_success"], 1);
  EXPECT_THAT(names, Not(Contains("inventory_gain"))) << "a prize of nothing is reported as nothing";
  // Repeating the same competition counts on from 1, while moving to the next one begins at 1
  // again, as seen further down.
  EXPECT_EQ(Record().leagueId, 2);

  const int coins = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1);
  const LeagueResult starter = FinishAndSettle(kUnbeatable);
  EXPECT_THAT(starter.rewards,
              ElementsAre(RewardData{InventoryItemType::Currency1, 500}, RewardData{InventoryItemType::Booster1, 1}));
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + 500);
  // With true the answer is the amount on display, which still lags behind the 500 coins already
  // owned.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins);
  EXPECT_THAT(Statuses(), ElementsAre(Completed, Active, Inactive));
  EXPECT_EQ(Record().leagueId, 1);

  EXPECT_EQ(FinishAndSettle(kUnbeatable).rewards[1].type, InventoryItemType::Booster2);
  EXPECT_THAT(TakeEventNames(), testing::Contains("tournament_2_rank_top_20"));
  EXPECT_THAT(Statuses(), ElementsAre(Completed, Completed, Active));

  // The first league runs from the start of today, a Thursday; later ones cover the whole week.
  const auto day = [](int days) { return (kMonday + TimeSpan::FromDays(days)).UnixSeconds(); };
  EXPECT_EQ(Record().joinTimeSeconds, day(3));
  EXPECT_EQ(Record().endTimeSeconds, day(7));
  Finish(0);
  // Now day 16, a Wednesday. The next league covers the whole week around it, days 14 to 21, and
  // the week missed is not made up for.
  AdvanceClock(TimeSpan::FromDays(9));
  LeagueResult::Settle();
  EXPECT_EQ(Record().joinTimeSeconds, day(14));
  EXPECT_EQ(Record().endTimeSeconds, day(21));
}

TEST_F(TournamentTest, WeeksMoveThePlayerThroughTheTiersEachWithItsOwnTables) {
  InstallConfig(kLeagueOnly);
  TournamentHelper::TryStartNewTournament(true);
  // The rows are one career, so their order matters. The tier is where the week leads, while the
  // coins come from the tier it was played in: first place in Bronze pays 2000 and leads to
  // Silver, first in Legend pays 8000 and stays there.
  const struct {
    int trophies;
    LeagueType tier;
    int coins;
    const char* words;
  } weeks[] = {
      {0, Bronze, 0, "Bronze League</color>\n Better luck"},
      {kUnbeatable, Silver, 2000, "1st!</color> You ranked up"},
      {0, Bronze, 0, "You ranked down"},
      {kUnbeatable, Silver, 2000, "Silver League"},
      {kUnbeatable, Gold, 3000, "Gold League"},
      {kUnbeatable, Platinum, 4000, "Platinum League"},
      {kUnbeatable, Ruby, 5000, "Ruby League"},
      {kUnbeatable, Legend, 6000, "Legend League"},
      {kUnbeatable, Legend, 8000, "secured your position"},
  };
  for (const auto& [trophies, tier, coins, words] : weeks) {
    const LeagueResult result = FinishAndSettle(trophies);
    EXPECT_EQ(LeagueHelper::GetLeagueType(), tier) << words;
    EXPECT_EQ(result.rewards[0].amount, coins) << words;
    EXPECT_THAT(result.Content(), HasSubstr(words));
    EXPECT_EQ(result.DeservesConfetti(), trophies > 0) << words;
    EXPECT_EQ(result.Title() == "Congratulations!", trophies > 0) << words;
  }
  // The number is read up to its first letter, so one text serves as input and answer. 11, 13 and
  // 112 take "th" although they end in 1, 3 and 2.
  for (const char* rank : {"1st", "2nd", "3rd", "4th", "11th", "13th", "20th", "22nd", "101st", "112th"}) {
    EXPECT_EQ(LeagueResult::GetStringOfRank(std::stoi(rank)), rank);
  }
}

TEST_F(TournamentTest, ABreakEndsForGoodWhenACompetitionStarts) {
  InstallConfig({{"Tournament2Enabled", "false"}});
  int breaks = 0;
  TournamentHelper::OnTournamentBreakStart().Subscribe(Owner::App(), [&] { ++breaks; });
  TournamentHelper::TryStartNewTournament(true);
  FinishAndSettle(kUnbeatable);
  EXPECT_EQ(breaks, 1);
  Restart();
  // Tournament2 is disabled and passed over: it stays Inactive while the league runs.
  EXPECT_THAT(Statuses(), ElementsAre(Completed, Inactive, Active));
  EXPECT_FALSE(TournamentHelper::GetPersistedData().isInBreak);

  // One level short of the opening one nothing can start, so the break lasts, and both the
  // statuses and the record go back to their beginnings.
  LevelHelper::SetLevelIndex(TournamentHelper::OpenLevel() - 1);
  EXPECT_FALSE(FinishAndSettle(kUnbeatable).hasStartedNext);
  Restart();
  EXPECT_THAT(Statuses(), testing::Each(Inactive));
  EXPECT_TRUE(TournamentHelper::GetPersistedData().isInBreak);
  EXPECT_EQ(std::pair(Record().leagueId, Record().leagueType), std::pair(0, Bronze));
}

TEST_F(TournamentTest, ADifficultyThatIsNotPackedRunsOnTheFallbackTables) {
  InstallConfig({{"Tournament1Difficulty", "7"}});
  TournamentHelper::TryStartNewTournament(true);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("League Event Data not found for 7-1. Starting migration")));
  // Marks a record that runs on the fallback tables. Play goes on as usual there: bots climb and a
  // win still pays 10.
  EXPECT_TRUE(Record().isMigrationLeague);
  AdvanceClock(TimeSpan::FromMinutes(50));
  EXPECT_GT(LeagueHelper::GetRankings(false).front().progress, 0);
  EXPECT_EQ(Win(1), 10);
}

TEST_F(TournamentTest, OldSavesAreCarriedForward) {
  // This record has no end time, competition type or partial data, and a single bot name.
  const std::string old = R"({"isActive":true,"LeagueType":2,"DailyLevelProgress":[4,0,0,0,0,0,0],"TotalProgress":40,)"
                          R"("JoinTimeSeconds":1714953600,"LeagueId":5,"BotNames":["Ada"]})";
  Store("LeaguePersistedData", old);
  Restart();
  // These steps must not undo one another. The last one clears a Tournament1 in progress, as the
  // end of this test shows, but has to leave this league running.
  MigrationAdapter::Get().repairLeagueRecord();
  MigrationAdapter::Get().enterThirdTournament();
  MigrationAdapter::Get().resetEarlyTournaments();
  EXPECT_EQ(LeagueHelper::GetRankings(false).size(), 50u);
  // Relaunching again shows that the repaired record was stored, not just held in memory.
  Restart();
  EXPECT_THAT(Statuses(), ElementsAre(Completed, Completed, Active));
  // The two short tournaments come before the tiers, so LeagueType 2 is at 2 + 2.
  EXPECT_EQ(TournamentHelper::GetNormalizedLeagueIndex(), 4);
  EXPECT_EQ(Record().endTimeSeconds, (kMonday + TimeSpan::FromDays(7)).UnixSeconds());
  EXPECT_EQ(Record().partialData.at(0).dailyProgress[0], 4);
  EXPECT_EQ(Record().botNames.at(0), "Ada");
  // The saved name keeps its place and 48 are added behind it.
  EXPECT_EQ(Record().botNames.size(), 49u);

  TournamentHelper::ResetProgress();
  TournamentHelper::TryStartNewTournament(true);
  MigrationAdapter::Get().resetEarlyTournaments();
  EXPECT_FALSE(TournamentHelper::IsTournamentActive());
}

// "^" and "v" are the lines; a row is its rank, "*" for the player, and its coins.
std::string Picture(const std::string& who) {
  std::vector<LeagueViewData> rankings;
  // Two stars stand for a climb: the upper one is the player's new place, the lower one the old.
  for (const char letter : who) rankings.push_back({.isUser = letter == '*'});
  // Two places move up, one stays and one moves down; the second figure is the coins.
  const Leaderboard board(rankings, {.endInfo = {{1, 9}, {1, 8}, {0, 7}, {-1, 6}}});
  std::string picture;
  for (const auto& [type, cell] : board.rows) {
    if (type == LeaderboardRowType::RankUp) picture += "^ ";
    if (type == LeaderboardRowType::RankDown) picture += "v ";
    if (type != LeaderboardRowType::Ranking) continue;
    picture += fmt::format("{}{}{} ", cell.order, cell.data.isUser ? "*" : ":", cell.coinRewardAmount);
  }
  // The lines take rows of their own, so an index into the rankings has to be converted before it
  // finds its row.
  EXPECT_TRUE(board.rows.at(board.GetListIndex(board.prevUserIndex)).cell.data.isUser);
  return picture;
}

TEST(LeaderboardTest, RanksRewardsAndLinesAgreeAlsoDuringAClimb) {
  EXPECT_EQ(Picture("bb*b"), "1:9 2:8 ^ 3*7 v 4:6 ");
  // The upper star is left out of the numbering. The others keep ranks 1 to 4, and it shows how
  // many rows stand above it, here 0, with the coins of first place.
  EXPECT_EQ(Picture("**bbb"), "0*9 1*9 2:8 ^ 3:7 v 4:6 ");
  // One row stands above the upper star, so it shows 1 next to the bot that is still first.
  EXPECT_EQ(Picture("b*bb*"), "1:9 1*9 ^ 2:8 v 3:7 4*6 ");
}

}  // namespace
}  // namespace lark::features
