/*
 * Turns the event's two kinds of JSON into records: the designers' data of a stage, which is read
 * and checked, and the player's stored run, which is read and written. Both directions of the
 * stored run go through one field list, so they cannot drift apart. The checks on the stage data
 * let the helper index and divide later without testing again.
 */
#include "features/win_streak_event/win_streak_event_data.h"

#include "engine/core/error.h"
#include "engine/core/json.h"
#include "framework/persistence/json_fields.h"

namespace lark::features {
namespace {

// Every level type, SurvivorMode too: a survivor level of the main order played as a normal game counts.
constexpr int kLevelTypes = static_cast<int>(LevelType::SurvivorMode) + 1;

// The stored record's members, in the order they are written.
constexpr auto kBotFields = [](auto& bot, auto& field) {
  field("Id", bot.id);
  field("IconId", bot.iconId);
  field("FrameId", bot.frameId);
};

// The parameters are generic so that one list serves a constant record being written and a mutable
// one being read. The names are keys in existing saves: a renamed one would no longer find its
// stored value.
constexpr auto kRecordFields = [](auto& record, auto& field) {
  field("Id", record.id);
  field("StartTime", record.startTime);
  field("EventDay", record.eventDay);
  field("WinCount", record.winCount);
  field("IsParticipated", record.isParticipated);
  // CompletedSecond is the highest number accepted, so a state added after it has to replace it
  // here.
  field.Number("EventState", record.eventState, EventState::CompletedSecond, "win-streak state");
  field("LastRemindedDay", record.lastRemindedDay);
  field("EventCompleteDay", record.eventCompleteDay);
  field("StartSource", record.startSource);
  field("EgoTargetStage", record.egoTargetStage);
  field.List("ParticipantBots", record.participantBots, kBotFields);
};

}  // namespace

EventStage GetEventStage(EventState state) {
  switch (state) {
    case EventState::InSecond:
    case EventState::CompletedSecond:
      return EventStage::Night;
    case EventState::NotParticipated:
    case EventState::InFirst:
    case EventState::CompletedFirst:
      return EventStage::Day;
  }
  throw Error(fmt::format("No event state has the number {}", static_cast<int>(state)));
}

WinStreakEventData WinStreakEventData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  WinStreakEventData data;
  data.participantCount = json.at("ParticipantCount").get<int>();
  data.stepCount = json.at("StepCount").get<int>();
  // CalculateBotsDrop finds a ratio by its position, not by its levelType, so the entries must
  // stand in the order of the LevelType numbers.
  for (const Json& ratio : json.at("DropRatio")) {
    data.dropRatio.push_back({static_cast<LevelType>(ratio.value("LevelType", 0)), ratio.at("Min").get<float>(),
                              ratio.at("Max").get<float>()});
  }
  for (const Json& reward : json.at("RewardInfo")) {
    // Order matters here too: GetWinStreakEventReward takes the first entry for the halfway prize.
    data.rewardInfo.push_back({reward.at("StepIndex").get<int>(), reward.at("RewardData").at("Amount").get<int>()});
  }
  ReadField(json, "FirstTimeWinAnimationShowSteps", data.firstTimeWinAnimationShowSteps);
  ReadField(json, "AfterFirstTimeWinAnimationShowSteps", data.afterFirstTimeWinAnimationShowSteps);
  Require(data.participantCount >= 1, "The win-streak event has no participants");
  Require(data.stepCount >= 1, "The win-streak event has no steps");
  Require(std::ssize(data.dropRatio) >= kLevelTypes, "The win-streak event lacks a drop ratio of a level type");
  Require(!data.rewardInfo.empty(), "The win-streak event lists no prize");
  for (const DropRatio& ratio : data.dropRatio) {
    Require(ratio.min <= ratio.max, "A win-streak drop ratio runs from {} down to {}", ratio.min, ratio.max);
  }
  return data;
}

std::string WinStreakPersistedData::Serialize() const { return WriteRecord(*this, kRecordFields); }

WinStreakPersistedData WinStreakPersistedData::Parse(const std::string& text) {
  return ReadRecord<WinStreakPersistedData>(text, kRecordFields);
}

}  // namespace lark::features
