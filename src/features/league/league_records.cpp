/*
 * Turns the two league records into stored text and back. One list of fields per record serves
 * both directions: WriteRecord and ReadRecord each walk it with a visitor of their own, so the
 * names written and read cannot drift apart. Nested lists describe the slices and the statuses.
 */
#include "features/league/league_records.h"

#include "engine/core/enum_names.h"
#include "framework/persistence/json_fields.h"

namespace lark::features {
namespace {

// The stored record's members, in the order they are written.
constexpr auto kSliceFields = [](auto& slice, auto& field) {
  field("Difficulty", slice.difficulty);
  field("startSeconds", slice.startSeconds);
  field("dailyProgress", slice.dailyProgress);
};

// The names are the stored format, mixed capitals included. Changing one would cut existing saves
// off from that value.
constexpr auto kLeagueFields = [](auto& record, auto& field) {
  field("isActive", record.isActive);
  field("isMigrationLeague", record.isMigrationLeague);
  field.Member("LeagueType", record.leagueType);
  field("DailyLevelProgress", record.dailyLevelProgress);
  field("TotalProgress", record.totalProgress);
  field("JoinTimeSeconds", record.joinTimeSeconds);
  field("EndTimeSeconds", record.endTimeSeconds);
  field("LeagueId", record.leagueId);
  field.Member("PrevLeagueType", record.prevLeagueType);
  field("PrevTotalProgress", record.prevTotalProgress);
  field.OrNull("BotNames", record.botNames);
  field.OrNull("BotIcons", record.botIcons);
  field.OrNull("BotFrames", record.botFrames);
  field.Member("TournamentType", record.tournamentType);
  field.List("PartialData", record.partialData, kSliceFields);
};

// Each tournament's status under the tournament's name.
constexpr auto kStatusFields = [](auto& record, auto& field) {
  for (const auto type : EnumValues<TournamentType>()) {
    // The enum's name is the stored key, so renaming a type orphans its saved status. Its integer
    // value is the index, unchecked here, and must stay below kTournamentCount.
    field.Member(EnumName(type).c_str(), record.statuses[static_cast<int>(type)]);
  }
};

constexpr auto kTournamentFields = [](auto& record, auto& field) {
  // The statuses are members of the record itself but a nested object in the text, so the whole
  // record is handed on.
  field.Object("TournamentStatuses", record, kStatusFields);
  field.Member("PreviousTournament", record.previousTournament);
  field("IsInBreak", record.isInBreak);
};

}  // namespace

std::string LeaguePersistedData::Serialize() const { return WriteRecord(*this, kLeagueFields); }

LeaguePersistedData LeaguePersistedData::Parse(const std::string& text) {
  return ReadRecord<LeaguePersistedData>(text, kLeagueFields);
}

std::string TournamentPersistedData::Serialize() const { return WriteRecord(*this, kTournamentFields); }

TournamentPersistedData TournamentPersistedData::Parse(const std::string& text) {
  return ReadRecord<TournamentPersistedData>(text, kTournamentFields);
}

}  // namespace lark::features
