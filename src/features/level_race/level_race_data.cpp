#include "features/level_race/level_race_data.h"

#include <algorithm>

#include "engine/core/enum_json.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "features/league/json_fields.h"

namespace lark::features {
namespace {

std::vector<RewardData> ReadRewards(const Json& list) {
  std::vector<RewardData> rewards;
  for (const Json& reward : list) {
    rewards.push_back({ReadEnum<InventoryItemType>(reward.at("type")), reward.at("amount").get<int>()});
  }
  return rewards;
}

void Check(const LevelRaceEventData& data) {
  using Data = LevelRaceEventData;
  Require(data.levelGoal > 0 && data.levelGoal % Data::kSegmentLevels == 0,
          "The race's level goal {} is not a positive multiple of {}", data.levelGoal, Data::kSegmentLevels);
  Require(data.raceDuration > 0, "The race lasts no time");
  Require(std::ssize(data.rankRewards) >= Data::kRankedPlaces, "The race rewards fewer than three places");
  Require(std::ssize(data.progress) >= Data::kDifficulties, "The race has fewer than two difficulties");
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
    const int levels = time > 0 ? std::min(passed / time, kStretch) : 0;
    if (levels <= 0) break;
    passed -= levels * time;
    sum += levels;
  }
  return sum;
}

std::string LevelRacePersistedData::Serialize() const {
  const Json json = {{"levelsPassed", levelsPassed},
                     {"startSeconds", startSeconds},
                     {"state", static_cast<int>(state)},
                     {"names", names ? Json(*names) : Json()},
                     {"lastProgressSeconds", lastProgressSeconds},
                     {"raceUuid", raceUuid},
                     {"difficulty", difficulty}};
  return json.dump();
}

LevelRacePersistedData LevelRacePersistedData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  LevelRacePersistedData record;
  ReadField(json, "levelsPassed", record.levelsPassed);
  ReadField(json, "startSeconds", record.startSeconds);
  int state = 0;
  ReadField(json, "state", state);
  Require(state == 0 || state == 1, "Unknown race state {}", state);
  record.state = static_cast<LevelRaceState>(state);
  std::vector<std::string> names;
  ReadField(json, "names", names);
  if (json.contains("names") && !json.at("names").is_null()) record.names = std::move(names);
  ReadField(json, "lastProgressSeconds", record.lastProgressSeconds);
  ReadField(json, "raceUuid", record.raceUuid);
  ReadField(json, "difficulty", record.difficulty);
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
