/*
 * Words the quest texts, turns a day's record into JSON and back, and parses the designers' day
 * lists, settings and gifts. The readers check what they take in, so the helper can keep claims by
 * quest position and take the last gift threshold without testing again. The limit on ads a day
 * also lives here, as state of the app run.
 */
#include "features/daily_quests/daily_quest_data.h"

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/enum_json.h"

namespace lark::features {
namespace {

struct State {
  int maxRewardedWatchCount = DailyQuestConstants::kDefaultMaxRewardedWatchCount;
};

std::string_view FormatOf(DailyQuestId id) {
  using enum DailyQuestId;
  switch (id) {
    case LevelWin:
      return "Complete {0} level{1}";
    case LevelWinSuperHard:
      return "Complete {0} Superhard level{1}";
    case FortuneWheelSpin:
      return "Spin Wheel of Luck {0} times";
    case Booster1Use:
      return "Use {0} Helicopter booster{1}";
    case Booster2Use:
      return "Use {0} Hint booster{1}";
    case Booster3Use:
      return "Use {0} Booster3 booster{1}";
    case ActivateX2Multiplier:
      return "Activate x2 multiplier {0} time{1}";
    case LevelRace:
      return "Participate in Level Race {0} time{1}";
  }
  Fail("No daily quest has the number {}", static_cast<int>(id));
}

std::vector<RewardData> ReadRewards(const Json& json) {
  std::vector<RewardData> rewards;
  for (const Json& reward : json) rewards.push_back({reward.at("Type"), reward.at("Amount")});
  return rewards;
}

}  // namespace

std::string DailyQuestConstants::GetQuestText(DailyQuestId id, int count) {
  // {0} takes the count and {1} the plural ending: 1 gives "Complete 1 level", 3 gives "Complete 3
  // levels". A wording without {1} ignores the second argument. The format is picked at run time,
  // so it needs fmt::runtime to pass fmt's compile-time check.
  return fmt::format(fmt::runtime(FormatOf(id)), count, count < 2 ? "" : "s");
}

int DailyQuestConstants::DailyQuestMaxRewardedWatchCount() { return RunState<State>().maxRewardedWatchCount; }

void DailyQuestConstants::SetDailyQuestMaxRewardedWatchCount(int count) {
  RunState<State>().maxRewardedWatchCount = count;
}

int DailyQuestPersistedData::GetProgress(DailyQuestId id) const {
  const auto found = ProgressData.find(id);
  return found == ProgressData.end() ? 0 : found->second;
}

Json DailyQuestPersistedData::ToJson() const {
  Json progress = Json::object();
  for (const auto& [id, count] : ProgressData) progress[EnumName(id)] = count;
  return {{"Day", Day},
          {"DayIndex", DayIndex},
          {"ClaimData", ClaimData},
          {"ClaimedStarCount", ClaimedStarCount},
          {"RewardedUsed", RewardedUsed},
          {"ProgressData", progress}};
}

DailyQuestPersistedData DailyQuestPersistedData::FromJson(const Json& json) {
  DailyQuestPersistedData record{.Day = json.at("Day"),
                                 .DayIndex = json.at("DayIndex"),
                                 .ClaimedStarCount = json.at("ClaimedStarCount"),
                                 .RewardedUsed = json.at("RewardedUsed")};
  const Json& claims = json.at("ClaimData");
  // The array's length is part of the stored format: while kMaxQuestsPerDay is 5, a record with 4
  // or 6 claims throws here, before the loop can write past the array.
  Require(claims.size() == record.ClaimData.size(), "A daily quest record holds {} claims", claims.size());
  for (std::size_t i = 0; i < claims.size(); ++i) record.ClaimData[i] = claims[i].get<bool>();
  for (const auto& [name, count] : json.at("ProgressData").items()) {
    // The kind's name is the stored key, so renaming an enumerator breaks the match with records
    // already saved.
    record.ProgressData[ReadEnum<DailyQuestId>(Json(name))] = count.get<int>();
  }
  return record;
}

DailyQuestData ReadDailyQuestData(const Json& json) {
  DailyQuestData data;
  for (const Json& day : json.at("days")) {
    DailyQuestDayData& quests = data.days.emplace_back();
    for (const Json& quest : day.at("quests")) {
      const auto id = static_cast<DailyQuestId>(quest.at("questId").get<int>());
      // The cast takes any int, so a questId such as 13 is caught only here.
      Require(IsEnumMember(id), "No daily quest has the number {}", static_cast<int>(id));
      quests.quests.push_back({.star = quest.at("star"), .questId = id, .target = quest.at("target")});
    }
    // Claims are kept by position in an array of kMaxQuestsPerDay; a sixth quest would have index
    // 5 and no slot.
    Require(quests.quests.size() <= kMaxQuestsPerDay, "A day holds {} quests", quests.quests.size());
  }
  return data;
}

DailyQuestParametersData ReadDailyQuestParameters(const Json& json) {
  DailyQuestParametersData parameters{.openLevel = json.at("openLevel"),
                                      .rewardedStarReward = json.at("rewardedStarReward"),
                                      .maxStarCount = json.at("maxStarCount"),
                                      .giftStars = json.at("giftStars").get<std::vector<int>>()};
  // GrantGifts uses a threshold's position as the gift's index, and AreAllGiftsClaimed takes the
  // last threshold as the highest.
  Require(!parameters.giftStars.empty() && std::ranges::is_sorted(parameters.giftStars), "The gifts' stars must rise");
  return parameters;
}

// Indexed by day, then by gift. The number of gifts is not compared with giftStars here; a gift
// without a list throws in GrantGifts.
DailyQuestRewardsData ReadDailyQuestRewards(const Json& json) {
  DailyQuestRewardsData days;
  for (const Json& day : json) {
    auto& gifts = days.emplace_back();
    for (const Json& gift : day) gifts.push_back(ReadRewards(gift));
  }
  return days;
}

}  // namespace lark::features
