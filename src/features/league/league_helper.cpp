/*
 * Keeps the score of the running competition. A won level reaches AddProgress through the
 * level-end hook; it books the win in the current difficulty slice, raises the player's total,
 * saves and reports. GetRankings derives the bots' trophies from those slices and sorts them
 * together with the player, after making sure that every bot has a stored name, icon and frame.
 * Both work on the one persisted record, whose changes are followed by a save.
 */
#include "features/league/league_helper.h"

#include <sstream>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/formats.h"
#include "engine/core/random.h"
#include "features/league/bot_progress.h"
#include "features/league/league_analytics.h"
#include "features/league/league_migration.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_outcome.h"
#include "framework/logging/log.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

using services::AvatarElementType;
using services::ProfileHelper;

constexpr int kNameFileCount = 12;
// By tier: the least and the most bots with a generated name.
constexpr std::array<std::pair<int, int>, kLeagueTierCount> kGenericNameCounts{
    {{15, 30}, {10, 20}, {0, 10}, {0, 10}, {0, 5}, {0, 5}}};

struct State {
  Event<> onNewLeagueStart;
};

LeaguePersistedData& Record() { return TournamentDataHelper::GetPersistedData(); }

// Keeps a tier typed into the debug menu within the enum, because the tier is used as an index, as
// in kGenericNameCounts.
LeagueType Clamped(LeagueType tier) { return std::clamp(tier, LeagueType::Bronze, LeagueType::Legend); }

// Runs while the parameters of a won level are gathered. Skipped levels, and wins with no
// competition active, score nothing and leave the trophy parameter unset.
void OnLevelSuccessGather(const LevelOutcome& won, Parameters& parameters) {
  if (!TournamentHelper::IsAnyTournamentActive() || won.ending == LevelEnding::Skipped) return;
  const int trophies = LeagueHelper::AddProgress(won.ReportedMultiplier(), won.platformMultiplier);
  parameters.Set(LeagueHelper::kProgressAmountKey, trophies);
}

// Drops empty and repeated names without a word, so callers check the size of the list and not the
// number of calls.
void AddNewName(std::vector<std::string>& names, std::string name) {
  if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
}

// `total` is the size the whole list should reach, not the number to add. Empty, repeated and own
// names are drawn again, so the loop ends only when the generator has yielded enough distinct
// ones.
void AddGenericNames(std::vector<std::string>& names, int total) {
  const std::string ownName = ProfileHelper::GetPlayerName();
  while (std::ssize(names) < total) {
    if (std::string name = ProfileHelper::GetRandomName(); name != ownName) AddNewName(names, std::move(name));
  }
}

// An old save, or a table that has grown since the start, leaves bots without a name or a face.
void CompleteBots(int count) {
  LeaguePersistedData& record = Record();
  // The shortest of the three lists decides, so one short list is enough to go on. Otherwise this
  // returns without a save, which matters because each ranking passes through here.
  if (std::min({std::ssize(record.botNames), std::ssize(record.botIcons), std::ssize(record.botFrames)}) >= count)
    return;
  // Stored names keep their places, and new ones are appended. Asking for the full count is
  // enough: with 3 of 5 names stored, at most 3 of the 5 distinct candidates can be repeats, which
  // leaves the 2 needed.
  for (std::string& name : LeagueHelper::GetFakeNames(record.leagueId, record.leagueType, count)) {
    if (std::ssize(record.botNames) < count) AddNewName(record.botNames, std::move(name));
  }
  while (std::ssize(record.botIcons) < count) record.botIcons.push_back(ProfileHelper::GetRandomIcon());
  while (std::ssize(record.botFrames) < count) record.botFrames.push_back(ProfileHelper::GetRandomFrame());
  // Without the save, the random names and faces would be drawn anew in the next session.
  TournamentDataHelper::Save();
}

