#include "features/league/league_records.h"

#include "engine/core/enum_names.h"
#include "features/league/json_fields.h"

namespace lark::features {
namespace {

template <class Enum>
void ReadEnum(const Json& object, const char* name, Enum& field) {
  ReadField(object, name, field);
  Require(IsEnumMember(field), "{} cannot be {}", name, EnumName(field));
}

// The stored record's members, in the order they are written.
constexpr auto kSliceFields = [](auto& slice, auto& field) {
  field("Difficulty", slice.difficulty);
  field("startSeconds", slice.startSeconds);
  field("dailyProgress", slice.dailyProgress);
};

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

}  // namespace

std::string LeaguePersistedData::Serialize() const { return WriteRecord(*this, kLeagueFields); }

LeaguePersistedData LeaguePersistedData::Parse(const std::string& text) {
  return ReadRecord<LeaguePersistedData>(text, kLeagueFields);
}

std::string TournamentPersistedData::Serialize() const {
  Json byName;
  for (const auto type : EnumValues<TournamentType>()) byName[EnumName(type)] = statuses[static_cast<int>(type)];
  const Json json = {{"TournamentStatuses", byName},
                     {"PreviousTournament", previousTournament ? Json(*previousTournament) : Json()},
                     {"IsInBreak", isInBreak}};
  return json.dump();
}

TournamentPersistedData TournamentPersistedData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  TournamentPersistedData record;
  Json byName = Json::object();
  ReadField(json, "TournamentStatuses", byName);
  for (const auto type : EnumValues<TournamentType>()) ReadEnum(byName, EnumName(type).c_str(), record.StatusOf(type));
  if (!json.value("PreviousTournament", Json()).is_null()) {
    ReadEnum(json, "PreviousTournament", record.previousTournament.emplace());
  }
  ReadField(json, "IsInBreak", record.isInBreak);
  return record;
}

}  // namespace lark::features
