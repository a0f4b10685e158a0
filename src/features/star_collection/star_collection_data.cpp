/*
 * Reads the event's steps and the player's saved record from JSON, and writes the record back.
 * Values out of range are refused while parsing, so the code that draws the steps receives chest
 * types from 0 to 3 and targets of 0 or more.
 */
#include "features/star_collection/star_collection_data.h"

#include "engine/core/error.h"
#include "engine/core/json.h"

namespace lark::features {
namespace {

constexpr int kLargestChestType = 3;

RewardData ReadReward(const Json& json) {
  return {static_cast<InventoryItemType>(json.at("Type").get<int>()), json.at("Amount").get<int>()};
}

}  // namespace

std::string StepData::GetAmount() const {
  if (IsChest() || reward.empty()) return {};
  return reward.front().GetText();
}

EventData EventData::Parse(std::string_view text) {
  EventData data;
  const Json parsed = Json::parse(text);
  for (const Json& json : parsed.at("Steps")) {
    StepData& step = data.steps.emplace_back();
    step.chestType = json.at("ChestType").get<int>();
    step.target = json.at("Target").get<int>();
    Require(step.chestType >= 0 && step.chestType <= kLargestChestType, "Unknown chest type {}", step.chestType);
    Require(step.target >= 0, "A step's target is negative: {}", step.target);
    // Reward may be left out, which gives an empty list; ChestType and Target must be there, as
    // at() throws without them.
    for (const Json& reward : json.value("Reward", Json::array())) step.reward.push_back(ReadReward(reward));
  }
  return data;
}

StarCollectionPersistedData StarCollectionPersistedData::Parse(std::string_view text) {
  const Json json = Json::parse(text);
  StarCollectionPersistedData record;
  record.id = json.value("Id", 0);
  const int length = json.value("EventLengthType", 0);
  // Checked before the cast, which would accept a number that names no length type.
  Require(length == 0 || length == 1, "Unknown event length type {}", length);
  record.eventLengthType = static_cast<EventLengthType>(length);
  record.progress = json.value("Progress", 0);
  record.winStreakStartStep = json.value("WinStreakStartStep", kNotYetOpen);
  return record;
}

// The keys must match those in Parse, where a key that is not found quietly becomes its default
// and the saved value is lost.
std::string StarCollectionPersistedData::Dump() const {
  Json json = Json::object();
  json["Id"] = id;
  json["EventLengthType"] = static_cast<int>(eventLengthType);
  json["Progress"] = progress;
  json["WinStreakStartStep"] = winStreakStartStep;
  return json.dump();
}

}  // namespace lark::features