void AddDebugOptions() {
  DebugCategory& tournament = DebugOptions::Category("Tournament");
  tournament.Persisted("ForceBotIDsToShown", LeagueHelper::kShowBotIds);
  for (int i = 0; i < kTournamentCount; ++i) {
    tournament.Value(fmt::format("TournamentStatus{}", i + 1),
                     [i] { return TournamentHelper::GetPersistedData().statuses[i]; });
  }
  tournament.Value("ActiveTournament", &TournamentHelper::GetActiveTournamentType);
  for (const char* category : {"Events", "League"}) {
    DebugOptions::Category(category).Value("LeagueTotalProgress", &LeagueHelper::GetLeagueTotalProgress,
                                           &LeagueHelper::ForceSetLeagueTotalProgress);
  }
  DebugOptions::Category("League")
      .Value("LeagueType", &LeagueHelper::GetLeagueType, &LeagueHelper::ForceSetLeagueType)
      .Value("PrevLeagueType", &LeagueHelper::GetPrevLeagueType, &LeagueHelper::ForceSetPrevLeagueType)
      .Value("LeagueDifficulty",
             [] { return Record().partialData.empty() ? 0 : Record().partialData.back().difficulty; });
}

}  // namespace

void LeagueHelper::Init() {
  LevelEnd::OnWon(Owner::App(), {.gather = OnLevelSuccessGather});
  AddLeagueMigrationSteps();
  AddDebugOptions();
}

// The win itself counts as one in the slice, whatever the multipliers are; only the player's
// trophies are multiplied. The bots answer to the slices, so a bigger multiplier does not speed
// them up.
int LeagueHelper::AddProgress(float multiplierAmount, int multiplierPlatformStreakMultiplier) {
  LeaguePersistedData& record = Record();
  const int difficulty = TournamentDataHelper::GetDifficulty(true);
  // Only the latest slice is compared. A change of difficulty opens a new one, so earlier wins
  // keep the difficulty they were won at, and a return to an old difficulty gets a slice of its
  // own.
  if (record.partialData.empty() || record.partialData.back().difficulty != difficulty) {
    record.partialData.push_back({.difficulty = difficulty, .startSeconds = DateTimeUtils::GetSecondsSinceEpochUTC()});
  }
  const int day = record.tournamentType == TournamentType::Tournament3 ? DateTimeUtils::GetDayOfWeekUTC() : 0;
  ++record.partialData.back().dailyProgress.at(day);

  const bool isSurvivor = GameControllerData::GetActiveGameType() == GameType::SurvivorMode;
  const int amount = (isSurvivor ? kSurvivorProgressAmount : kProgressAmount) * multiplierPlatformStreakMultiplier;
  // Rounds up, so a fraction is never lost to the player: 10 at a multiplier of 1.25 is 12.5 and
  // gives 13 trophies.
  const int trophies = static_cast<int>(std::ceil(static_cast<float>(amount) * multiplierAmount));
  // Must come before the addition, since GetRankings(true) places the player's second row by this
  // value.
  record.prevTotalProgress = record.totalProgress;
  record.totalProgress += trophies;
  TournamentDataHelper::Save();
  LeagueAnalytics::SendProgressAnalytics(trophies, multiplierAmount, multiplierPlatformStreakMultiplier);
  return trophies;
}

std::vector<LeagueViewData> LeagueHelper::GetRankings(bool forPrevProgress) {
  const std::vector<TournamentBotData>& bots = TournamentDataHelper::GetEventData().botInfo;
  const int botCount = static_cast<int>(bots.size());
  // Has to run before the loop below, whose at() calls throw if a bot has no name, icon or frame.
  CompleteBots(botCount);
  const LeaguePersistedData& record = Record();

  // The player's rows go in first and the sort is stable, which is what wins the ties.
  std::vector<LeagueViewData> rankings{{.name = "User", .progress = record.totalProgress, .isUser = true}};
  if (forPrevProgress) rankings.push_back({.name = "User", .progress = record.prevTotalProgress, .isUser = true});
  for (int i = 0; i < botCount; ++i) {
    // Days of rest can take a bot below zero; it is shown and sorted as 0 then.
    rankings.push_back({.id = bots[i].id,
                        .name = record.botNames.at(i),
                        .icon = record.botIcons.at(i),
                        .frame = record.botFrames.at(i),
                        .progress = std::max(TournamentBotProgressHelper::GetProgressForBot(i, record), 0)});
  }
  std::ranges::stable_sort(rankings, std::greater(), &LeagueViewData::progress);
  return rankings;
}

