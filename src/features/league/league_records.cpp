#include "features/league/league_records.h"

#include "engine/core/enum_names.h"
#include "features/league/json_fields.h"

namespace lark::features {
namespace {

Json OrNull(Json list) { return list.empty() ? Json() : list; }

void ReadWeekdays(const Json& object, const char* name, Weekdays& days) {
  std::vector<int> stored;
  ReadField(object, name, stored);
  std::copy_n(stored.begin(), std::min(stored.size(), days.size()), days.begin());
}

template <class Enum>
void ReadEnum(const Json& object, const char* name, Enum& field) {
  ReadField(object, name, field);
  Require(IsEnumMember(field), "{} cannot be {}", name, EnumName(field));
}

}  // namespace

std::string LeaguePersistedData::Serialize() const {
  Json slices;
  for (const LeaguePartialProgressData& slice : partialData) {
    slices.push_back({{"Difficulty", slice.difficulty},
                      {"startSeconds", slice.startSeconds},
                      {"dailyProgress", slice.dailyProgress}});
  }
  const Json json = {{"isActive", isActive},
                     {"isMigrationLeague", isMigrationLeague},
                     {"LeagueType", leagueType},
                     {"DailyLevelProgress", dailyLevelProgress},
                     {"TotalProgress", totalProgress},
                     {"JoinTimeSeconds", joinTimeSeconds},
                     {"EndTimeSeconds", endTimeSeconds},
                     {"LeagueId", leagueId},
                     {"PrevLeagueType", prevLeagueType},
                     {"PrevTotalProgress", prevTotalProgress},
                     {"BotNames", OrNull(botNames)},
                     {"BotIcons", OrNull(botIcons)},
                     {"BotFrames", OrNull(botFrames)},
                     {"TournamentType", tournamentType},
                     {"PartialData", slices}};
  return json.dump();
}

LeaguePersistedData LeaguePersistedData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  LeaguePersistedData record;
  ReadField(json, "isActive", record.isActive);
  ReadField(json, "isMigrationLeague", record.isMigrationLeague);
  ReadEnum(json, "LeagueType", record.leagueType);
  ReadWeekdays(json, "DailyLevelProgress", record.dailyLevelProgress);
  ReadField(json, "TotalProgress", record.totalProgress);
  ReadField(json, "JoinTimeSeconds", record.joinTimeSeconds);
  ReadField(json, "EndTimeSeconds", record.endTimeSeconds);
  ReadField(json, "LeagueId", record.leagueId);
  ReadEnum(json, "PrevLeagueType", record.prevLeagueType);
  ReadField(json, "PrevTotalProgress", record.prevTotalProgress);
  ReadField(json, "BotNames", record.botNames);
  ReadField(json, "BotIcons", record.botIcons);
  ReadField(json, "BotFrames", record.botFrames);
  ReadEnum(json, "TournamentType", record.tournamentType);
  for (const Json& stored : json.value("PartialData", Json())) {
    LeaguePartialProgressData& slice = record.partialData.emplace_back();
    ReadField(stored, "Difficulty", slice.difficulty);
    ReadField(stored, "startSeconds", slice.startSeconds);
    ReadWeekdays(stored, "dailyProgress", slice.dailyProgress);
  }
  return record;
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
