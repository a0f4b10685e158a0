/*
 * Reads the race's event data, carries the stored record to text and back, and works out a bot's
 * level count from elapsed time. Writing and reading the record share one field list, so the two
 * cannot drift apart. Event data leaves Parse only after Check() has passed it, which is what lets
 * later code index by difficulty, bot and stretch.
 */
#include "features/level_race/level_race_data.h"

#include <algorithm>

#include "engine/core/enum_json.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "framework/persistence/json_fields.h"

namespace lark::features {
namespace {

// Nothing is caught here: one reward without a type or an amount fails the whole file.
std::vector<RewardData> ReadRewards(const Json& list) {
  std::vector<RewardData> rewards;
  for (const Json& reward : list) {
    rewards.push_back({ReadEnum<InventoryItemType>(reward.at("type")), reward.at("amount").get<int>()});
  }
  return rewards;
}

// The counts are minimums, so longer tables pass too. A goal of 30 makes 6 stretches, and a bot
// with five paces is refused.
void Check(const LevelRaceEventData& data) {
  using Data = LevelRaceEventData;
  Require(data.levelGoal > 0 && data.levelGoal % Data::kSegmentLevels == 0,
          "The race's level goal {} is not a positive multiple of {}", data.levelGoal, Data::kSegmentLevels);
  Require(data.raceDuration > 0, "The race lasts no time");
  Require(std::ssize(data.rankRewards) >= Data::kRankedPlaces, "The race rewards fewer than three places");
  Require(std::ssize(data.progress) >= Data::kDifficulties, "The race has fewer than two difficulties");
  // The goal has to be known positive before this cast, or a negative one would turn into a huge
  // count.
  const auto stretches = static_cast<std::size_t>(data.levelGoal / Data::kSegmentLevels);
  for (const LevelRaceBotDifficultyData& difficulty : data.progress) {
    Require(std::ssize(difficulty.segments) >= Data::kBots, "A race difficulty has fewer than four bots");
    for (const LevelRaceBotSegmentData& bot : difficulty.segments) {
      Require(bot.segmentLevelTimes.size() >= stretches, "A race bot has no pace for part of the race");
    }
  }
}

}  // namespace

int BotLevelsAfter(const LevelRaceBotSegmentData& bot, int levelGoal, int passedSeconds) {
  constexpr int kStretch = LevelRaceEventData::kSegmentLevels;
  int passed = passedSeconds;
  int sum = 0;
  for (int segment = 0; segment < levelGoal / kStretch && passed > 0; ++segment) {
    const int time = bot.segmentLevelTimes.at(segment);
    // With paces 10 and 20, a goal of 10 and 75 seconds, the first stretch gives min(7, 5) = 5
    // levels and leaves 25 seconds; the second gives 25 / 20 = 1, so the bot has beaten 6. Testing
    // the pace first keeps a 0 out of the division.
    const int levels = time > 0 ? std::min(passed / time, kStretch) : 0;
    if (levels <= 0) break;
    passed -= levels * time;
    sum += levels;
  }
  return sum;
}

// The stored record's members, in the order they are written.
constexpr auto kRecordFields = [](auto& record, auto& field) {
  field("levelsPassed", record.levelsPassed);
  field("startSeconds", record.startSeconds);
  field.Number("state", record.state, LevelRaceState::InRace, "race state");
  field("names", record.names);
  field("lastProgressSeconds", record.lastProgressSeconds);
  field("raceUuid", record.raceUuid);
  field("difficulty", record.difficulty);
};

std::string LevelRacePersistedData::Serialize() const { return WriteRecord(*this, kRecordFields); }

LevelRacePersistedData LevelRacePersistedData::Parse(const std::string& text) {
  LevelRacePersistedData record = ReadRecord<LevelRacePersistedData>(text, kRecordFields);
  // The difficulty later indexes the event data's progress table, so a record with anything but 0
  // or 1 is refused by throwing.
  Require(record.difficulty >= 0 && record.difficulty < LevelRaceEventData::kDifficulties, "Unknown race difficulty {}",
          record.difficulty);
  return record;
}

LevelRaceEventData LevelRaceEventData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  LevelRaceEventData data;
  data.levelGoal = json.at("levelGoal").get<int>();
  data.raceDuration = json.at("raceDuration").get<int>();
  for (const Json& place : json.at("rankRewards")) data.rankRewards.push_back({ReadRewards(place.at("rewards"))});
  for (const Json& difficulty : json.at("progress")) {
    LevelRaceBotDifficultyData& bots = data.progress.emplace_back();
    for (const Json& bot : difficulty.at("segments")) {
      bots.segments.push_back({bot.at("segmentLevelTimes").get<std::vector<int>>()});
    }
  }
  Check(data);
  return data;
}

}  // namespace lark::features
