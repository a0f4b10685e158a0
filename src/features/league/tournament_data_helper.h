#pragma once

#include <optional>
#include <vector>

#include "features/league/tournament_tables.h"

namespace lark::features {

// Keeps the record of the running competition, and finds its tables. The configuration names a difficulty folder for
// each type; a competition whose folder is not packed runs on the fallback folder instead.
class TournamentDataHelper {
 public:
  static constexpr int kFallbackDifficulty = 100;

  // The one record: change it, then Save. A new competition overwrites it, so copy what must outlast one.
  static LeaguePersistedData& GetPersistedData();
  static void SetPersistedData(LeaguePersistedData record);
  static void Save();
  static std::vector<LeaguePartialProgressData> GetDefaultPartialData();

  // The active type's folder; with the check, the fallback one for a record that has been moved there.
  static int GetDifficulty(bool migrationCheckEnabled);

  // For the record's tier. A missing file is an error, and moves the record to the fallback folder; the tables are
  // empty when that fails too.
  static const TournamentEventData& GetEventData(std::optional<TournamentType> type = {},
                                                 std::optional<int> difficulty = {});
  // For a difficulty that was in force earlier: falls back without a word, and leaves the record alone.
  static const TournamentEventData& GetSliceData(TournamentType type, int difficulty);
  // The Starter bots' table, as first loaded in this app run.
  static const TournamentBotsOffsetData& GetOffsetData();
};

}  // namespace lark::features