int LeagueHelper::GetUserRank() {
  const std::vector<LeagueViewData> rankings = GetRankings(false);
  // The player's row is part of each ranking, so the search always finds one; index 0 becomes rank
  // 1.
  return static_cast<int>(std::ranges::find_if(rankings, &LeagueViewData::isUser) - rankings.begin()) + 1;
}

void LeagueHelper::PrintRankings(const std::vector<LeagueViewData>& rankings) {
  Log::Info("--- ");
  Log::Info("--- Join Time: {}", DateTimeUtils::GetDateTimeFromSeconds(Record().joinTimeSeconds).ToString());
  Log::Info("--- Current Time: {}", DateTimeUtils::GetUtcTimeText());
  for (const LeagueViewData& row : rankings) {
    Log::Info("--- Name: {} Progress: {} IsUser: {}", row.name, row.progress, FormatBool(row.isUser));
  }
}

std::array<RewardData, 2> LeagueHelper::GetWeekReward(int boardOrder) {
  // Ranks count from 1 and the table's rows from 0.
  const EndInfo end = TournamentDataHelper::GetEventData().EndRow(boardOrder - 1);
  return {
      {{InventoryItemType::Currency1, end.coinRewardAmount}, {GetWeekBoosterRewardType(), end.boosterRewardAmount}}};
}

InventoryItemType LeagueHelper::GetWeekBoosterRewardType() {
  // Ids rise by one while a type repeats, so the boosters alternate: Booster2 for league 1,
  // Booster1 for league 2.
  return Record().leagueId % 2 != 0 ? InventoryItemType::Booster2 : InventoryItemType::Booster1;
}

LeagueType LeagueHelper::GetLeagueType() { return Record().leagueType; }

LeagueType LeagueHelper::GetPrevLeagueType() { return Record().prevLeagueType; }

int LeagueHelper::GetLeagueTotalProgress() { return Record().totalProgress; }

void LeagueHelper::ForceSetLeagueType(LeagueType value) {
  Record().leagueType = Clamped(value);
  TournamentDataHelper::Save();
}

void LeagueHelper::ForceSetPrevLeagueType(LeagueType value) {
  Record().prevLeagueType = Clamped(value);
  TournamentDataHelper::Save();
}

void LeagueHelper::ForceSetLeagueTotalProgress(int value) {
  // Touches neither the previous total nor the slices, so the bots do not answer to trophies set
  // this way.
  Record().totalProgress = value;
  TournamentDataHelper::Save();
}

std::vector<std::string> LeagueHelper::GetFakeNames(int leagueId, LeagueType leagueType, int count) {
  // The files are reused in turn: leagues 1 and 13 both read league_1, and league 12 reads
  // league_0.
  std::istringstream file(Assets::Read(fmt::format("data/LeagueBotNames/league_{}.txt", leagueId % kNameFileCount)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  Random().Shuffle(lines);

  std::vector<std::string> names;
  const auto [least, most] = kGenericNameCounts.at(static_cast<int>(leagueType));
  // Capped by the number of bots: a Bronze field of 10 draws at least 15 and so gets 10 generated
  // names and none from the file.
  AddGenericNames(names, std::min(Random().Range(least, most + 1), count));
  for (std::string& line : lines) {
    if (std::ssize(names) < count) AddNewName(names, std::move(line));
  }
  // Makes up the count when the file has too few usable lines, even if that exceeds the tier's
  // most.
  AddGenericNames(names, count);
  // Bots take names by index, so without this the generated names would all sit with the first
  // bots of the table.
  Random().Shuffle(names);
  return names;
}

std::vector<int> LeagueHelper::GetRandomBotAvatarItems(AvatarElementType type, int count) {
  std::vector<int> items(count);
  // Each item is drawn on its own, so bots may share one. Any type other than Icon draws frames.
  for (int& item : items) {
    item = type == AvatarElementType::Icon ? ProfileHelper::GetRandomIcon() : ProfileHelper::GetRandomFrame();
  }
  return items;
}

Event<>& LeagueHelper::OnNewLeagueStart() { return RunState<State>().onNewLeagueStart; }

}  // namespace lark::features
