// The records of the level race: the one stored race, the designers' event data, and a row of the standings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/inventory/reward_data.h"

namespace lark::features {

enum class LevelRaceState { NotParticipated = 0, InRace = 1 };

// The race the player is in, or a reset record between races. Times are local epoch seconds.
struct LevelRacePersistedData {
  int levelsPassed = 0;
  int startSeconds = 0;
  LevelRaceState state = LevelRaceState::NotParticipated;
  std::optional<std::vector<std::string>> names;  // the four bots', by bot index
  int lastProgressSeconds = 0;                    // of the last counted level; 0 before the first
  std::string raceUuid;
  int difficulty = 1;

  // The public names in this order, the state as its number, no names as null.
  std::string Serialize() const;
  // Throws on text that is not a JSON object; absent members keep their reset values.
  static LevelRacePersistedData Parse(const std::string& text);
};

struct LevelRaceRankRewardData {
  std::vector<RewardData> rewards;
};

// One bot's pace: for each five-level stretch of the race, its seconds per level.
struct LevelRaceBotSegmentData {
  std::vector<int> segmentLevelTimes;
};

// The levels a bot has beaten after that many seconds of a race to `levelGoal`. Seconds left over from one stretch go
// on at the pace of the next; a pace of 0 or less ends the count.
int BotLevelsAfter(const LevelRaceBotSegmentData& bot, int levelGoal, int passedSeconds);

// The four bots of one difficulty, fastest first.
struct LevelRaceBotDifficultyData {
  std::vector<LevelRaceBotSegmentData> segments;
};

struct LevelRaceEventData {
  static constexpr int kRankedPlaces = 3;
  static constexpr int kDifficulties = 2;
  static constexpr int kBots = 4;
  static constexpr int kSegmentLevels = 5;

  int levelGoal = 0;
  int raceDuration = 0;
  std::vector<LevelRaceRankRewardData> rankRewards;  // by final place
  std::vector<LevelRaceBotDifficultyData> progress;  // by difficulty

  // Rewards are {"type": "Currency1", "amount": 500}. Throws unless the data has every place, difficulty, bot and
  // stretch that the race reads, so that a race never starts on half a table.
  static LevelRaceEventData Parse(const std::string& text);
};

// A line of the standings. `order` is the place the row was given; `botIndex` is -1 for the player.
struct LevelRaceRankingRow {
  int order = 0;
  std::string name;
  int progress = 0;
  int botIndex = -1;

  bool IsUser() const { return botIndex < 0; }
  bool operator==(const LevelRaceRankingRow&) const = default;
};

}  // namespace lark::features
