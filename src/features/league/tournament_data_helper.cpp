/*
 * Keeps the league record in memory for the app run, writes it to storage, and reads the tables
 * that go with a type, a difficulty and a tier. Load caches each file by path, failures included.
 * GetEventData answers a failure by moving the record to the fallback folder, while GetSliceData
 * only reads from there. Creating the first record needs a difficulty, which has to be found
 * without asking for the record itself.
 */
#include "features/league/tournament_data_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "features/league/tournament_helper.h"
#include "framework/config/config_keys.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

const PersistedItem<std::string> kRecord{"LeaguePersistedData"};

struct LoadedFile {
  TournamentEventData data;
  std::optional<std::string> error;
};

struct State {
  std::optional<LeaguePersistedData> record;
  std::map<std::string, LoadedFile> files;  // by path
  std::optional<TournamentBotsOffsetData> offsets;
};

// For a type of value 2, difficulty 100 and file "League_0" this gives
// data/LeagueData/Tournament_2/100/League_0.json.
std::string PathOf(TournamentType type, int difficulty, std::string_view file) {
  return fmt::format("data/LeagueData/Tournament_{}/{}/{}.json", static_cast<int>(type), difficulty, file);
}

const LoadedFile& Load(TournamentType type, int difficulty) {
  // The short tournaments have no tiers, whatever an old record says.
  const bool hasTiers = type == TournamentType::Tournament3;
  const int tier = hasTiers ? static_cast<int>(TournamentDataHelper::GetPersistedData().leagueType) : 0;
  const std::string path = PathOf(type, difficulty, fmt::format("League_{}", tier));
  // The entry goes in before the file is read, so a failed read leaves default data with its
  // error, and is not tried again in this run. References into a std::map survive later
  // insertions, so callers may hold one result while loading another.
  const auto [entry, isNew] = RunState<State>().files.try_emplace(path);
  LoadedFile& file = entry->second;
  try {
    if (isNew) file.data = TournamentEventData::Parse(Assets::Read(path), type);
  } catch (const std::exception& error) {
    file.error = error.what();
  }
  return file;
}

}  // namespace

LeaguePersistedData& TournamentDataHelper::GetPersistedData() {
  std::optional<LeaguePersistedData>& record = RunState<State>().record;
  if (record) return *record;
  if (auto stored = ReadStoredRecord(kRecord, &LeaguePersistedData::Parse, {DamageLog::Error, "league record"})) {
    return record.emplace(std::move(*stored));
  }
  SetPersistedData(
      {.joinTimeSeconds = DateTimeUtils::GetSecondsSinceEpochLocal(), .partialData = GetDefaultPartialData()});
  return *record;
}

void TournamentDataHelper::SetPersistedData(LeaguePersistedData record) {
  // Memory first: Save serializes what GetPersistedData returns, and with nothing in memory that
  // would load or create a record instead of taking this one.
  RunState<State>().record = std::move(record);
  Save();
}

void TournamentDataHelper::Save() { PersistenceManager::Set(kRecord, GetPersistedData().Serialize()); }

std::vector<LeaguePartialProgressData> TournamentDataHelper::GetDefaultPartialData() {
  // False, because with the check GetDifficulty asks for the record, which does not exist yet when
  // the first one is being made: the two would call each other without end.
  return {{.difficulty = GetDifficulty(false), .startSeconds = DateTimeUtils::GetStartSecondOfWeekUTC()}};
}

int TournamentDataHelper::GetDifficulty(bool migrationCheckEnabled) {
  if (migrationCheckEnabled && GetPersistedData().isMigrationLeague) return kFallbackDifficulty;
  switch (TournamentHelper::GetActiveTournamentType()) {
    case TournamentType::Tournament1:
      return ConfigSystem::GetInt(ConfigKeys::Tournament1Difficulty);
    case TournamentType::Tournament2:
      return ConfigSystem::GetInt(ConfigKeys::Tournament2Difficulty);
    case TournamentType::Tournament3:
      return ConfigSystem::GetInt(ConfigKeys::Tournament3Difficulty);
  }
  Fail("Invalid tournament type");
}

const TournamentEventData& TournamentDataHelper::GetEventData(std::optional<TournamentType> type,
                                                              std::optional<int> difficulty) {
  const int folder = difficulty ? *difficulty : GetDifficulty(true);
  const LoadedFile& file = Load(type ? *type : TournamentHelper::GetActiveTournamentType(), folder);
  if (!file.error) return file.data;

  LeaguePersistedData& record = GetPersistedData();
  Log::Error("{}", *file.error);
  Log::Error("League Event Data not found for {}-{}. Starting migration", folder, record.leagueId);
  if (record.isMigrationLeague) {
    Log::Error("Migration data missing");
    return file.data;
  }
  // Set before the retry, so that the retry resolves to folder 100 and a second failure ends above
  // with empty tables. The retry drops the difficulty it was given, which would lead to the
  // missing folder again.
  record.isMigrationLeague = true;
  Save();
  return GetEventData(type);
}

const TournamentEventData& TournamentDataHelper::GetSliceData(TournamentType type, int difficulty) {
  const LoadedFile& file = Load(type, difficulty);
  // The tables are empty if the fallback folder lacks the file too.
  return file.error ? Load(type, kFallbackDifficulty).data : file.data;
}

const TournamentBotsOffsetData& TournamentDataHelper::GetOffsetData() {
  std::optional<TournamentBotsOffsetData>& offsets = RunState<State>().offsets;
  if (!offsets) {
    const auto path = [](int folder) {
      return PathOf(TournamentType::Tournament1, folder, "TournamentBotsOffsetData");
    };
    const std::optional<std::string> text = Assets::TryRead(path(GetDifficulty(true)));
    // Assigned only on success: an exception leaves offsets empty, and the next call tries again.
    offsets = TournamentBotsOffsetData::Parse(text ? *text : Assets::Read(path(kFallbackDifficulty)));
  }
  return *offsets;
}

}  // namespace lark::features
