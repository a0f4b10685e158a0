/*
 * Brings league records of older builds up to date through three callbacks handed to
 * MigrationAdapter. One fills gaps in the stored record, one moves the player straight into
 * Tournament3, and one forces that move where the progress calls for it. They work on the live
 * records and save what they change.
 */
#include "features/league/league_migration.h"

#include "features/league/league_helper.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/migration/migration_checker.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

// Saves from before there were slices keep their wins, since the bots' totals rest on them.
void MigrateSegmentation(LeaguePersistedData& record) {
  // A record that has slices is left alone, so running the step again does not overwrite newer
  // wins.
  if (!record.partialData.empty()) return;
  record.partialData = TournamentDataHelper::GetDefaultPartialData();
  // Needs the default to hold at least one slice, which then takes over all the old wins at its
  // difficulty.
  record.partialData.front().dailyProgress = record.dailyLevelProgress;
}

void RepairRecord() {
  LeaguePersistedData& record = TournamentDataHelper::GetPersistedData();
  MigrateSegmentation(record);
  const auto fill = [](std::vector<int>& items, services::AvatarElementType type) {
    // Only empty lists are filled here. One that is merely too short is topped up when
    // LeagueHelper next ranks the bots.
    if (!items.empty()) return;
    const int botCount = static_cast<int>(TournamentDataHelper::GetEventData().botInfo.size());
    items = LeagueHelper::GetRandomBotAvatarItems(type, botCount);
  };
  fill(record.botFrames, services::AvatarElementType::Frame);
  fill(record.botIcons, services::AvatarElementType::Icon);
  TournamentDataHelper::Save();
}

void EnterThirdTournament() {
  LeaguePersistedData& league = TournamentDataHelper::GetPersistedData();
  league.tournamentType = TournamentType::Tournament3;
  // The week runs from the stored join time, not from now, so a competition under way keeps its
  // start.
  league.endTimeSeconds = league.joinTimeSeconds + DateTimeUtils::kWeekSeconds;
  TournamentDataHelper::Save();

  TournamentPersistedData& tournaments = TournamentHelper::GetPersistedData();
  tournaments.statuses = {TournamentStatus::Completed, TournamentStatus::Completed, TournamentStatus::Active};
  // With the previous type equal to the active one, SendTrophyLeague reports the competition as a
  // repeat.
  tournaments.previousTournament = TournamentType::Tournament3;
  TournamentHelper::UpdatePersistedData();
  // Without bot names there is no field to carry on with, so a new competition is asked for.
  if (league.botNames.empty()) TournamentHelper::TryStartNewTournament(true);
}

void ResetEarlyTournaments() {
  if (LevelHelper::GetLevelIndex() < TournamentHelper::OpenLevel() ||
      TournamentHelper::GetActiveTournamentType() != TournamentType::Tournament3) {
    TournamentHelper::ForceToTournament3();
  }
}

}  // namespace

void AddLeagueMigrationSteps() {
  MigrationAdapter& adapter = MigrationAdapter::Get();
  adapter.repairLeagueRecord = RepairRecord;
  adapter.enterThirdTournament = EnterThirdTournament;
  adapter.resetEarlyTournaments = ResetEarlyTournaments;
}

}  // namespace lark::features
