/*
 * Turns the JSON text of a competition's tables into plain structs, keeping no state between
 * calls. Both Parse functions read the whole text first, then hand its arrays to ReadRows(), which
 * runs a row reader over the entries. A row reader refuses an entry by throwing; ReadRows() logs
 * that and goes on, while malformed text or an absent array throws through to the caller.
 */
#include "features/league/tournament_tables.h"

#include "engine/core/enum_names.h"
#include "framework/logging/log.h"
#include "framework/persistence/json_fields.h"

namespace lark::features {
namespace {

// The array is looked up outside the try, so its absence is not taken for a bad row. A skipped row
// leaves no gap: if the second of five fails, the third lands at index 1.
template <class Row>
void ReadRows(const Json& file, const char* name, std::vector<Row>& rows, auto readRow) {
  for (const Json& row : file.at(name)) {
    try {
      rows.push_back(readRow(row));
    } catch (const std::exception& error) {
      Log::Warn("JSON parse error: {}", error.what());
    }
  }
}

TournamentBotData ReadBot(const Json& row, TournamentType type) {
  const std::string expectedTag = EnumName(type) + "Bot";
  std::string tag = expectedTag;
  ReadField(row, "$type", tag);
  Require(tag == expectedTag, "A {} stands among the {}s", tag, expectedTag);

  TournamentBotData bot;
  ReadField(row, "Id", bot.id);
  ReadField(row, "ConstantProgressMinute", bot.constantProgressMinute);
  ReadField(row, "ConstantProgressTrophy", bot.constantProgressTrophy);
  ReadField(row, "CompetitiveProgressRequiredLevelComplete", bot.competitiveProgressRequiredLevelComplete);
  ReadField(row, "CompetitiveProgressMaxLevel", bot.competitiveProgressMaxLevel);
  ReadField(row, "LevelTypeProgressCycle", bot.levelTypeProgressCycle);
  ReadField(row, "ProgressBuffInterval", bot.progressBuffInterval);
  ReadField(row, "ProgressBuffAmount", bot.progressBuffAmount);
  ReadField(row, "ProgressBuffTimeLimit", bot.progressBuffTimeLimit);
  ReadField(row, "DailyActivity", bot.dailyActivity);
  return bot;
}

EndInfo ReadEndRow(const Json& row) {
  EndInfo end;
  ReadField(row, "ChangeStatus", end.changeStatus);
  ReadField(row, "CoinRewardAmount", end.coinRewardAmount);
  ReadField(row, "BoosterRewardAmount", end.boosterRewardAmount);
  // Only -1, 0 and 1 pass; a 2 throws here, and ReadRows() drops the row.
  Require(std::abs(end.changeStatus) <= 1, "ChangeStatus cannot be {}", end.changeStatus);
  return end;
}

}  // namespace

EndInfo TournamentEventData::EndRow(int rankIndex) const {
  if (endInfo.empty()) return {};
  // The empty case has to be gone by now, as std::clamp needs an upper bound not below the lower.
  // With five rows, rank 7 gives row 4 and rank -2 gives row 0.
  return endInfo[std::clamp(rankIndex, 0, static_cast<int>(endInfo.size()) - 1)];
}

TournamentEventData TournamentEventData::Parse(const std::string& text, TournamentType type) {
  const Json file = Json::parse(text);
  TournamentEventData data;
  ReadRows(file, "BotInfo", data.botInfo, [type](const Json& row) { return ReadBot(row, type); });
  ReadRows(file, "EndInfo", data.endInfo, ReadEndRow);
  return data;
}

TournamentBotsOffsetData TournamentBotsOffsetData::Parse(const std::string& text) {
  const Json file = Json::parse(text);
  TournamentBotsOffsetData data;
  ReadField(file, "DefaultOffsetLimit", data.defaultOffsetLimit);
  ReadField(file, "Offset", data.offset);
  ReadRows(file, "TournamentOffsets", data.tournamentOffsets, [](const Json& row) {
    // at() throws when either member is absent, so such a row is skipped rather than filled with
    // zeros.
    return Row{row.at("PassedLevelCount").get<int>(), row.at("OffsetLimit").get<int>()};
  });
  return data;
}

}  // namespace lark::features
